/*
 * Manifest text is turned into the typed item lists of a Manifest, one table line at a time.
 * loadManifestDir takes a folder's .txt files in name order and gives each to parseManifest, whose
 * fresh Parser looks up the first word of a line and calls the handler for it. Order matters
 * within a file: frames, imagesets, anims, bones and movements attach to the parent opened above
 * them, and a scale acts on the lines below it. A refused line is logged, counted in badLines and
 * adds no item, and reading goes on. Manifest::allPaths later walks the finished lists to name
 * their files.
 */
#include "tools/assetlib/Manifest.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/PathPattern.h"
#include "tools/assetlib/PictureTable.h"
#include "tools/assetlib/Placeholder.h"
#include "tools/assetlib/TableLine.h"

namespace assetlib {
namespace {

// The whole text has to be one finite number: strtod stops at the first character it cannot use,
// so "12px" leaves end on the "p" and is refused, as are "inf" and "nan". value may be overwritten
// even when the result is false.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

// Whole numbers from 1 to 4096. The text goes through parseNumber, so "2.0" counts as 2 while
// "2.5" and "0" are refused; value is left alone on failure.
bool parseCount(const std::string& text, int& value) {
  double v = 0;
  if (!parseNumber(text, v) || v != std::floor(v) || v < 1 || v > 4096) return false;
  value = static_cast<int>(v);
  return true;
}

// "WxH" with both sides in 1..8192 after scaling.
bool parseSize(const std::string& text, double scale, int& width, int& height) {
  // The range is tested after scaling and rounding, so a small size can vanish: "33x20" at scale
  // 0.5 gives 17 by 10, since lround takes 16.5 away from zero, but "0.8x20" at 0.5 rounds to a
  // width of 0 and is refused.
  size_t x = text.find('x');
  double w = 0;
  double h = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h))
    return false;
  width = static_cast<int>(std::lround(w * scale));
  height = static_cast<int>(std::lround(h * scale));
  return width >= 1 && height >= 1 && width <= 8192 && height <= 8192;
}

bool parseSoundKind(const std::string& text, SoundKind& kind) {
  if (text == "click")
    kind = SoundKind::Click;
  else if (text == "chime")
    kind = SoundKind::Chime;
  else if (text == "loop")
    kind = SoundKind::Loop;
  else
    return false;
  return true;
}

// map=<from>:<to>, as many characters (UTF-8) on both sides: each character
// of from, one byte that chars holds, is drawn as the character of to at its
// place; the others as themselves.
std::string parseCharMap(const std::string& map, const std::string& chars,
                         std::vector<std::string>& drawnAs) {
  // drawnAs gets one string for each byte of chars, in the same order, and the map then replaces
  // single entries. With chars "0+" and map "+:x" it ends as "0", "x". Without a map each byte
  // stands for itself.
  drawnAs.clear();
  for (char c : chars) drawnAs.emplace_back(1, c);
  if (map.empty()) return "";
  const std::u32string text = engine::decodeUtf8(map);
  const size_t n = text.size() / 2;
  // A valid map has 2n + 1 characters with the colon exactly in the middle. Testing that place
  // instead of searching for a colon lets the colon itself be mapped: "::x" has n = 1, a colon at
  // index 1, and draws ":" as "x".
  if (text.size() % 2 == 0 || text[n] != U':') return "map= takes from:to of equal length";
  for (size_t i = 0; i < n; ++i) {
    // Characters from 0x80 up cannot be a single byte of chars, so they go straight to the error;
    // casting them to char could match an unrelated byte.
    const size_t at = text[i] < 0x80 ? chars.find(static_cast<char>(text[i])) : std::string::npos;
    std::string to;
    engine::appendUtf8(to, text[n + 1 + i]);
    if (at == std::string::npos) {
      std::string from;
      engine::appendUtf8(from, text[i]);
      return "map= names a character not in chars=: " + from;
    }
    drawnAs[at] = to;
  }
  return "";
}

