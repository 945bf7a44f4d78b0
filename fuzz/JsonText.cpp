// The engine's one JSON parser, over any text; what it accepts must write out
// and parse again. The parser is the installed jsoncpp, which carries no
// coverage of its own: the walk over what it gave lets the fuzzer tell the
// shapes of accepted texts apart.
#include "engine/base/JsonText.h"

#include <json/json.h>

#include "fuzz/support/FuzzSupport.h"

namespace {

int walk(const Json::Value& value, int depth) {
  switch (value.type()) {
    case Json::nullValue: return 1;
    case Json::booleanValue: return value.asBool() ? 2 : 3;
    case Json::intValue: return value.asInt64() < 0 ? 4 : 5;
    case Json::uintValue: return value.isInt64() ? 6 : 7;
    case Json::realValue: return value.isIntegral() ? 8 : 9;
    case Json::stringValue: return value.asString().empty() ? 10 : 11;
    case Json::arrayValue:
    case Json::objectValue: {
      int shape = depth > 8 ? 12 : 13;
      for (Json::Value::const_iterator it = value.begin(); it != value.end(); ++it) {
        shape += walk(*it, depth + 1);
      }
      return shape;
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* begin = reinterpret_cast<const char*>(data);
  Json::Value root;
  std::string error;
  if (!engine::parseJsonText(begin, begin + size, root, error)) {
    fuzzsupport::check(!error.empty());
    return 0;
  }
  walk(root, 0);
  // Bytes kept as they are, as the game writes its files; escaping would
  // replace bad UTF-8 and the texts would differ.
  Json::StreamWriterBuilder builder;
  builder["emitUTF8"] = true;
  const std::string written = Json::writeString(builder, root);
  Json::Value again;
  fuzzsupport::check(engine::parseJsonText(written, again, error) && again == root);
  return 0;
}
