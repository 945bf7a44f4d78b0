#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/label/FontTable.h"
#include "tests/support/LogCapture.h"
#include "tools/assetlib/EmojiRenderer.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Packer.h"
#include "tools/assetlib/PictureTable.h"

namespace {

const std::string kSource = GH_BUILD_SOURCE_DIR;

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
  EXPECT_GE(kinds, 60u);
}

TEST(ShippedAssets, FontTableServesTheGameFontsFromInstalledFiles) {
  const std::string path = kSource + "/assets/fonts.txt";
  engine::FontTable table;
  {
    // The engine's table logs every line it skips and every entry none of whose files exists.
    enginetest::LogCapture log;
    ASSERT_TRUE(table.loadFromFile(path));
    EXPECT_TRUE(log.empty()) << log.lines().front().text;
  }
  for (const char* name : {"fzmmt", "Arial"}) {
    EXPECT_TRUE(table.hasFont(name)) << name;
    EXPECT_TRUE(assetlib::fileExists(table.fileForFont(name))) << name;
  }
  EXPECT_TRUE(assetlib::fileExists(table.fallbackFile()));
  // Chinese texts fall back to a CJK font before DejaVu Sans: the fallback's first file, were all installed.
  engine::FontTable listed;
  listed.setFileExists([](const std::string&) { return true; });
  ASSERT_TRUE(listed.loadFromFile(path));
  EXPECT_NE(listed.fallbackFile().find("wqy"), std::string::npos);
}

// A code literal as a pattern: "%d" matches a number, "%s" a name.
std::regex literalPattern(const std::string& literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    char c = literal[i];
    if (c == '%') {
      size_t j = i + 1;
      while (j < literal.size() && std::isdigit(static_cast<unsigned char>(literal[j]))) ++j;
      if (j < literal.size() && literal[j] == 'd') {
        out += "-?[0-9]+";
        i = j;
        continue;
      }
      if (j < literal.size() && literal[j] == 's') {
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
    for (const auto& frame : sheet.frames) known.push_back(frame.name);
  }
  known.push_back("game.res");  // made by the packer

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
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string name = (*it)[1];
        ++literals;
        // A bare file name is a per-language table, resolved in the
        // player's language folder, or a file the manifest makes at the
        // root ("sv.key", "image.xml").
        const bool bare = name.find('/') == std::string::npos;
        std::regex pattern = bare ? literalPattern("localeRes/%s/" + name) : literalPattern(name);
        bool found = bare && std::find(known.begin(), known.end(), name) != known.end();
        for (auto k = known.begin(); !found && k != known.end(); ++k) found = std::regex_match(*k, pattern);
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