// Holds what carries over from line to line of one file: the scale and the currently open sheet,
// atlas, imageset or armature. Open parents are kept as indexes, not pointers, because the
// manifest's vectors move their items when they grow.
class Parser {
 public:
  Parser(const std::string& fileName, Manifest& manifest) : m_file(fileName), m_manifest(manifest) {}

  void line(const TableLine& l) {
    // Handlers check first and append last, so a line that comes back with an error has put
    // nothing in the manifest.
    std::string error = parse(l);
    if (!error.empty()) {
      ENGINE_LOG_WARNING("%s:%d: %s; line skipped", m_file.c_str(), l.number, error.c_str());
      ++m_manifest.badLines;
    }
  }

 private:
  using Handler = std::string (Parser::*)(const TableLine&, Place);
  // The member function that handles an entry, with the option names it takes.
  struct Entry {
    Handler handler;
    std::set<std::string> options;  // the options the entry accepts, so a misspelt one is caught
  };

  // Empty on success, else the reason the line is refused.
  std::string parse(const TableLine& l) {
    static const std::map<std::string, Entry> kEntries = {
        {"scale", {&Parser::scale, {}}},
        {"image", {&Parser::image, {"chars", "map", "title", "frames", "range", "to"}}},
        {"sheet", {&Parser::sheet, {"to", "over"}}},
        {"frame", {&Parser::frame, {"range", "at"}}},
        {"atlas", {&Parser::atlas, {"to"}}},
        {"imageset", {&Parser::imageset, {}}},
        {"anim", {&Parser::anim, {"range", "frames"}}},
        {"pictures", {&Parser::pictures, {}}},
        {"sound", {&Parser::sound, {"range", "to"}}},
        {"font", {&Parser::font, {"to"}}},
        {"bmfont", {&Parser::bitmapFont, {"chars", "map", "to"}}},
        {"copy", {&Parser::copy, {"to"}}},
        {"armature", {&Parser::armature, {"to"}}},
        {"bone", {&Parser::bone, {"parent", "at", "z", "blend", "pictures", "display"}}},
        {"movement", {&Parser::movement, {"loop", "motion", "bones", "event", "transition", "speed"}}},
        {"particles",
         {&Parser::particles,
          {"rate", "life", "duration", "total", "size", "color", "speed", "angle", "spread", "gravity",
           "additive", "picture", "to"}}},
    };
    // words[0] must exist; parseManifest turns away lines without words before they get here.
    auto it = kEntries.find(l.words[0]);
    if (it == kEntries.end()) return "unknown entry " + l.words[0];
    for (const auto& option : l.options) {
      if (!it->second.options.count(option.first)) return "unknown option " + option.first + "=";
    }
    // Entries that do not list "to" have already refused it as unknown, so for them this yields
    // the default, and their handlers ignore the place they are given.
    std::string to = l.option("to", "res");
    if (to != "res" && to != "package") return "to= must be res or package";
    return (this->*(it->second.handler))(l, to == "package" ? Place::Package : Place::Res);
  }

  // Adds the item once for every path its pattern expands to.
  template <typename Item>
  std::string addExpanded(const TableLine& l, Item item, std::string Item::*name, std::vector<Item>& into) {
    // Reads words[1], so the handler must have checked the word count before calling. The item is
    // a filled-in template: its copies differ only in the member that name points to, the path for
    // images and sounds, the name for frames and anims. A pattern that fails to expand adds
    // nothing.
    std::vector<std::string> paths;
    std::string error;
    if (!expandPath(l.words[1], l.option("range"), paths, error)) return error;
    for (const std::string& p : paths) {
      item.*name = p;
      into.push_back(item);
    }
    return "";
  }

  // Holds for the lines below it until the next scale line. It multiplies the sizes of images,
  // frames, bones and particle pictures and the at= of frames; imagesets and anims are read at
  // 1.0.
  std::string scale(const TableLine& l, Place) {
    double s = 0;
    if (l.words.size() != 2 || !parseNumber(l.words[1], s) || s <= 0 || s > 8)
      return "scale takes one number in (0, 8]";
    m_scale = s;
    return "";
  }

