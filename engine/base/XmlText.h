#pragma once

#include <tinyxml.h>

#include <string>

namespace engine {

// Parses a whole XML text into `doc` with TinyXML; false when it is not XML
// (doc.Error() then tells why). The engine's one way into TinyXML: the
// installed TinyXML steps a UTF-8 lead byte's whole length without looking
// for the end, so a text cut inside a character would make it read past its
// buffer; the text is handed over with room to spare for that.
bool parseXmlText(const std::string& text, TiXmlDocument& doc);

}  // namespace engine
