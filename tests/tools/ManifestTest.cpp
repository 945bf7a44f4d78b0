/*
 * Feeds short texts to the asset parsers and checks the structures they fill, the bad lines they
 * count and the warnings they log; no asset is generated. Path patterns come first, since manifest
 * entries use the same notation to spread one line into several entries. A Manifest gathers
 * entries and its bad line count over successive parse calls. Picture tables are a separate text
 * format with its own parser, which groups rows by pack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/PathPattern.h"
#include "tools/assetlib/PictureTable.h"

namespace {

using assetlib::Manifest;

// A range is a comma separated list of numbers or inclusive first..last spans, and the paths come
// out in the order written: -2..-1,1..2 gives -2, -1, 1, 2 with no 0. A path without %d and with
// an empty range stands for itself.
TEST(PathPattern, ExpandsOverItsRange) {
  struct Case {
    std::string path, range;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"UI/star%d.png", "1..3", {"UI/star1.png", "UI/star2.png", "UI/star3.png"}},
      {"bg/theme%d.jpg",
       "-2..-1,1..2",
       {"bg/theme-2.jpg", "bg/theme-1.jpg", "bg/theme1.jpg", "bg/theme2.jpg"}},
      {"f%03d.png", "7,10", {"f007.png", "f010.png"}},
      {"plain.png", "", {"plain.png"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_TRUE(assetlib::expandPath(c.path, c.range, out, error)) << c.path << ": " << error;
    EXPECT_EQ(out, c.expected) << c.path;
  }
}

// Pattern and range have to fit together: a %d needs a range, and a plain path must not have one.
// A descending span, a second %d, a span of 99999 paths and an empty item between commas are
// refused too.
TEST(PathPattern, RefusesMismatchedPatternsAndRanges) {
  const std::pair<std::string, std::string> cases[] = {
      {"a%d.png", ""},        {"a.png", "1..2"},   {"a%d.png", "5..1"},     {"a%d.png", "x"},
      {"a%d_%d.png", "1..2"}, {"a%s.png", "1..2"}, {"a%d.png", "1..99999"}, {"a%d.png", "1,,2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(assetlib::expandPath(c.first, c.second, out, error)) << c.first << " " << c.second;
    EXPECT_FALSE(error.empty());
  }
}

// Some lines set state for those below: scale applies until the next scale, and frame, imageset,
// anim and pictures lines go to the sheet, atlas or set open above them. The sides of map= are
// equally long in characters, not bytes, and may hold a colon themselves: :;:×+ splits into :; and
// ×+, so : is drawn as × and ; as +.
const char* const kManifest = R"(# a comment line
scale 2
image UI/btn_%d.png 60x30 button range=1..2 to=package title=Go_on   # trailing comment
image UI/labelatlas_1.png 450x47 digits chars=0123456789:; map=:;:×+
scale 1
sheet UI/common.plist UI/common.png
frame ok.png 40x20 button
frame star_%d.png 16x16 icon range=1..3
atlas image.xml
imageset hero tex/hero.png 256x128
anim walk 32x48 picture frames=4
pictures data/pic_emoji.txt
sound sounds/click.wav 0.1 click
sound music/map%d.mp3 2 loop range=1..2
font fonts/main.ttf /no/such.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
copy fonts.txt fonts.txt to=package
bmfont UI/numbers.fnt 32 chars=+-0123abc map=abc:012
)";

TEST(Manifest, ReadsEveryEntryKind) {
  Manifest m;
  enginetest::LogCapture log;
  assetlib::parseManifest(kManifest, "framework.txt", m);
  EXPECT_EQ(m.badLines, 0);
  EXPECT_TRUE(log.empty());

  ASSERT_EQ(m.images.size(), 3u);
  EXPECT_EQ(m.images[1].path, "UI/btn_2.png");
  EXPECT_EQ(m.images[1].width, 120);  // points times the scale
  EXPECT_EQ(m.images[1].height, 60);
  EXPECT_EQ(m.images[1].place, assetlib::Place::Package);
  EXPECT_EQ(m.images[1].title, "Go on");
  EXPECT_EQ(m.images[2].kind, "digits");
  EXPECT_EQ(m.images[2].chars, "0123456789:;");
  ASSERT_EQ(m.images[2].drawnAs.size(), 12u) << "one text per cell";
  EXPECT_EQ(m.images[2].drawnAs[9], "9");
  EXPECT_EQ(m.images[2].drawnAs[10], "×");
  EXPECT_EQ(m.images[2].drawnAs[11], "+");
  EXPECT_EQ(m.images[2].place, assetlib::Place::Res);

  ASSERT_EQ(m.sheets.size(), 1u);
  ASSERT_EQ(m.sheets[0].frames.size(), 4u);
  EXPECT_EQ(m.sheets[0].frames[3].name, "star_3.png");
  EXPECT_EQ(m.sheets[0].frames[0].width, 40);  // scale 1 again

  ASSERT_EQ(m.atlases.size(), 1u);
  ASSERT_EQ(m.atlases[0].sets.size(), 1u);
  EXPECT_EQ(m.atlases[0].sets[0].width, 256);
  ASSERT_EQ(m.atlases[0].sets[0].anims.size(), 1u);
  EXPECT_EQ(m.atlases[0].sets[0].anims[0].frames, 4);
  // The pictures line follows an anim line but belongs to the atlas, not to the image set.
  EXPECT_EQ(m.atlases[0].pictureTables, std::vector<std::string>{"data/pic_emoji.txt"});

  ASSERT_EQ(m.sounds.size(), 3u);
  EXPECT_EQ(m.sounds[2].path, "music/map2.mp3");
  EXPECT_EQ(m.sounds[2].kind, assetlib::SoundKind::Loop);
  EXPECT_FLOAT_EQ(m.sounds[0].seconds, 0.1f);
  ASSERT_EQ(m.fonts.size(), 1u);
  EXPECT_EQ(m.fonts[0].files.size(), 2u);
  ASSERT_EQ(m.copies.size(), 1u);
  EXPECT_EQ(m.copies[0].place, assetlib::Place::Package);
  ASSERT_EQ(m.bitmapFonts.size(), 1u);
  EXPECT_EQ(m.bitmapFonts[0].drawnAs,
            (std::vector<std::string>{"+", "-", "0", "1", "2", "3", "0", "1", "2"}));
  // In order: images, the sheet's list and picture, the atlas file and its set's texture, sounds,
  // the font, the copy, and the bitmap font with its page. The picture table adds nothing to this
  // call, which passes no directory.
  EXPECT_EQ(m.allPaths().size(), 3u + 2u + 2u + 3u + 1u + 1u + 2u);
}

TEST(Manifest, LogsAndSkipsBadLines) {
  const char* const bad[] = {
      "image a.png 10x10",                   // no kind
      "image a.png 10x10 sparkle",           // unknown kind
      "image a.png 10by10 icon",             // bad size
      "image a.png 0x10 icon",               // empty side
      "image a.png 10x10 icon rnage=1..2",   // misspelt option
      "image a_%d.png 10x10 icon",           // pattern without range
      "image a.png 10x10 digits",            // digit strip without chars
      "image a.png 10x10 icon map=a:b",      // map= on a picture without cells
      "image a 9x9 digits chars=0 map=0:",   // sides of unequal length
      "image a.png 10x10 icon to=sdcard",    // unknown place
      "image a.png 10x10 icon frames=0",     // no frames
      "image a.png 10x10 icon frames=1.5",   // not a count
      "image a.png 4096x8 icon frames=3",    // wider than a picture may be
      "frame f.png 10x10 icon",              // outside a sheet
      "imageset s t.png 64x64",              // outside an atlas
      "anim a 8x8 icon",                     // outside an imageset
      "pictures data/x.txt",                 // outside an atlas
      "sound s.wav long click",              // bad length
      "sound s.wav 0.5 whistle",             // unknown sound kind
      "sound s.wav 99 click",                // too long
      "font fonts/a.ttf",                    // no files
      "copy a.txt ../secret.txt",            // leaves assets/
      "bmfont a.fnt 20",                     // no chars
      "bmfont a.txt 20 chars=ab",            // not a .fnt
      "bmfont a.fnt 20 chars=ab map=ax:01",  // maps a character it lacks
      "scale 0",                             // bad scale
      "texture a.png",                       // unknown entry
      "to=package",                          // options only
  };
  for (const char* line : bad) {
    Manifest m;
    enginetest::LogCapture log;
    assetlib::parseManifest(std::string("# header\n") + line + "\nimage good.png 8x8 icon\n", "panels.txt",
                            m);
    EXPECT_EQ(m.badLines, 1) << line;
    ASSERT_EQ(log.size(), 1u) << line;
    EXPECT_NE(log.lines()[0].text.find("panels.txt:2:"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    // The line after the bad one is read as usual.
    ASSERT_EQ(m.images.size(), 1u) << line;
    EXPECT_EQ(m.images[0].path, "good.png");
  }
}

// Naming the atlas again in a later text reopens it instead of making a second one.
TEST(Manifest, AreasAddSetsToOneAtlas) {
  Manifest m;
  assetlib::parseManifest("atlas image.xml\nimageset A a.png 64x64\n", "bosses.txt", m);
  assetlib::parseManifest("atlas image.xml\nimageset B b.png 64x64\n", "modes.txt", m);
  ASSERT_EQ(m.atlases.size(), 1u);
  EXPECT_EQ(m.atlases[0].sets.size(), 2u);
  // A sheet or atlas of one file does not carry over into the next, and a
  // sheet ends the atlas block before it.
  assetlib::parseManifest("frame f.png 8x8 icon\n", "panels.txt", m);
  // The count runs on over the parse calls: this frame is the first bad line, the anim below the
  // second.
  EXPECT_EQ(m.badLines, 1);
  assetlib::parseManifest("atlas image.xml\nimageset C c.png 64x64\nsheet s.plist s.png\nanim a 8x8 icon\n",
                          "frontend.txt", m);
  EXPECT_EQ(m.badLines, 2);
  // Index 2 is set C; the anim came after the sheet line and was refused, not added to C.
  EXPECT_TRUE(m.atlases[0].sets[2].anims.empty());
}

// Nine lines are refused: seven rows and the pack lines of P4 and P5. Among the rows, 2048 is
// larger than the 1024 texture, 400 is out of range as a turn and P2_long has one field too many.
TEST(PictureTable, GroupsRowsByPackAndSkipsBadRows) {
  const char* const text =
      "P2_apple 1F34E\n"  // before any pack
      "pack P2 tex/1_1.png 1024 3\n"
      "P2_apple 1F34E\n"
      "P2_pear 1F350 96\n"
      "P2_carrot 1F955 192 -45\n"
      "P3_cat 1F408\n"  // another pack's kind
      "P2_bad zz\n"
      "P2_apple 1F34F\n"  // listed twice
      "P2_big 1F418 2048\n"
      "P2_spun 1F418 96 400\n"
      "P2_long 1F418 96 0 0\n"
      "pack P4 tex/4.png 1024 3\n"    // variants need a first picture "_1.png"
      "pack P5 tex/5_1.png 1024 4\n"  // three variants at most
      "pack P1 tex/s_1.png 256\n"
      "P1_coin 1FA99 80\n";
  enginetest::LogCapture log;
  int bad = 0;
  std::vector<assetlib::PicturePack> packs = assetlib::parsePictureTable(text, "pic_emoji.txt", &bad);
  EXPECT_EQ(bad, 9);
  EXPECT_EQ(log.size(), 9u);
  ASSERT_EQ(packs.size(), 2u);
  ASSERT_EQ(packs[0].rows.size(), 3u);
  // The frame name is the kind without its pack prefix: P2_apple gives apple, while kind keeps the
  // whole name.
  EXPECT_EQ(packs[0].rows[0].frame, "apple");
  EXPECT_EQ(packs[0].rows[0].codePoint, 0x1F34Eu);
  // The apple row gives no size, so it gets the default of 112; its turn defaults to 0.
  EXPECT_EQ(packs[0].rows[0].size, 112);
  EXPECT_EQ(packs[0].rows[0].turn, 0);
  EXPECT_EQ(packs[0].rows[1].size, 96);
  EXPECT_EQ(packs[0].rows[2].size, 192);
  EXPECT_EQ(packs[0].rows[2].turn, -45);
  // The pack line names tex/1_1.png and 3 variants; the other names come from counting up the
  // number before .png.
  EXPECT_EQ(packs[0].variantFiles(), (std::vector<std::string>{"tex/1_1.png", "tex/1_2.png", "tex/1_3.png"}));
  EXPECT_EQ(packs[1].textureSize, 256);
  EXPECT_EQ(packs[1].rows[0].kind, "P1_coin");
  EXPECT_EQ(packs[1].variantFiles(), std::vector<std::string>{"tex/s_1.png"});
}

}  // namespace