  std::string image(const TableLine& l, Place place) {
    ImageItem item;
    if (l.words.size() != 4) return "image takes a path, a size and a kind";
    if (!parseSize(l.words[2], m_scale, item.width, item.height)) return "bad size " + l.words[2];
    if (!isImageKind(l.words[3])) return "unknown image kind " + l.words[3];
    item.kind = l.words[3];
    item.chars = l.option("chars");
    if (item.kind == "digits" && item.chars.empty()) return "a digit strip needs chars=";
    if (item.kind != "digits" && !l.option("map").empty()) return "map= is for a digit strip";
    // Other kinds reach this with an empty map, which passes and fills drawnAs from chars one to
    // one.
    if (std::string error = parseCharMap(l.option("map"), item.chars, item.drawnAs); !error.empty())
      return error;
    if (!parseCount(l.option("frames", "1"), item.frames)) return "frames= takes a count";
    // The frames lie side by side in one picture, so their total width has the same limit as a
    // single side: 100 wide with 81 frames makes 8100 and passes, 82 frames make 8200 and are
    // refused.
    if (item.width * item.frames > 8192) return "frames= makes the picture wider than 8192";
    item.title = l.option("title");
    // A title writes its spaces as underscores.
    for (char& c : item.title)
      if (c == '_') c = ' ';
    item.place = place;
    return addExpanded(l, item, &ImageItem::path, m_manifest.images);
  }

  std::string sheet(const TableLine& l, Place place) {
    if (l.words.size() != 3) return "sheet takes a frame list path and a picture path";
    const std::string over = l.option("over", "no");
    if (over != "yes" && over != "no") return "over= must be yes or no";
    m_manifest.sheets.push_back({l.words[1], l.words[2], {}, place, over == "yes"});
    // The size after the push is the 1-based index of the new sheet, which keeps 0 free for "none
    // open". Opening a sheet closes any atlas, imageset or armature.
    m_sheet = m_manifest.sheets.size();
    m_atlas = m_set = m_armature = 0;  // anims after a sheet belong to no imageset
    return "";
  }

  std::string frame(const TableLine& l, Place) {
    if (m_sheet == 0) return "frame outside a sheet";
    FrameItem item;
    if (l.words.size() != 4) return "frame takes a name, a size and a kind";
    if (!parseSize(l.words[2], m_scale, item.width, item.height)) return "bad size " + l.words[2];
    if (!isImageKind(l.words[3])) return "unknown image kind " + l.words[3];
    item.kind = l.words[3];
    SheetItem& sheet = m_manifest.sheets[m_sheet - 1];
    std::vector<double> at;
    if (!l.option("at").empty() &&
        (!parseNumbers(l.option("at"), at) || at.size() != 2 || at[0] < 0 || at[1] < 0))
      return "at= takes x,y, neither below 0";
    // Refuses both mismatches: a sheet with over=yes whose frame has no at=, and a plain sheet
    // whose frame has one. An empty at= counts as not given.
    if (sheet.over != (at.size() == 2))
      return "at= places the frames of a sheet over an image, and only those";
    // Positions are cut down to whole pixels while sizes are rounded: at scale 0.5 an at= of 10,15
    // becomes 5,7, yet a side of 15 becomes 8. Frames expanded from one line share the same
    // position.
    if (at.size() == 2) item.x = int(at[0] * m_scale), item.y = int(at[1] * m_scale);
    return addExpanded(l, item, &FrameItem::name, sheet.frames);
  }

