// Generates the game's files from the asset manifest: placeholder pictures,
// sprite sheets, atlases with the board pictures, sounds, fonts and copies of
// the authored tables, plus the index the packer reads.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/label/FontTable.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/Manifest.h"

namespace {

const char* const kUsage =
    "usage: assetgen --manifest DIR --assets DIR --out DIR --index FILE\n"
    "                [--emoji-font FILE] [--label-font FILE] [--strict]\n"
    "  --strict  fail on manifest lines that are skipped\n";

}  // namespace

// Reads the options, loads the manifest and runs the generator. Returns 2 with the usage text for
// a bad command line, 1 when the manifest cannot be used or the generator fails, and 0 on success.
int main(int argc, char** argv) {
  std::string manifestDir;
  bool strict = false;
  assetlib::GeneratorOptions options;
  // Used unless --emoji-font names another file.
  options.emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Null for the last argument, which is how an option without its value is noticed below.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    std::string* target = nullptr;
    if (arg == "--manifest")
      target = &manifestDir;
    else if (arg == "--assets")
      target = &options.assetsDir;
    else if (arg == "--out")
      target = &options.outDir;
    else if (arg == "--index")
      target = &options.indexPath;
    else if (arg == "--emoji-font")
      target = &options.emojiFont;
    else if (arg == "--label-font")
      target = &options.labelFont;
    else if (arg == "--strict")
      strict = true;
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
    // Only options that take a value set a target; --strict leaves it null and uses up one
    // argument.
    if (target) {
      if (!value) {
        std::fputs(kUsage, stderr);
        return 2;
      }
      *target = value;
      // Steps over the value so that the loop does not read it as an option.
      ++i;
    }
  }
  // These four have no default, so leaving one out ends the run before anything is read.
  if (manifestDir.empty() || options.assetsDir.empty() || options.outDir.empty() ||
      options.indexPath.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.labelFont.empty()) {
    // Placeholders are labelled in the package's "Arial" font, as the game finds it.
    engine::FontTable fonts;
    // If the table cannot be loaded, the label font stays empty and the run goes on.
    if (fonts.loadFromFile(options.assetsDir + "/fonts.txt")) options.labelFont = fonts.fileForFont("Arial");
  }

  assetlib::Manifest manifest;
  if (!assetlib::loadManifestDir(manifestDir, manifest)) return 1;
  // Without --strict, bad lines do not stop the run here.
  if (strict && manifest.badLines > 0) {
    ENGINE_LOG_ERROR("the manifest has %d bad lines", manifest.badLines);
    return 1;
  }
  assetlib::Generator generator(options);
  bool ok = generator.run(manifest);
  // Logged for failed runs too, before the result becomes the exit code.
  ENGINE_LOG_INFO("assetgen: %zu files in %s, %d problems", generator.files().size(), options.outDir.c_str(),
                  generator.errors());
  return ok ? 0 : 1;
}
