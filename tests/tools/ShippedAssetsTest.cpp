/*
 * Checks the asset sources in the repository, and the atlases built from them, against each other
 * and against the names the game's code uses. The helpers at the top load the manifest, the text
 * files and the picture table afresh for each caller, so the tests share no mutable state. From
 * there the tests go from the inputs (manifest, fonts, picture and goal tables) to the generated
 * atlases in the build's archive, and end with a scan of the source folders for file names in
 * string literals. The atlas test needs a build with assets and is skipped otherwise; others need
 * the emoji font and the listed fonts installed.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/FileData.h"
#include "engine/io/FileUtils.h"
#include "engine/label/FontTable.h"
#include "tests/support/LogCapture.h"
#include "tools/assetlib/EmojiRenderer.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Packer.h"
#include "tools/assetlib/PictureTable.h"
#include "tools/assetlib/Settings.h"

namespace {

const std::string kSource = GH_BUILD_SOURCE_DIR;

// Bad lines do not stop the load but are counted in badLines, which the first test checks for all
// the others.
assetlib::Manifest shippedManifest() {
  assetlib::Manifest m;
  assetlib::loadManifestDir(kSource + "/assets/manifest", m);
  return m;
}

TEST(ShippedAssets, ManifestAndPictureTableReadCleanly) {
  enginetest::LogCapture log;
  assetlib::Manifest m = shippedManifest();
  EXPECT_EQ(m.badLines, 0);

  std::set<std::string> package;
  std::set<std::string> res;
  // Whatever is not marked for the package counts as part of the archive.
  for (const auto& i : m.images) (i.place == assetlib::Place::Package ? package : res).insert(i.path);
  for (const auto& c : m.copies) (c.place == assetlib::Place::Package ? package : res).insert(c.path);
  // The first scene reads these before the archive is copied; the marker must be in the archive.
  for (const char* name :
       {"copyResLoad/frontPage.png", "copyResLoad/exp1.png", "copyResLoad/exp2.png", "fonts.txt"})
    EXPECT_TRUE(package.count(name)) << name;
  EXPECT_TRUE(res.count(assetlib::kReadyMarkerEntry));

  std::string text;
  ASSERT_TRUE(assetlib::readFile(kSource + "/assets/data/pic_emoji.txt", text));
  int bad = 0;
  std::vector<assetlib::PicturePack> packs = assetlib::parsePictureTable(text, "pic_emoji.txt", &bad);
  EXPECT_EQ(bad, 0);
  assetlib::EmojiRenderer emoji;
  ASSERT_TRUE(emoji.load("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
  size_t kinds = 0;
  for (const auto& pack : packs) {
    for (const auto& row : pack.rows) {
      EXPECT_TRUE(emoji.hasGlyph(row.codePoint)) << row.kind;
      ++kinds;
    }
  }
  // The lower bound keeps the loop above from passing on a table that parsed to nothing.
  EXPECT_GE(kinds, 60u);
}

TEST(ShippedAssets, FontTableServesTheGameFontsFromInstalledFiles) {
  const std::string path = kSource + "/assets/fonts.txt";
  engine::FontTable table;
  {
    // The engine's table logs every line it skips and every entry none of whose files exists.
    enginetest::LogCapture log;
    ASSERT_TRUE(table.loadFromFile(path));
    // The message is evaluated only when the check fails, that is when the log has a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.empty()) << log.lines().front().text;
  }
  for (const char* name : {"fzmmt", "Arial"}) {
    EXPECT_TRUE(table.hasFont(name)) << name;
    EXPECT_TRUE(assetlib::fileExists(table.fileForFont(name))) << name;
  }
  EXPECT_TRUE(assetlib::fileExists(table.fallbackFile()));
  // Chinese texts fall back to a CJK font before DejaVu Sans: the fallback's first file, were all installed.
  engine::FontTable listed;
  // The replaced check makes every listed file count as installed, so the result depends on the
  // order in fonts.txt and not on the machine. It has to be in place before the table is loaded.
  listed.setFileExists([](const std::string&) { return true; });
  ASSERT_TRUE(listed.loadFromFile(path));
  EXPECT_NE(listed.fallbackFile().find("wqy"), std::string::npos);
}

std::string shippedText(const std::string& path) {
  std::string text;
  // ASSERT macros need a function returning void, so a failed read is recorded here and the caller
  // goes on with an empty text.
  EXPECT_TRUE(assetlib::readFile(kSource + "/assets/" + path, text)) << path;
  return text;
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline and adds no empty line after a final one: "a\nb\n" gives two lines.
  // A carriage return would stay at the end of its line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of the picture table: "P<n>_<frame> <primary tag> [| <secondary tag>] <flags>".
struct InfoLine {
  std::string kind;
  // Stays 0 for a line with too few words or a kind without the leading "P", which the ascending
  // check in the test then rejects.
  int pack = 0;
  std::vector<std::string> tags, extraTags;
  std::string flags;
};

// Splits on white space, so "P5_cat cat | animal 2" gives pack 5, tags {cat}, extraTags {animal}
// and flags "2". A line of fewer than two words comes back with every field at its default.
InfoLine readInfoLine(const std::string& line) {
  InfoLine out;
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() < 2) return out;
  out.kind = words[0];
  // atoi stops at the underscore, so "P12_x" gives 12.
  out.pack = words[0][0] == 'P' ? std::atoi(words[0].c_str() + 1) : 0;
  out.flags = words.back();
  bool extra = false;
  // The first word is the kind and the last the flags, so only the words between them are tags.
  for (size_t i = 1; i + 1 < words.size(); ++i) {
    if (words[i] == "|")
      extra = true;
    else
      (extra ? out.extraTags : out.tags).push_back(words[i]);
  }
  return out;
}

std::vector<assetlib::PicturePack> shippedPicturePacks() {
  int bad = 0;
  std::vector<assetlib::PicturePack> packs =
      assetlib::parsePictureTable(shippedText("data/pic_emoji.txt"), "pic_emoji.txt", &bad);
  EXPECT_EQ(bad, 0);
  return packs;
}

TEST(ShippedAssets, PictureTablesNameTheSameKindsWithTheirTexts) {
  std::vector<assetlib::PicturePack> packs = shippedPicturePacks();
  // Fatal, because packs[0] is used further down and the numbering relies on the position in the
  // list.
  ASSERT_EQ(packs.size(), 20u);
  // Pack Pn has the texture of pack id n - 1, in three variants unless it is a chapter's own.
  std::set<std::string> listed;
  for (size_t i = 0; i < packs.size(); ++i) {
    const assetlib::PicturePack& pack = packs[i];
    int n = static_cast<int>(i) + 1;
    EXPECT_EQ(pack.name, "P" + std::to_string(n));
    // P1 has a name of its own, "tex/s_1.png"; from there the number lags by one, so P5 uses
    // "tex/4_1.png".
    EXPECT_EQ(pack.imageFile, n == 1 ? "tex/s_1.png" : "tex/" + std::to_string(n - 1) + "_1.png");
    EXPECT_EQ(pack.textureSize, n == 1 ? 256 : 1024) << pack.name;
    EXPECT_EQ(pack.variants, n <= 12 ? 3 : 1) << pack.name;
    // P2 to P12 with 10 rows and P13 to P20 with 8 make 110 + 64 = 174 kinds, the number of lines
    // expected of info.txt below. P1's six rows are left out of that sum, as they are of "listed".
    EXPECT_EQ(pack.rows.size(), n == 1 ? 6u : n <= 12 ? 10u : 8u) << pack.name;
    for (const assetlib::PictureRow& row : pack.rows) {
      if (n > 1) listed.insert(row.kind);
    }
  }
  std::vector<std::string> builtIn;
  for (const assetlib::PictureRow& row : packs[0].rows) builtIn.push_back(row.kind);
  EXPECT_EQ(builtIn,
            (std::vector<std::string>{"P1_coin", "P1_shit", "P1_bomb", "P1_box", "P1_time", "P1_bean"}));

  // info.txt: one line per normal kind, grouped by pack in ascending order, "End" last.
  std::string infoText = shippedText("data/ios/info.txt");
  // Checked on the raw text because readInfoLine() skips a carriage return as white space and
  // would hide it.
  EXPECT_EQ(infoText.find('\r'), std::string::npos);
  std::vector<std::string> lines = textLines(infoText);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "End");
  lines.pop_back();
  EXPECT_EQ(lines.size(), 174u);
  const std::map<int, std::string> categories = {{2, "水果"}, {5, "动物"}, {6, "动物"}, {7, "交通工具"}};
  std::set<std::string> kinds, primary, allTags;
  // Starting at 2 also rules out lines for P1, whose kinds are built in and have no place in
  // info.txt.
  int lastPack = 2;
  for (const std::string& line : lines) {
    InfoLine info = readInfoLine(line);
    EXPECT_GE(info.pack, lastPack) << line;
    EXPECT_LE(info.pack, 20) << line;
    lastPack = info.pack;
    EXPECT_TRUE(kinds.insert(info.kind).second) << line;
    ASSERT_EQ(info.tags.size(), 1u) << line;
    EXPECT_TRUE(primary.insert(info.tags[0]).second) << "primary tag twice: " << line;
    auto category = categories.find(info.pack);
    EXPECT_EQ(info.extraTags, category == categories.end() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{category->second})
        << line;
    EXPECT_TRUE(info.flags == "0" || info.flags == "1" || info.flags == "2" || info.flags == "3") << line;
    allTags.insert(info.tags.begin(), info.tags.end());
    allTags.insert(info.extraTags.begin(), info.extraTags.end());
  }
  // Equality of the sets works both ways: a kind without a line fails, and so does a line for a
  // kind the picture table lacks.
  EXPECT_EQ(kinds, listed);
  // A category must not double as the primary tag of a single kind, or one tag would stand for
  // both.
  for (const auto& c : categories) EXPECT_EQ(primary.count(c.second), 0u) << c.second;

  // special.txt: the eleven normal packs, then each chapter's own pack; a space after every value.
  EXPECT_EQ(shippedText("data/ios/special.txt"), "1 2 3 4 5 6 7 8 9 10 11 \n12 13 14 15 16 17 18 19 \nEnd\n");

  // lc.txt: every tag has one record of three texts.
  std::istringstream lc(shippedText("data/ios/lc.txt"));
  std::map<std::string, std::vector<std::string>> records;
  // Records are read word by word, so none of the three texts may contain a space: the rest of the
  // record would shift and the next tag would be taken from its middle.
  for (std::string tag; lc >> tag && tag != "End";) {
    std::vector<std::string> texts(3);
    lc >> texts[0] >> texts[1] >> texts[2];
    EXPECT_TRUE(records.emplace(tag, texts).second) << "record twice: " << tag;
  }
  for (const std::string& tag : allTags) {
    auto r = records.find(tag);
    // Fatal, since the loop below dereferences the iterator.
    ASSERT_NE(r, records.end()) << tag;
    for (const std::string& text : r->second) EXPECT_FALSE(text.empty()) << tag;
  }
  // With every tag found above, equal sizes mean there are no surplus records. 174 primary tags
  // and 3 distinct categories (P5 and P6 share one) make 177.
  EXPECT_EQ(records.size(), allTags.size());

  // The Traditional Chinese goal names come from the locale table.
  std::set<std::string> traditional;
  // Matches only lines of the form "key" = "value" with both sides non-empty and free of quotes;
  // other lines are passed over. The first group is the key.
  const std::regex entry("^\"([^\"]+)\" = \"([^\"]+)\"$");
  for (const std::string& line : textLines(shippedText("data/cht.locale"))) {
    std::smatch m;
    if (std::regex_match(line, m, entry)) traditional.insert(m[1]);
  }
  for (const std::string& tag : allTags)
    EXPECT_TRUE(traditional.count(tag)) << tag << " has no entry in cht.locale";

  // The three are packed where the code reads them.
  std::set<std::string> copies;
  for (const auto& c : shippedManifest().copies) {
    // Only copies packed under the very path they have in the sources count, because the code asks
    // for them by that path.
    if (c.path == c.source) copies.insert(c.path);
  }
  for (const char* path : {"data/ios/info.txt", "data/ios/special.txt", "data/ios/lc.txt"})
    EXPECT_TRUE(copies.count(path)) << path;
}

// Reads a big-endian 32-bit number: the bytes 0, 0, 4, 0 give 1024. In a PNG the width is at
// offset 16 and the height at 20, after the 8-byte signature and the length and type of the first
// chunk. There is no bounds check, so the caller must first make sure that at + 4 bytes exist.
int pngSide(const engine::FileData& png, int at) {
  const unsigned char* b = png.bytes() + at;
  return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// The alpha of every pixel of a PNG held in memory, rows of the picture's
// width; empty when it does not decode.
std::string pngAlpha(const engine::FileData& png) {
  // Cairo takes a plain function pointer, so the lambda cannot capture anything; the position in
  // the data travels through the closure pointer instead.
  struct Reader {
    const engine::FileData* data;
    size_t at;
  } reader{&png, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Cairo expects exactly the requested number of bytes or an error, so a truncated file is
        // refused instead of being partly copied.
        if (r->at + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->data->bytes() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  std::string alpha;
  // On failure cairo returns a surface in an error state, not a null pointer. It is therefore
  // tested by status and destroyed below in either case.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // An A8 surface starts out clear and stores alpha alone, so painting the picture onto it
    // leaves just the picture's alpha, one byte per pixel.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const char* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(mask));
    int stride = cairo_image_surface_get_stride(mask);
    // Rows are copied one at a time because the stride may be larger than the width; the padding
    // must not end up in the result.
    for (int y = 0; y < h; ++y) alpha.append(data + static_cast<size_t>(y) * stride, static_cast<size_t>(w));
    cairo_surface_destroy(mask);
  }
  cairo_surface_destroy(s);
  return alpha;
}

// The generated atlases, as the game reads them from the build's archive.
TEST(ShippedAssets, PictureAtlasesHoldEveryKindAtItsSize) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  std::string password = assetlib::readArchivePassword(GH_BUILD_SETTINGS_PATH);
  auto entry = [&](const std::string& name) {
    return engine::FileUtils::getFileDataFromZipPW(GH_BUILD_RES_PATH, name, password);
  };
  engine::FileData xml = entry("image.xml");
  ASSERT_FALSE(xml.isMissing());
  TiXmlDocument atlas;
  atlas.Parse(xml.toString().c_str());
  ASSERT_NE(atlas.RootElement(), nullptr);
  // The pointers refer to elements owned by atlas, so the map is of use only while atlas lives.
  std::map<std::string, const TiXmlElement*> sets;
  for (const TiXmlElement* s = atlas.RootElement()->FirstChildElement("Imageset"); s;
       s = s->NextSiblingElement("Imageset"))
    sets[s->Attribute("Name")] = s;

  int longKinds = 0, tallKinds = 0;
  for (const assetlib::PicturePack& pack : shippedPicturePacks()) {
    SCOPED_TRACE(pack.name);
    auto found = sets.find(pack.name);
    ASSERT_NE(found, sets.end());
    const TiXmlElement* set = found->second;
    EXPECT_EQ(set->Attribute("Imagefile"), pack.imageFile);
    int side = pack.name == "P1" ? 256 : 1024;
    EXPECT_EQ(std::atoi(set->Attribute("Width")), side);
    EXPECT_EQ(std::atoi(set->Attribute("Height")), side);
    std::map<std::string, std::pair<int, int>> frames;
    for (const TiXmlElement* i = set->FirstChildElement("Image"); i; i = i->NextSiblingElement("Image")) {
      EXPECT_EQ(i->Attribute("AnimNum"), nullptr);
      frames[i->Attribute("Name")] = {std::atoi(i->Attribute("Width")), std::atoi(i->Attribute("Height"))};
    }
    // Together with the lookup of each row below, this shows that the atlas has no frames beyond
    // those in the table.
    EXPECT_EQ(frames.size(), pack.rows.size());
    std::set<int> longerSides;
    for (const assetlib::PictureRow& row : pack.rows) {
      auto f = frames.find(row.frame);
      ASSERT_NE(f, frames.end()) << row.kind;
      int w = f->second.first, h = f->second.second;
      // The table gives only the longer side; the shorter one follows from the picture's
      // proportions.
      EXPECT_EQ(std::max(w, h), row.size) << row.kind;
      longerSides.insert(std::max(w, h));
      bool normal = pack.name != "P1" && std::atoi(pack.name.c_str() + 1) <= 12;
      // Long means a ratio of at least 1.5 either way: 96 x 64 counts, 96 x 72 does not. Only P2
      // to P12 are counted here, while tallKinds takes in all packs.
      if (normal && std::max(w, h) >= 1.5 * std::min(w, h)) ++longKinds;
      if (h >= 1.5 * w) ++tallKinds;
    }
    if (pack.variants == 3 && pack.name != "P1") {
      // Ten rows share five sizes, and the set must match exactly: each size occurs at least once
      // and no other does.
      EXPECT_EQ(longerSides, (std::set<int>{64, 96, 128, 160, 192}));
    }

    // Every variant is a picture of the texture's size; they share one layout.
    std::string firstAlpha;
    for (const std::string& file : pack.variantFiles()) {
      engine::FileData png = entry(file);
      // The two reads below reach up to byte 23, so this must hold before pngSide() is called.
      ASSERT_GT(png.size(), 24u) << file;
      EXPECT_EQ(pngSide(png, 16), side) << file;
      EXPECT_EQ(pngSide(png, 20), side) << file;
      std::string alpha = pngAlpha(png);
      // A picture that does not decode gives an empty string and stops here. That also lets
      // firstAlpha.empty() below mean "first variant", since no stored shape can be empty.
      ASSERT_EQ(alpha.size(), static_cast<size_t>(side) * side) << file;
      if (firstAlpha.empty()) {
        firstAlpha = alpha;
      } else {
        // Compared with == inside EXPECT_TRUE so that a mismatch does not print two strings of up
        // to 1024 x 1024 bytes.
        EXPECT_TRUE(alpha == firstAlpha) << file << " differs in shape from " << pack.imageFile;
      }
    }
  }
  EXPECT_GE(longKinds, 20);
  EXPECT_GE(tallKinds, 3);
}

// A code literal as a pattern: "%d" matches a number, "%s" a name.
std::regex literalPattern(const std::string& literal) {
  // Builds the pattern character by character: "tex/%d_1.png" becomes "tex/-?[0-9]+_1\.png".
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    char c = literal[i];
    if (c == '%') {
      // Skips the digits of a width, so "%02d" is treated like "%d". A percent sign followed by
      // anything else is kept as an ordinary character.
      size_t j = i + 1;
      while (j < literal.size() && std::isdigit(static_cast<unsigned char>(literal[j]))) ++j;
      if (j < literal.size() && literal[j] == 'd') {
        out += "-?[0-9]+";
        i = j;
        continue;
      }
      if (j < literal.size() && literal[j] == 's') {
        // A name cannot contain a slash, so "%s" stands for exactly one folder or file name and
        // never spans two levels.
        out += "[^/]+";
        i = j;
        continue;
      }
    }
    if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return std::regex(out);
}

// Every file name the game's code writes as a string literal is made by the manifest.
TEST(ShippedAssets, EveryPathTheCodeNamesIsInTheManifest) {
  assetlib::Manifest m = shippedManifest();
  std::vector<std::string> known = m.allPaths(kSource + "/assets");
  for (const auto& sheet : m.sheets) {
    // Frames of a sheet are looked up by name like files, so their names count as known too.
    for (const auto& frame : sheet.frames) known.push_back(frame.name);
  }
  known.push_back("game.res");  // made by the packer

  // The whole literal, from quote to quote, must consist of path characters and end in one of
  // these extensions. Format strings such as "%d.png" are included, while a literal with a space
  // in it is not taken for a file name.
  const std::regex literal(
      "\"([A-Za-z0-9_./%-]+\\.(png|jpg|jpeg|plist|xml|wav|mp3|ogg|fnt|ttf|ttc|txt|locale|key))\"");
  std::set<std::string> missing;
  size_t literals = 0;
  for (const char* folder : {"framework", "platform", "ui", "game"}) {
    std::filesystem::path root = kSource + "/" + folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::string text;
      ASSERT_TRUE(assetlib::readFile(entry.path().string(), text));
      // The matches point into text, and the iterator keeps a pointer to the regex, so both must
      // outlive the loop.
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string name = (*it)[1];
        // Counts every occurrence, whereas "missing" holds a name once per source file, so the two
        // numbers in the final message are counted differently.
        ++literals;
        // A bare file name is a per-language file, resolved in one of the
        // player's language folders, or a file the manifest makes at the
        // root ("sv.key", "image.xml"). A name with a folder is a path as it
        // stands or, for the per-language tables in folders of their own
        // ("talk/story_talk.txt"), one in the language folders.
        const bool bare = name.find('/') == std::string::npos;
        std::vector<std::regex> patterns;
        if (bare) {
          for (const char* folder :
               {"localeRes/%s/", "UI/p32/localizedRes32/%s/", "UI/p8/localizedRes8/%s/", "animation/%s/"}) {
            patterns.push_back(literalPattern(folder + name));
          }
        } else {
          patterns.push_back(literalPattern(name));
          patterns.push_back(literalPattern("localeRes/%s/" + name));
        }
        // A bare name may equal a known one outright, such as a sheet's frame or a file at the
        // root. This comparison is literal, so a bare name with "%d" can be found only through the
        // patterns.
        bool found = bare && std::find(known.begin(), known.end(), name) != known.end();
        for (auto k = known.begin(); !found && k != known.end(); ++k) {
          // regex_match must cover the whole path, so a name that is merely the tail of a known
          // path does not count as found.
          for (const std::regex& pattern : patterns) found = found || std::regex_match(*k, pattern);
        }
        if (!found)
          missing.insert(name + "  (" + std::filesystem::relative(entry.path(), kSource).string() + ")");
      }
    }
  }
  std::string list;
  for (const std::string& name : missing) list += "\n  " + name;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << literals
                               << " asset names in the code are not in assets/manifest:" << list;
}

}  // namespace