  std::string atlas(const TableLine& l, Place place) {
    if (l.words.size() != 2) return "atlas takes its path";
    // Areas may each add sets to one atlas file: a known path continues it.
    auto& atlases = m_manifest.atlases;
    auto it = std::find_if(atlases.begin(), atlases.end(),
                           [&](const AtlasItem& a) { return a.path == l.words[1]; });
    // One atlas file has one place, so a later line for it must repeat the same to= as the first.
    if (it != atlases.end() && it->place != place)
      return "atlas " + l.words[1] + " was placed elsewhere before";
    if (it == atlases.end()) {
      AtlasItem item;
      item.path = l.words[1];
      item.place = place;
      atlases.push_back(item);
      // push_back may move the vector's storage, which invalidates the old iterator, and the index
      // below is computed from this one.
      it = atlases.end() - 1;
    }
    m_atlas = static_cast<size_t>(it - atlases.begin()) + 1;
    // Even a continued atlas starts with no open imageset, so anims cannot slip into a set that an
    // earlier block added.
    m_set = 0;
    m_sheet = m_armature = 0;
    return "";
  }

  std::string imageset(const TableLine& l, Place) {
    if (m_atlas == 0) return "imageset outside an atlas";
    ImagesetItem item;
    if (l.words.size() != 4) return "imageset takes a name, a picture file and its size";
    // The size is given in final pixels, so the scale in force is not applied; anim does the same
    // for its frames.
    if (!parseSize(l.words[3], 1.0, item.width, item.height)) return "bad size " + l.words[3];
    item.name = l.words[1];
    item.imageFile = l.words[2];
    m_manifest.atlases[m_atlas - 1].sets.push_back(item);
    m_set = m_manifest.atlases[m_atlas - 1].sets.size();
    return "";
  }

  std::string anim(const TableLine& l, Place) {
    // Testing m_set is enough: it is set only while an atlas is open, and the handlers that close
    // or change the atlas clear it too.
    if (m_set == 0) return "anim outside an imageset";
    AnimItem item;
    if (l.words.size() != 4) return "anim takes a name, a frame size and a kind";
    if (!parseSize(l.words[2], 1.0, item.width, item.height)) return "bad size " + l.words[2];
    if (!isImageKind(l.words[3])) return "unknown image kind " + l.words[3];
    if (!parseCount(l.option("frames", "1"), item.frames)) return "frames= takes a count";
    item.kind = l.words[3];
    return addExpanded(l, item, &AnimItem::name, m_manifest.atlases[m_atlas - 1].sets[m_set - 1].anims);
  }

  std::string pictures(const TableLine& l, Place) {
    if (m_atlas == 0) return "pictures outside an atlas";
    if (l.words.size() != 2) return "pictures takes a table path";
    // Only the table's path is stored. The table itself is read in allPaths, so an unreadable one
    // is no bad line here.
    m_manifest.atlases[m_atlas - 1].pictureTables.push_back(l.words[1]);
    return "";
  }

  std::string sound(const TableLine& l, Place place) {
    SoundItem item;
    double seconds = 0;
    if (l.words.size() != 4) return "sound takes a path, a length in seconds and a kind";
    if (!parseNumber(l.words[2], seconds) || seconds <= 0 || seconds > 60) return "bad length " + l.words[2];
    if (!parseSoundKind(l.words[3], item.kind)) return "unknown sound kind " + l.words[3];
    item.seconds = static_cast<float>(seconds);
    item.place = place;
    return addExpanded(l, item, &SoundItem::path, m_manifest.sounds);
  }

  std::string font(const TableLine& l, Place place) {
    if (l.words.size() < 3) return "font takes a package path and one or more font files";
    // Words from the third on are the font files, kept in the order written. The package path is
    // taken literally, with no pattern expansion.
    m_manifest.fonts.push_back({l.words[1], {l.words.begin() + 2, l.words.end()}, place});
    return "";
  }

