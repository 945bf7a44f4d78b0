/*
 * Builds the XML text for a list of atlases, one Imageset per atlas with its images nested inside,
 * in the order given. Names and file names are escaped, since they land inside quoted attributes.
 */
#include "tools/assetlib/AtlasXml.h"

#include "engine/base/Format.h"
#include "tools/assetlib/XmlText.h"

namespace assetlib {

std::string writeAtlasXml(const std::vector<AtlasSet>& sets) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Imagesets>\n";
  for (const AtlasSet& s : sets) {
    out += engine::formatString("  <Imageset Name=\"%s\" Imagefile=\"%s\" Width=\"%d\" Height=\"%d\">\n",
                                xmlEscape(s.name).c_str(), xmlEscape(s.imageFile).c_str(), s.width, s.height);
    for (const AtlasImage& i : s.images) {
      out += engine::formatString("    <Image Name=\"%s\" XPos=\"%d\" YPos=\"%d\" Width=\"%d\" Height=\"%d\"",
                                  xmlEscape(i.name).c_str(), i.x, i.y, i.width, i.height);
      // Written only when the count is not 1: four frames give AnimNum="4", a still picture has no
      // such attribute.
      if (i.frames != 1) out += engine::formatString(" AnimNum=\"%d\"", i.frames);
      out += "/>\n";
    }
    out += "  </Imageset>\n";
  }
  out += "</Imagesets>\n";
  return out;
}

}  // namespace assetlib
