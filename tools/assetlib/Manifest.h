#pragma once

#include <string>
#include <vector>

namespace assetlib {

// Where a generated file goes: into the resources archive (the default) or
// straight into the package, for the files the start-up reads before the copy.
enum class Place { Res, Package };

struct ImageItem {
  std::string path;
  int width = 0;  // pixels (points times the file's scale); of one frame
  int height = 0;
  int frames = 1;  // equal frames side by side: the picture is frames x width wide
  std::string kind;
  std::string chars;  // digit strips: one cell per character
  std::vector<std::string> drawnAs;  // digit strips: per character of chars, the text its cell shows
  std::string title;  // a caption written large across the picture ("_" in the manifest is a space)
  Place place = Place::Res;
};

struct FrameItem {
  std::string name;
  int width = 0;
  int height = 0;
  std::string kind;
  int x = -1, y = -1;  // at=: its place in the picture of a sheet over an image
};

// A sprite sheet: one picture and its frame list. A sheet `over` an image
// entry's picture writes the list alone, its frames rectangles of that picture.
struct SheetItem {
  std::string listPath;
  std::string picturePath;
  std::vector<FrameItem> frames;
  Place place = Place::Res;
  bool over = false;
};

struct AnimItem {
  std::string name;
  int width = 0;  // one frame
  int height = 0;
  int frames = 1;
  std::string kind;
};

struct ImagesetItem {
  std::string name;
  std::string imageFile;
  int width = 0;
  int height = 0;
  std::vector<AnimItem> anims;
};

// An atlas description file ("image.xml"): its sets, and optionally the board
// picture packs of a picture-emoji table under assets/.
struct AtlasItem {
  std::string path;
  std::vector<ImagesetItem> sets;
  std::vector<std::string> pictureTables;
  Place place = Place::Res;
};

enum class SoundKind { Click, Chime, Loop };

struct SoundItem {
  std::string path;
  float seconds = 0;
  SoundKind kind = SoundKind::Click;
  Place place = Place::Res;
};

// A bitmap font (text format) and its one page, drawn in the label font.
struct BitmapFontItem {
  std::string path;  // the font file; the page is the same name with ".png"
  int size = 0;      // pixels
  std::string chars;
  std::vector<std::string> drawnAs;  // per character of chars, the text drawn for it; empty: itself
  Place place = Place::Res;
};

// An installed font copied into the package under a path the code names.
struct FontItem {
  std::string path;
  std::vector<std::string> files;  // the first that exists wins
  Place place = Place::Res;
};

// An authored file under assets/ packed as it is.
struct CopyItem {
  std::string path;
  std::string source;  // relative to assets/
  Place place = Place::Res;
};

// A bone of a generated armature, with its placeholder picture (or a row of
// them for a flip).
struct BoneItem {
  std::string name;
  std::string parent;  // "" for the root
  int width = 0;       // pixels
  int height = 0;
  std::string kind;
  float x = 0, y = 0;  // rest position in the parent bone's space, points
  int z = 0;
  bool additive = false;
  int pictures = 1;
  // display=<frame list>:<frame>: the bone shows a frame of another list
  // instead of a picture of its own.
  std::string frameList;
  std::string frame;
};

// The simple motions the generator writes: scale pulse, a full turn, a slide
// out and back, a fade in and out, a flip through the bone's pictures.
enum class Motion { Still, Pulse, Turn, Slide, Fade, Flip };

struct MovementItem {
  std::string name;
  int frames = 1;
  bool loop = false;
  Motion motion = Motion::Still;
  std::vector<std::string> bones;                   // the bones that move; empty: the first bone
  std::vector<std::pair<int, std::string>> events;  // (frame, name), on the first moving bone
  int transition = 0;
  float speed = 1;
};

// An armature description (".ExportJson") with its frame list and picture
// beside it: the same name with ".plist" and ".png".
struct ArmatureItem {
  std::string path;
  std::string name;
  std::vector<BoneItem> bones;
  std::vector<MovementItem> movements;
  Place place = Place::Res;

  std::string listPath() const;
  std::string picturePath() const;
};

// A particle file and its picture (a placeholder spark, shared by the files that name it).
struct ParticleItem {
  std::string path;
  std::string picture;
  int pictureWidth = 32, pictureHeight = 32;
  float rate = 10, life = 1, duration = -1;
  int total = 0;  // 0: rate x life
  float startSize = 16, endSize = -1;
  float startColor[4] = {1, 1, 1, 1};
  float endColor[4] = {1, 1, 1, 0};
  float speed = 40, angle = 90, spread = 30;
  float gravityX = 0, gravityY = 0;
  bool additive = false;
  Place place = Place::Res;
};

struct Manifest {
  std::vector<ImageItem> images;
  std::vector<SheetItem> sheets;
  std::vector<AtlasItem> atlases;
  std::vector<SoundItem> sounds;
  std::vector<FontItem> fonts;
  std::vector<BitmapFontItem> bitmapFonts;
  std::vector<CopyItem> copies;
  std::vector<ArmatureItem> armatures;
  std::vector<ParticleItem> particles;
  int badLines = 0;

  // Every package path the manifest makes, in entry order. With the assets
  // folder, also the pack pictures of the picture tables found there.
  std::vector<std::string> allPaths(const std::string& assetsDir = "") const;
};

// The page picture of a bitmap font: its path with ".png" for ".fnt".
std::string bitmapFontPage(const std::string& fontPath);

// Parses one manifest file's text into the manifest. Bad lines are logged with
// the file name and line number, counted and skipped.
void parseManifest(const std::string& text, const std::string& fileName, Manifest& manifest);

// Parses every "*.txt" file of the folder, in name order; false when the folder
// cannot be read.
bool loadManifestDir(const std::string& dir, Manifest& manifest, std::vector<std::string>* files = nullptr);

}  // namespace assetlib