  std::string bitmapFont(const TableLine& l, Place place) {
    BitmapFontItem item;
    if (l.words.size() != 3) return "bmfont takes a font path and a size";
    // parseCount allows 1 to 4096; the further test narrows that to 6 to 256.
    if (!parseCount(l.words[2], item.size) || item.size < 6 || item.size > 256)
      return "bad size " + l.words[2];
    item.path = l.words[1];
    // bitmapFontPage cuts the last four characters blindly, so it relies on this check. At least
    // five are needed so that a bare ".fnt" does not pass.
    if (item.path.size() < 5 || item.path.compare(item.path.size() - 4, 4, ".fnt") != 0)
      return "a bitmap font's path ends in .fnt";
    item.chars = l.option("chars");
    if (item.chars.empty()) return "bmfont needs chars=";
    if (std::string error = parseCharMap(l.option("map"), item.chars, item.drawnAs); !error.empty())
      return error;
    item.place = place;
    m_manifest.bitmapFonts.push_back(item);
    return "";
  }

  std::string copy(const TableLine& l, Place place) {
    if (l.words.size() != 3) return "copy takes a package path and a source under assets/";
    // Any ".." is refused wherever it stands, so a name such as "a..b" is turned away as well.
    if (l.words[2].find("..") != std::string::npos || l.words[2][0] == '/')
      return "copy source must stay under assets/";
    m_manifest.copies.push_back({l.words[1], l.words[2], place});
    return "";
  }

  std::string armature(const TableLine& l, Place place) {
    if (l.words.size() != 3) return "armature takes a description path and the armature's name";
    // listPath and picturePath cut off this ending by its length of 11 characters and rely on it
    // being there, in exactly this case.
    if (!endsWith(l.words[1], ".ExportJson")) return "an armature description's path ends in .ExportJson";
    ArmatureItem item;
    item.path = l.words[1];
    item.name = l.words[2];
    item.place = place;
    m_manifest.armatures.push_back(item);
    m_armature = m_manifest.armatures.size();
    m_sheet = m_atlas = m_set = 0;
    return "";
  }

