#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Placeholder.h"

namespace assetlib {

struct AtlasSet;
struct Box;
struct PicturePack;
class EmojiRenderer;

struct GeneratedFile {
  std::string path;  // package path, as the code names it
  Place place = Place::Res;
};

struct GeneratorOptions {
  std::string assetsDir;  // the repository's assets/ (tables, fonts.txt)
  std::string outDir;     // where the files are written, under their package paths
  std::string labelFont;  // TrueType file for the names written on placeholders
  std::string emojiFont;  // colour emoji font for the board pictures
  std::string indexPath;  // the index of what was made, for the packer
};

// Writes every file of the manifest under outDir and the index that the packer
// reads: one "res <path>" or "package <path>" a line.
class Generator {
 public:
  explicit Generator(const GeneratorOptions& options);
  ~Generator();

  // False when a file could not be written or a table entry could not be made;
  // every problem has its log line.
  bool run(const Manifest& manifest);

  const std::vector<GeneratedFile>& files() const { return m_files; }
  int errors() const { return m_errors; }

 private:
  bool claim(const std::string& path, Place place);
  void fail();
  void makeImage(const ImageItem& item);
  void makeSheet(const SheetItem& item);
  void makeSheetOverImage(const SheetItem& item);
  void makeAtlas(const AtlasItem& item);
  bool makeImageset(const AtlasItem& atlas, const ImagesetItem& set, AtlasSet& out);
  bool makePicturePack(const std::string& table, const PicturePack& pack, Place place, AtlasSet& out);
  void finishPictureWrites();  // waits for the atlas pictures being written; counts their failures
  bool fits(const Box& box, int height, const std::string& what);
  const EmojiRenderer* emoji();  // loaded on first use; null when the font does not load
  void makeSound(const SoundItem& item);
  void makeFont(const FontItem& item);
  void makeBitmapFont(const BitmapFontItem& item);
  void makeCopy(const CopyItem& item);
  void makeArmature(const ArmatureItem& item);
  void makeParticles(const ParticleItem& item);
  bool writeIndex();

  GeneratorOptions m_options;
  Painter m_painter;
  std::unique_ptr<EmojiRenderer> m_emoji;
  bool m_emojiTried = false;
  std::vector<GeneratedFile> m_files;
  std::vector<std::future<std::string>> m_pictureWrites;    // each gives its error, or ""
  std::map<std::string, std::pair<int, int>> m_imageSizes;  // the image entries' pictures, in pixels
  std::set<std::string> m_particlePictures;                 // drawn once, shared by the files that name them
  int m_errors = 0;
};

// The path of target relative to the folder of the file "from" (both package paths).
std::string relativeToFile(const std::string& from, const std::string& target);

}  // namespace assetlib
