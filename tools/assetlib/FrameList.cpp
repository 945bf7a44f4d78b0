/*
 * Writes a sprite sheet's frames and its picture's size as property-list XML, built up as one
 * string in the order the frames are given. Frame names become dictionary keys, so the caller must
 * keep them unique.
 */
#include "tools/assetlib/FrameList.h"

#include "engine/base/Format.h"
#include "tools/assetlib/XmlText.h"

namespace assetlib {
namespace {

std::string intKey(const char* key, int value, const char* indent) {
  return engine::formatString("%s<key>%s</key><integer>%d</integer>\n", indent, key, value);
}

}  // namespace

std::string writeFrameList(const std::vector<FrameRecord>& frames, const std::string& pictureFile,
                           int pictureWidth, int pictureHeight) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  const char* in = "      ";
  for (const FrameRecord& f : frames) {
    // Names are escaped because a character such as "&" would break the XML.
    out += "    <key>" + xmlEscape(f.name) + "</key>\n    <dict>\n";
    out += intKey("x", f.x, in) + intKey("y", f.y, in) + intKey("width", f.width, in) +
           intKey("height", f.height, in);
    // The offsets are written as a pair when either is set, and left out for an untrimmed or
    // evenly trimmed frame.
    if (f.offsetX != 0 || f.offsetY != 0)
      out += intKey("offsetX", f.offsetX, in) + intKey("offsetY", f.offsetY, in);
    out += intKey("sourceWidth", f.sourceWidth, in) + intKey("sourceHeight", f.sourceHeight, in);
    out += "    </dict>\n";
  }
  out += "  </dict>\n  <key>picture</key>\n  <dict>\n";
  out += "    <key>file</key><string>" + xmlEscape(pictureFile) + "</string>\n";
  out += intKey("width", pictureWidth, "    ") + intKey("height", pictureHeight, "    ");
  out += "  </dict>\n</dict>\n</plist>\n";
  return out;
}

}  // namespace assetlib