  std::string bone(const TableLine& l, Place) {
    if (m_armature == 0) return "bone outside an armature";
    if (l.words.size() != 4) return "bone takes a name, a picture size and a kind";
    BoneItem item;
    item.name = l.words[1];
    if (!parseSize(l.words[2], m_scale, item.width, item.height)) return "bad size " + l.words[2];
    if (!isImageKind(l.words[3])) return "unknown image kind " + l.words[3];
    item.kind = l.words[3];
    ArmatureItem& armature = m_manifest.armatures[m_armature - 1];
    // Parents and movements refer to bones by name, so a name may occur once within an armature.
    for (const BoneItem& b : armature.bones) {
      if (b.name == item.name) return "bone " + item.name + " is listed twice";
    }
    item.parent = l.option("parent");
    // A parent has to be listed above its children. This rules out cycles and a bone that is its
    // own parent, and anyone walking the list in order meets the parent first.
    if (!item.parent.empty() && std::none_of(armature.bones.begin(), armature.bones.end(),
                                             [&](const BoneItem& b) { return b.name == item.parent; }))
      return "parent= names no bone above: " + item.parent;
    std::vector<double> at;
    if (!l.option("at").empty() && (!parseNumbers(l.option("at"), at) || at.size() != 2))
      return "at= takes x,y";
    // Unlike the bone's picture size, its position is not multiplied by the scale, and it may be
    // negative.
    if (at.size() == 2) item.x = float(at[0]), item.y = float(at[1]);
    double z = 0;
    if (!l.option("z").empty() && (!parseNumber(l.option("z"), z) || z != std::floor(z)))
      return "z= takes a whole number";
    item.z = int(z);
    std::string blend = l.option("blend", "normal");
    if (blend != "normal" && blend != "additive") return "blend= must be normal or additive";
    item.additive = blend == "additive";
    if (!parseCount(l.option("pictures", "1"), item.pictures) || item.pictures > 64)
      return "pictures= takes a count up to 64";
    const std::string display = l.option("display");
    if (!display.empty()) {
      // The first colon splits the value, and neither side may be empty: "list.plist:star" gives
      // the frame list "list.plist" and the frame "star".
      const size_t colon = display.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == display.size() || item.pictures != 1)
        return "display= takes <frame list>:<frame>, for a bone of one picture";
      item.frameList = display.substr(0, colon);
      item.frame = display.substr(colon + 1);
    }
    armature.bones.push_back(item);
    return "";
  }

  std::string movement(const TableLine& l, Place) {
    if (m_armature == 0) return "movement outside an armature";
    if (l.words.size() != 3) return "movement takes a name and a length in frames";
    ArmatureItem& armature = m_manifest.armatures[m_armature - 1];
    // A movement without bones= falls back to the armature's first bone, so there has to be one by
    // now. Names in bones= can likewise refer only to bones listed above this line.
    if (armature.bones.empty()) return "movement before the armature's first bone";
    MovementItem item;
    item.name = l.words[1];
    if (!parseCount(l.words[2], item.frames)) return "bad length " + l.words[2];
    std::string loop = l.option("loop", "no");
    if (loop != "yes" && loop != "no") return "loop= must be yes or no";
    item.loop = loop == "yes";
    static const std::map<std::string, Motion> kMotions = {{"still", Motion::Still}, {"pulse", Motion::Pulse},
                                                           {"turn", Motion::Turn},   {"slide", Motion::Slide},
                                                           {"fade", Motion::Fade},   {"flip", Motion::Flip}};
    auto motion = kMotions.find(l.option("motion", "still"));
    if (motion == kMotions.end()) return "motion= must be still, pulse, turn, slide, fade or flip";
    item.motion = motion->second;
    for (const std::string& name : splitList(l.option("bones"))) {
      if (std::none_of(armature.bones.begin(), armature.bones.end(),
                       [&](const BoneItem& b) { return b.name == name; }))
        return "bones= names no bone of the armature: " + name;
      item.bones.push_back(name);
    }
    if (item.bones.empty()) item.bones.push_back(armature.bones.front().name);
    for (const std::string& event : splitList(l.option("event"))) {
      // Both ends of the movement are allowed: for 12 frames "0:start" and "12:hit" pass and
      // "13:hit" does not. The split is at the first colon, so an event name may contain further
      // ones.
      size_t colon = event.find(':');
      double frame = 0;
      if (colon == std::string::npos || !parseNumber(event.substr(0, colon), frame) || frame < 0 ||
          frame > item.frames || frame != std::floor(frame) || colon + 1 == event.size())
        return "event= takes frame:name pairs within the movement";
      item.events.emplace_back(int(frame), event.substr(colon + 1));
    }
    double number = 0;
    // An absent transition= or speed= leaves the default that MovementItem carries.
    if (!l.option("transition").empty()) {
      if (!parseNumber(l.option("transition"), number) || number < 0 || number != std::floor(number))
        return "transition= takes a number of frames";
      item.transition = int(number);
    }
    if (!l.option("speed").empty()) {
      if (!parseNumber(l.option("speed"), number) || number <= 0) return "speed= takes a positive number";
      item.speed = float(number);
    }
    armature.movements.push_back(item);
    return "";
  }

  std::string particles(const TableLine& l, Place place) {
    if (l.words.size() != 3) return "particles takes a file path and its picture";
    ParticleItem item;
    item.path = l.words[1];
    item.picture = l.words[2];
    item.place = place;
    // Pairs each plain numeric option with the member it fills and its lowest allowed value. The
    // pointers lead into the local item, so the table is built anew for each line.
    struct Number {
      const char* option;
      float* out;
      double low;
    } numbers[] = {{"rate", &item.rate, 0.001},      {"life", &item.life, 0.001},
                   {"duration", &item.duration, -1}, {"speed", &item.speed, -1e6},
                   {"angle", &item.angle, -1e6},     {"spread", &item.spread, 0}};
    for (const Number& n : numbers) {
      double v = 0;
      if (l.option(n.option).empty()) continue;
      if (!parseNumber(l.option(n.option), v) || v < n.low) return std::string("bad ") + n.option + "=";
      *n.out = float(v);
    }
    // The table lets through everything from -1 up, so this removes the gap between -1 and 0: -0.5
    // is refused, -1 and 0 are kept.
    if (item.duration < 0 && item.duration != -1) return "duration= takes seconds or -1 (endless)";
    if (!l.option("total").empty() && !parseCount(l.option("total"), item.total))
      return "total= takes a count";
    std::vector<double> v;
    if (!l.option("size").empty()) {
      if (!parseNumbers(l.option("size"), v) || v.empty() || v.size() > 2 || v[0] < 0)
        return "size= takes start[,end]";
      item.startSize = float(v[0]);
      // A single number sets the end size to -1, while leaving out size= keeps both defaults of
      // the item.
      item.endSize = v.size() == 2 ? float(v[1]) : -1;
    }
    if (!l.option("gravity").empty()) {
      if (!parseNumbers(l.option("gravity"), v) || v.size() != 2) return "gravity= takes x,y";
      item.gravityX = float(v[0]), item.gravityY = float(v[1]);
    }
    std::vector<std::string> colors = splitList(l.option("color"));
    if (colors.size() > 2) return "color= takes start[,end] as RRGGBBAA";
    for (size_t i = 0; i < colors.size(); ++i) {
      // The first colour is the start and the second the end; with one colour given, endColor
      // keeps its default.
      if (!parseColor(colors[i], i == 0 ? item.startColor : item.endColor)) return "bad colour " + colors[i];
    }
    std::string additive = l.option("additive", "no");
    if (additive != "yes" && additive != "no") return "additive= must be yes or no";
    item.additive = additive == "yes";
    if (!l.option("picture").empty() &&
        !parseSize(l.option("picture"), m_scale, item.pictureWidth, item.pictureHeight))
      return "bad picture size " + l.option("picture");
    m_manifest.particles.push_back(item);
    return "";
  }

  // Compares case exactly, so ".exportjson" does not match ".ExportJson".
  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  static std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty text gives no parts, but empty parts inside a list are kept: "a," gives "a" and "",
    // because start = 2 still equals the size and the loop runs once more. The callers' own checks
    // then refuse the empty part.
    while (!text.empty() && start <= text.size()) {
      size_t comma = text.find(',', start);
      if (comma == std::string::npos) comma = text.size();
      parts.push_back(text.substr(start, comma - start));
      start = comma + 1;
    }
    return parts;
  }

  // One bad part fails the whole list, and out may then hold the numbers before it. Empty text
  // succeeds with no numbers, so callers check the count.
  static bool parseNumbers(const std::string& text, std::vector<double>& out) {
    out.clear();
    for (const std::string& part : splitList(text)) {
      double v = 0;
      if (!parseNumber(part, v)) return false;
      out.push_back(v);
    }
    return true;
  }

  // RRGGBBAA in hex, to 0..1.
  static bool parseColor(const std::string& text, float (&out)[4]) {
    // The digits are checked beforehand because strtol would also take signs and blanks.
    // "FF800080" gives 1, 128 / 255 = 0.502, 0 and 0.502.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return false;
    for (int i = 0; i < 4; ++i)
      out[i] = float(std::strtol(text.substr(size_t(i) * 2, 2).c_str(), nullptr, 16)) / 255;
    return true;
  }

  std::string m_file;
  // Held by reference and shared by the parsers of successive files, so it must outlive this one.
  Manifest& m_manifest;
  double m_scale = 1.0;
  size_t m_armature = 0;  // 1-based index of the armature that bones and movements belong to
  size_t m_sheet = 0;     // 1-based index of the sheet that frames belong to; 0 for none
  size_t m_atlas = 0;
  // 1-based index within the open atlas's sets; 0 for none, and always 0 when m_atlas is.
  size_t m_set = 0;
};

}  // namespace

