/*
 * Produces every asset a manifest lists and writes it to the output folder, followed by an index
 * of the files. Each maker first claims its output paths, then draws or builds the content and
 * writes it; the claimed paths become the index. Errors are logged and counted while the work goes
 * on, so one run can report many of them, and run succeeds only with a count of zero. Atlas
 * pictures are the exception to the plain sequence: they are encoded in background tasks, which
 * are collected before the atlas description is written.
 */
#include "tools/assetlib/Generator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "tools/assetlib/AtlasXml.h"
#include "tools/assetlib/BitmapFont.h"
#include "tools/assetlib/EffectFiles.h"
#include "tools/assetlib/EmojiRenderer.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/FrameList.h"
#include "tools/assetlib/ImageFile.h"
#include "tools/assetlib/PictureOutline.h"
#include "tools/assetlib/PictureTable.h"
#include "tools/assetlib/RectPacker.h"
#include "tools/assetlib/ShelfLayout.h"
#include "tools/assetlib/SoundSynth.h"

namespace assetlib {
namespace {

// Pixels between neighbouring boxes, given to both layout functions.
const int kGap = 2;

// Board pictures: an outline of 3 pixels, white, gold and sky blue by variant.
const int kOutline = 3;
// Indexed by the variant's position in the pack's file list, so a pack must not have more files
// than there are colours.
const OutlineColour kVariantOutlines[kMaxPictureVariants] = {{255, 255, 255}, {255, 200, 60}, {90, 180, 255}};
// Atlas pictures being encoded at once: each holds its pixels until it is written.
const size_t kPendingPictureWrites = 6;

// An image surface with its drawing context, released together.
struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int w, int h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // A copy would release the same surface and context twice.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

// A board picture's frame: the emoji's trimmed proportions, the longer side
// the given size with the outline inside it.
Box pictureFrame(const EmojiPicture& picture, int size) {
  double longer = std::max(picture.width(), picture.height());
  double shorter = std::min(picture.width(), picture.height());
  // The proportions apply to the inside of the outline. With size 64 the inside is 58; a 100 x 50
  // emoji gets 29 across, plus 6 for the outline, so the frame is 64 x 35.
  int inner = std::max(1, size - 2 * kOutline);
  int across = static_cast<int>(std::max(1L, std::lround(inner * shorter / longer))) + 2 * kOutline;
  // For tiny sizes the outline alone can exceed the frame: size 4 would give 1 + 6 = 7 across,
  // which is cut to 4.
  across = std::min(across, size);
  return picture.width() >= picture.height() ? Box{0, 0, size, across} : Box{0, 0, across, size};
}

// A path without a slash gives an empty folder, which ends the climb in relativeToFile.
std::string dirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

// Climbs from the folder of "from" until it contains the target. From "a/b/list" to "a/img/p.png",
// "a/b" does not match and adds "../", then "a" does, giving "../img/p.png". With no shared
// folder, one "../" is added for each level.
std::string relativeToFile(const std::string& from, const std::string& target) {
  std::string dir = dirOf(from);
  std::string up;
  while (!dir.empty()) {
    // The slash is part of the comparison so that folder "a" does not match "ab/p.png".
    if (target.compare(0, dir.size() + 1, dir + "/") == 0) return up + target.substr(dir.size() + 1);
    dir = dirOf(dir);
    up += "../";
  }
  return up + target;
}

Generator::Generator(const GeneratorOptions& options) : m_options(options) {
  if (!m_options.labelFont.empty()) m_painter.loadLabelFont(m_options.labelFont);
}

Generator::~Generator() = default;

void Generator::fail() { ++m_errors; }

// Reserves an output path for the item that asks first. The makers call it before any drawing and
// give up when it refuses, so no file is written over by a later item.
bool Generator::claim(const std::string& path, Place place) {
  for (const GeneratedFile& f : m_files) {
    if (f.path == path) {
      ENGINE_LOG_ERROR("asset %s is listed twice; the second is skipped", path.c_str());
      fail();
      return false;
    }
  }
  // Two dots are refused anywhere in the path, even within a name such as "a..b.png".
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) {
    ENGINE_LOG_ERROR("asset path \"%s\" must be relative and stay inside the package", path.c_str());
    fail();
    return false;
  }
  m_files.push_back({path, place});
  return true;
}

void Generator::makeImage(const ImageItem& item) {
  if (!claim(item.path, item.place)) return;
  // The frames stand side by side, so the canvas is as wide as all of them together.
  Canvas canvas(item.width * item.frames, item.height);
  if (item.frames == 1) {
    m_painter.draw(canvas.cr, 0, 0, item.width, item.height, item.path, item.kind, item.chars, item.title,
                   item.drawnAs);
  } else {
    // Numbered frames, each its own shade, so the frame a sprite shows can be told.
    for (int f = 0; f < item.frames; ++f)
      m_painter.draw(canvas.cr, f * item.width, 0, item.width, item.height,
                     item.path + " " + std::to_string(f + 1), item.kind, "", item.title);
  }
  if (!writeImageFile(canvas.surface, m_options.outDir + "/" + item.path)) fail();
}

void Generator::makeSheet(const SheetItem& item) {
  if (item.over) {
    makeSheetOverImage(item);
    return;
  }
  if (!claim(item.listPath, item.place) || !claim(item.picturePath, item.place)) return;
  std::vector<Box> sizes;
  for (const FrameItem& f : item.frames) sizes.push_back({0, 0, f.width, f.height});
  // Boxes keep the order of the frames, so layout.boxes[i] belongs to item.frames[i].
  int width = chooseSheetWidth(sizes, kGap);
  ShelfLayout layout = layoutShelves(sizes, width, kGap);
  // A surface needs at least one row, even when the sheet has no frames.
  int height = std::max(1, layout.usedHeight);
  Canvas canvas(width, height);
  std::vector<FrameRecord> records;
  std::set<std::string> names;
  for (size_t i = 0; i < item.frames.size(); ++i) {
    const FrameItem& f = item.frames[i];
    const Box& b = layout.boxes[i];
    // Frame names are keys in the list, so only the first of equal names is kept. The cell of the
    // second stays empty in the picture.
    if (!names.insert(f.name).second) {
      ENGINE_LOG_ERROR("sheet %s: frame %s is listed twice", item.listPath.c_str(), f.name.c_str());
      fail();
      continue;
    }
    m_painter.draw(canvas.cr, b.x, b.y, b.width, b.height, f.name, f.kind);
    // Nothing is trimmed here, so the offset is zero and the source size equals the frame's.
    records.push_back({f.name, b.x, b.y, b.width, b.height, 0, 0, b.width, b.height});
  }
  if (!writeImageFile(canvas.surface, m_options.outDir + "/" + item.picturePath)) fail();
  std::string list = writeFrameList(records, relativeToFile(item.listPath, item.picturePath), width, height);
  if (!writeFile(m_options.outDir + "/" + item.listPath, list)) fail();
}

void Generator::makeSheetOverImage(const SheetItem& item) {
  // Only the list is claimed; the picture's path belongs to the image entry that draws it.
  if (!claim(item.listPath, item.place)) return;
  // The sizes were filled in by run before any maker started.
  auto picture = m_imageSizes.find(item.picturePath);
  if (picture == m_imageSizes.end()) {
    ENGINE_LOG_ERROR("sheet %s: no image entry makes %s", item.listPath.c_str(), item.picturePath.c_str());
    fail();
    return;
  }
  const int width = picture->second.first, height = picture->second.second;
  std::vector<FrameRecord> records;
  std::set<std::string> names;
  for (const FrameItem& f : item.frames) {
    // The frames come with fixed positions from the manifest, so they are checked against the
    // picture instead of being laid out.
    if (!names.insert(f.name).second || f.x + f.width > width || f.y + f.height > height) {
      ENGINE_LOG_ERROR("sheet %s: frame %s is listed twice or lies outside %s", item.listPath.c_str(),
                       f.name.c_str(), item.picturePath.c_str());
      fail();
      continue;
    }
    records.push_back({f.name, f.x, f.y, f.width, f.height, 0, 0, f.width, f.height});
  }
  std::string list = writeFrameList(records, relativeToFile(item.listPath, item.picturePath), width, height);
  if (!writeFile(m_options.outDir + "/" + item.listPath, list)) fail();
}

void Generator::makeArmature(const ArmatureItem& item) {
  if (!claim(item.path, item.place)) return;
  // The bone pictures form a sprite sheet beside the description.
  SheetItem sheet{item.listPath(), item.picturePath(), {}, item.place};
  // A bone that shows another list's frame draws none of its own; that list
  // is registered with the description under its package path (the engine
  // tries it beside the description, then as given), so its picture keeps
  // the one name the texture cache knows it by.
  std::vector<std::string> otherLists;
  for (const BoneItem& bone : item.bones) {
    if (!bone.frameList.empty()) {
      const std::string& list = bone.frameList;
      // Several bones can share a list, which is named only once.
      if (std::find(otherLists.begin(), otherLists.end(), list) == otherLists.end())
        otherLists.push_back(list);
      continue;
    }
    for (int i = 0; i < bone.pictures; ++i)
      sheet.frames.push_back({boneFrameName(item, bone, i), bone.width, bone.height, bone.kind});
  }
  // makeSheet claims the list and picture paths itself; claiming them here as well would make it
  // refuse them as duplicates.
  makeSheet(sheet);
  std::string text = armatureDescriptionText(item, relativeToFile(item.path, item.listPath()), otherLists);
  if (!writeFile(m_options.outDir + "/" + item.path, text)) fail();
}

void Generator::makeParticles(const ParticleItem& item) {
  if (!claim(item.path, item.place)) return;
  // Several particle items can share one picture. The set is asked first, so later users skip both
  // the drawing and the claim, which would otherwise report a duplicate.
  if (m_particlePictures.insert(item.picture).second && claim(item.picture, item.place)) {
    Canvas canvas(item.pictureWidth, item.pictureHeight);
    m_painter.draw(canvas.cr, 0, 0, item.pictureWidth, item.pictureHeight, item.picture, "effect");
    if (!writeImageFile(canvas.surface, m_options.outDir + "/" + item.picture)) fail();
  }
  if (!writeFile(m_options.outDir + "/" + item.path,
                 particleFileText(item, relativeToFile(item.path, item.picture))))
    fail();
}

bool Generator::fits(const Box& box, int height, const std::string& what) {
  // A negative x counts as not placed. Only the bottom edge is checked, as the layout was already
  // given the width: in a height of 256, a box at y 240 that is 20 high ends at 260 and is
  // refused.
  if (box.x >= 0 && box.y + box.height <= height) return true;
  ENGINE_LOG_ERROR("%s does not fit", what.c_str());
  fail();
  return false;
}

// Returns false only when the picture's path is refused, and the atlas then leaves the set out.
// Animations that do not fit are skipped and counted as errors, while the rest of the set is still
// made.
bool Generator::makeImageset(const AtlasItem& atlas, const ImagesetItem& set, AtlasSet& out) {
  if (!claim(set.imageFile, atlas.place)) return false;
  std::vector<Box> sizes;
  // All frames of an animation share one box, which keeps them in a single row as AtlasImage
  // requires.
  for (const AnimItem& a : set.anims) sizes.push_back({0, 0, a.width * a.frames, a.height});
  ShelfLayout layout = layoutShelves(sizes, set.width, kGap);
  Canvas canvas(set.width, set.height);
  out = {set.name, set.imageFile, set.width, set.height, {}};
  for (size_t i = 0; i < set.anims.size(); ++i) {
    const AnimItem& a = set.anims[i];
    const Box& b = layout.boxes[i];
    std::string what = engine::formatString("atlas %s: %s/%s in %dx%d", atlas.path.c_str(), set.name.c_str(),
                                            a.name.c_str(), set.width, set.height);
    if (!fits(b, set.height, what)) continue;
    for (int f = 0; f < a.frames; ++f) {
      std::string label = a.frames > 1 ? a.name + " " + std::to_string(f + 1) : a.name;
      m_painter.draw(canvas.cr, b.x + f * a.width, b.y, a.width, a.height, label, a.kind);
    }
    out.images.push_back({a.name, b.x, b.y, a.width, a.height, a.frames});
  }
  if (!writeImageFile(canvas.surface, m_options.outDir + "/" + set.imageFile)) fail();
  return true;
}

const EmojiRenderer* Generator::emoji() {
  // The flag is set before loading, so a font that fails is not tried again for each pack. The
  // null result then stands for placeholders.
  if (!m_emojiTried) {
    m_emojiTried = true;
    m_emoji = std::make_unique<EmojiRenderer>();
    if (!m_emoji->load(m_options.emojiFont)) {
      ENGINE_LOG_WARNING("board pictures are drawn as placeholders");
      m_emoji.reset();
    }
  }
  return m_emoji.get();
}

bool Generator::makePicturePack(const std::string& table, const PicturePack& pack, Place place,
                                AtlasSet& out) {
  std::vector<std::string> files = pack.variantFiles();
  // All variants are claimed before any work, and one refusal drops the whole pack.
  for (const std::string& file : files) {
    if (!claim(file, place)) return false;
  }
  const EmojiRenderer* renderer = emoji();
  std::vector<std::unique_ptr<EmojiPicture>> pictures;
  std::vector<Box> sizes;
  for (const PictureRow& r : pack.rows) {
    std::unique_ptr<EmojiPicture> p = renderer ? renderer->picture(r.codePoint, r.turn) : nullptr;
    // With no font at all, placeholders are used and no error is counted here. With a font, a
    // missing or clear glyph is an error for its row.
    if (renderer && (!p || p->width() <= 0)) {
      ENGINE_LOG_ERROR("%s: %s: the emoji font has no picture U+%04X", table.c_str(), r.kind.c_str(),
                       r.codePoint);
      fail();
      p.reset();
    }
    // A row without a picture still gets a box, so that sizes, pictures and the layout keep the
    // same index as the rows.
    sizes.push_back(p ? pictureFrame(*p, r.size) : Box{0, 0, r.size, r.size});
    pictures.push_back(std::move(p));
  }
  std::vector<Box> layout = packRectangles(sizes, pack.textureSize, pack.textureSize, kGap);
  Canvas canvas(pack.textureSize, pack.textureSize);
  out = {pack.name, pack.imageFile, pack.textureSize, pack.textureSize, {}};
  std::vector<Box> placed;
  for (size_t i = 0; i < pack.rows.size(); ++i) {
    const PictureRow& r = pack.rows[i];
    const Box& b = layout[i];
    // The row's missing glyph was reported above, so it gets neither a placeholder nor an entry.
    if (renderer && !pictures[i]) continue;
    if (!fits(b, pack.textureSize, table + ": " + r.kind + " in pack " + pack.name)) continue;
    if (pictures[i]) {
      cairo_save(canvas.cr);
      // The clip keeps the glyph's faint fringe, which lies outside the trimmed bounds, from
      // reaching neighbouring frames.
      cairo_rectangle(canvas.cr, b.x, b.y, b.width, b.height);
      cairo_clip(canvas.cr);
      // The emoji is inset by the outline's width on each side: a 64 x 35 frame leaves 58 x 29 for
      // it.
      pictures[i]->draw(canvas.cr, b.x + kOutline, b.y + kOutline, b.width - 2 * kOutline,
                        b.height - 2 * kOutline);
      cairo_restore(canvas.cr);
    } else {
      m_painter.draw(canvas.cr, b.x, b.y, b.width, b.height, r.frame, "picture");
    }
    // Only boxes that were really drawn are passed on to the outline.
    placed.push_back(b);
    out.images.push_back({r.frame, b.x, b.y, b.width, b.height, 1});
  }
  // The variants share the layout and differ only in the outline's colour. They
  // are painted and encoded beside the drawing of the next packs.
  if (m_pictureWrites.size() >= kPendingPictureWrites) finishPictureWrites();
  // The tasks share one outline and hold it until the last of them ends, which can be after this
  // method has returned. It is const because they read it at the same time.
  auto outline = std::make_shared<const PictureOutline>(canvas.surface, placed, kOutline);
  for (size_t v = 0; v < files.size(); ++v) {
    std::string path = m_options.outDir + "/" + files[v];
    // The folders are made here, before the task starts, so a failure can be counted directly.
    if (!makeParentDirs(path)) {
      fail();
      continue;
    }
    OutlineColour colour = kVariantOutlines[v];
    // Everything is captured by value because the locals are gone before the task may end. The
    // task returns its error as text and leaves logging and counting to finishPictureWrites, so
    // m_errors is changed only on the calling thread.
    m_pictureWrites.push_back(std::async(std::launch::async, [outline, colour, path] {
      std::string error;
      std::vector<uint8_t> rgba = outline->paint(colour);
      engine::PngWriter::write(path, outline->width(), outline->height(), rgba.data(), &error,
                               engine::PngWriter::Compression::Fast);
      return error;
    }));
  }
  return true;
}

// Waits for each pending write in the order it was started and turns error texts into counted
// errors; an empty text means success.
void Generator::finishPictureWrites() {
  for (std::future<std::string>& write : m_pictureWrites) {
    std::string error = write.get();
    if (error.empty()) continue;
    ENGINE_LOG_ERROR("%s", error.c_str());
    fail();
  }
  // A future gives its result only once, so the list must be emptied before the next round.
  m_pictureWrites.clear();
}

void Generator::makeAtlas(const AtlasItem& item) {
  if (!claim(item.path, item.place)) return;
  std::vector<AtlasSet> sets;
  // One set is reused for all calls. Each maker assigns it anew before returning true, and it is
  // copied into the list only then.
  AtlasSet set;
  for (const ImagesetItem& s : item.sets) {
    if (makeImageset(item, s, set)) sets.push_back(set);
  }
  for (const std::string& table : item.pictureTables) {
    std::string text;
    if (!readFile(m_options.assetsDir + "/" + table, text)) {
      fail();
      continue;
    }
    int bad = 0;
    std::vector<PicturePack> packs = parsePictureTable(text, table, &bad);
    // Bad rows are counted, but the packs that were read are still made.
    m_errors += bad;
    for (const PicturePack& pack : packs) {
      if (makePicturePack(table, pack, item.place, set)) sets.push_back(set);
    }
  }
  // Without this wait, errors of the last packs would be missing from the count when run returns,
  // and their pictures might not be complete.
  finishPictureWrites();
  if (!writeFile(m_options.outDir + "/" + item.path, writeAtlasXml(sets))) fail();
}

void Generator::makeSound(const SoundItem& item) {
  if (!claim(item.path, item.place)) return;
  if (!writeFile(m_options.outDir + "/" + item.path, synthesizeWav(item.path, item.kind, item.seconds)))
    fail();
}

void Generator::makeBitmapFont(const BitmapFontItem& item) {
  std::string pagePath = bitmapFontPage(item.path);
  if (!claim(item.path, item.place) || !claim(pagePath, item.place)) return;
  BitmapFont font;
  // The namespace is spelled out because this method has the same name and would hide the
  // function.
  if (!assetlib::makeBitmapFont(m_painter.fontFace(), item, relativeToFile(item.path, pagePath), font)) {
    ENGINE_LOG_ERROR("bitmap font %s needs the label font", item.path.c_str());
    fail();
    return;
  }
  // If the page cannot be written, the text is not tried, and the two count as one error.
  if (!writeImageFile(font.page, m_options.outDir + "/" + pagePath) ||
      !writeFile(m_options.outDir + "/" + item.path, font.text))
    fail();
  // Reached whether or not the writes succeed. The return above needs no release, since a null
  // face is refused before a page is made.
  cairo_surface_destroy(font.page);
}

void Generator::makeFont(const FontItem& item) {
  if (!claim(item.path, item.place)) return;
  // The files are alternatives in order of preference, with paths used as given and not looked up
  // in the assets folder. The first one that can be read is copied; a failed write does not lead
  // to the next.
  for (const std::string& file : item.files) {
    std::string bytes;
    if (!fileExists(file) || !readFile(file, bytes)) continue;
    if (!writeFile(m_options.outDir + "/" + item.path, bytes)) fail();
    return;
  }
  ENGINE_LOG_ERROR("font %s: none of its %zu files is installed", item.path.c_str(), item.files.size());
  fail();
}

void Generator::makeCopy(const CopyItem& item) {
  if (!claim(item.path, item.place)) return;
  std::string bytes;
  if (!readFile(m_options.assetsDir + "/" + item.source, bytes) ||
      !writeFile(m_options.outDir + "/" + item.path, bytes))
    fail();
}

bool Generator::writeIndex() {
  std::string index;
  // One line per claimed file in the order of the claims, such as "package a/b.png", with "res"
  // for the other place.
  for (const GeneratedFile& f : m_files)
    index += (f.place == Place::Package ? "package " : "res ") + f.path + "\n";
  return writeFile(m_options.indexPath, index);
}

bool Generator::run(const Manifest& manifest) {
  m_files.clear();
  m_errors = 0;
  m_imageSizes.clear();
  // Sizes of all images come first because sheets over an image look them up. A strip counts as a
  // whole: 4 frames of 32 x 32 are stored as 128 x 32.
  for (const ImageItem& s : manifest.images) m_imageSizes[s.path] = {s.width * s.frames, s.height};
  // The order of the kinds decides who keeps a path that is listed twice: an image wins over a
  // copy, for example.
  for (const ImageItem& s : manifest.images) makeImage(s);
  for (const SheetItem& s : manifest.sheets) makeSheet(s);
  for (const AtlasItem& s : manifest.atlases) makeAtlas(s);
  for (const SoundItem& s : manifest.sounds) makeSound(s);
  for (const FontItem& s : manifest.fonts) makeFont(s);
  for (const BitmapFontItem& s : manifest.bitmapFonts) makeBitmapFont(s);
  for (const CopyItem& s : manifest.copies) makeCopy(s);
  for (const ArmatureItem& s : manifest.armatures) makeArmature(s);
  for (const ParticleItem& s : manifest.particles) makeParticles(s);
  // The index comes last, when all paths have been claimed, and failing to write it also fails the
  // run.
  if (!writeIndex()) fail();
  return m_errors == 0;
}

}  // namespace assetlib
