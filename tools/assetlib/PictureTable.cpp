/*
 * Reads a text table in which a pack line opens a pack and the rows below it add pictures to that
 * pack. Each line is checked completely before it changes the result, so a refused line leaves no
 * partial pack or row behind. The variant rule checked while parsing is what later lets a pack
 * derive its other file names from the first.
 */
#include "tools/assetlib/PictureTable.h"

#include <cstdlib>
#include <set>

#include "engine/base/Log.h"
#include "tools/assetlib/TableLine.h"

namespace assetlib {
namespace {

const int kDefaultPictureSize = 112;
const char* const kFirstVariant = "_1.png";

// The whole word must be a number: "12px" fails. An overflowing one becomes an extreme long value,
// which the callers' range checks refuse.
bool parseInt(const std::string& text, int base, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, base);
  return *end == '\0';
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// With three variants, "cat_1.png" gives the stem "cat" and adds "cat_2.png" and "cat_3.png". With
// one variant the loop does not run and the stem goes unused, so the name may then have any
// ending.
std::vector<std::string> PicturePack::variantFiles() const {
  std::vector<std::string> files{imageFile};
  std::string stem = imageFile.substr(0, imageFile.size() - std::string(kFirstVariant).size());
  for (int v = 2; v <= variants; ++v) files.push_back(stem + "_" + std::to_string(v) + ".png");
  return files;
}

std::vector<PicturePack> parsePictureTable(const std::string& text, const std::string& fileName,
                                           int* badLines) {
  std::vector<PicturePack> packs;
  std::set<std::string> kinds;
  forEachTableLine(text, false, [&](const TableLine& l) {
    // Returning the result of this call leaves the handler for the current line only; parsing goes
    // on with the next.
    auto refuse = [&](const char* why) {
      ENGINE_LOG_WARNING("%s:%d: %s; line skipped", fileName.c_str(), l.number, why);
      if (badLines) ++*badLines;
    };
    const std::vector<std::string>& w = l.words;
    long value = 0;
    if (w[0] == "pack") {
      if (w.size() < 4 || w.size() > 5 || !parseInt(w[3], 10, value) || value < 16 || value > 4096)
        return refuse("pack takes a name, a picture file, a texture size and the variants");
      // The texture size is stored here because value is reused for the variant count below.
      PicturePack pack{w[1], w[2], static_cast<int>(value), 1, {}};
      if (w.size() == 5) {
        if (!parseInt(w[4], 10, value) || value < 1 || value > kMaxPictureVariants)
          return refuse("a pack has 1 to 3 variants");
        pack.variants = static_cast<int>(value);
        if (pack.variants > 1 && !endsWith(pack.imageFile, kFirstVariant))
          return refuse("a pack with variants names its first picture \"..._1.png\"");
      }
      packs.push_back(pack);
      return;
    }
    // A row joins the last pack that was accepted.
    if (packs.empty()) return refuse("picture row before any pack line");
    PicturePack& pack = packs.back();
    if (w.size() < 2 || w.size() > 4)
      return refuse("a row takes a picture kind, a code point, a size and a turn");
    // In pack "cat" the kind "cat_smile" gives the frame "smile"; a bare "cat_" has no frame name
    // and is refused.
    if (w[0].compare(0, pack.name.size() + 1, pack.name + "_") != 0 || w[0].size() <= pack.name.size() + 1)
      return refuse("the picture kind does not belong to the pack above");
    // Written in hexadecimal without needing a prefix: "1F600" is 128512. The upper limit is the
    // last Unicode code point.
    if (!parseInt(w[1], 16, value) || value <= 0 || value > 0x10FFFF) return refuse("bad code point");
    PictureRow row;
    row.kind = w[0];
    row.frame = w[0].substr(pack.name.size() + 1);
    row.codePoint = static_cast<uint32_t>(value);
    row.size = kDefaultPictureSize;
    if (w.size() >= 3) {
      if (!parseInt(w[2], 10, value) || value < 8 || value > pack.textureSize) return refuse("bad size");
      row.size = static_cast<int>(value);
    }
    if (w.size() == 4) {
      if (!parseInt(w[3], 10, value) || value < -360 || value > 360) return refuse("bad turn");
      row.turn = static_cast<int>(value);
    }
    // The set spans all packs, and the first row of a kind wins. Inserting after the other checks
    // means a refused row does not reserve its kind, so a corrected one further down is still
    // accepted.
    if (!kinds.insert(row.kind).second) return refuse("picture kind listed twice");
    pack.rows.push_back(row);
  });
  return packs;
}

}  // namespace assetlib