// Drops the 11 characters of ".ExportJson": "ui/hero.ExportJson" has 18, so the first 7 stay and
// the result is "ui/hero.plist".
std::string ArmatureItem::listPath() const { return path.substr(0, path.size() - 11) + ".plist"; }

std::string ArmatureItem::picturePath() const { return path.substr(0, path.size() - 11) + ".png"; }

// Needs a path ending in a four-character extension: "fonts/score.fnt" becomes "fonts/score.png".
std::string bitmapFontPage(const std::string& fontPath) {
  return fontPath.substr(0, fontPath.size() - 4) + ".png";
}

std::vector<std::string> Manifest::allPaths(const std::string& assetsDir) const {
  std::vector<std::string> paths;
  for (const ImageItem& s : images) paths.push_back(s.path);
  for (const SheetItem& s : sheets) {
    paths.push_back(s.listPath);
    if (!s.over) paths.push_back(s.picturePath);  // else the image entry's
  }
  for (const AtlasItem& a : atlases) {
    paths.push_back(a.path);
    for (const ImagesetItem& s : a.sets) paths.push_back(s.imageFile);
    for (const std::string& table : a.pictureTables) {
      std::string text;
      // With an empty assetsDir or an unreadable table, the pictures of that table are left out of
      // the list and the caller gets no sign of it from the result.
      if (assetsDir.empty() || !readFile(assetsDir + "/" + table, text)) continue;
      for (const PicturePack& pack : parsePictureTable(text, table)) {
        for (const std::string& file : pack.variantFiles()) paths.push_back(file);
      }
    }
  }
  for (const SoundItem& s : sounds) paths.push_back(s.path);
  for (const FontItem& s : fonts) paths.push_back(s.path);
  for (const BitmapFontItem& s : bitmapFonts) {
    paths.push_back(s.path);
    paths.push_back(bitmapFontPage(s.path));
  }
  for (const CopyItem& s : copies) paths.push_back(s.path);
  for (const ArmatureItem& a : armatures) {
    paths.push_back(a.path);
    paths.push_back(a.listPath());
    paths.push_back(a.picturePath());
  }
  for (const ParticleItem& p : particles) {
    paths.push_back(p.path);
    // A particle picture may belong to an image entry or to an earlier particle file, so it is
    // added only when no path so far equals it. The particles come last for this to see all the
    // others; paths from the other lists are not checked for repeats.
    if (std::find(paths.begin(), paths.end(), p.picture) == paths.end()) paths.push_back(p.picture);
  }
  return paths;
}

void parseManifest(const std::string& text, const std::string& fileName, Manifest& manifest) {
  // A new parser per text means the scale returns to 1.0 and no parent is open at the start of a
  // file. The manifest itself keeps growing, which is how an atlas can be continued from another
  // file.
  Parser parser(fileName, manifest);
  forEachTableLine(text, true, [&](const TableLine& l) {
    if (l.words.empty()) {
      ENGINE_LOG_WARNING("%s:%d: options without an entry; line skipped", fileName.c_str(), l.number);
      ++manifest.badLines;
      return;
    }
    parser.line(l);
  });
}

bool loadManifestDir(const std::string& dir, Manifest& manifest, std::vector<std::string>* files) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    ENGINE_LOG_ERROR("cannot open the manifest folder %s", dir.c_str());
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
  }
  closedir(d);
  // readdir gives names in no fixed order. Sorting makes the order of the items repeatable, and
  // also which file is first to name an atlas and so sets its place.
  std::sort(names.begin(), names.end());
  bool ok = true;
  for (const std::string& name : names) {
    std::string text;
    std::string path = dir + "/" + name;
    // An unreadable file makes the final result false, but the remaining files are still loaded.
    // Bad lines do not affect the result; they show only in badLines.
    if (!readFile(path, text)) {
      ok = false;
      continue;
    }
    parseManifest(text, name, manifest);
    // Lists only the files that were read, with the folder in front; files may be null when the
    // caller does not need them.
    if (files) files->push_back(path);
  }
  return ok;
}

}  // namespace assetlib
