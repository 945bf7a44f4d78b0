/*
 * Gives the fuzz targets their shared surroundings: a scratch directory, a started engine, a
 * player record and the checks on a decoded picture. The directory, engine and record are
 * function-local statics, built on first use and kept for later inputs, so their state carries
 * over from run to run. Scratch files stay until a target clears them or the process ends.
 */
#include "fuzz/support/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/ApplicationDelegate.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SaveFile.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"

namespace fuzzsupport {

namespace {

testsupport::ScratchDirectory& scratch() {
  // Kept for the life of the process; its destructor removes it at exit.
  static testsupport::ScratchDirectory s_directory;
  return s_directory;
}

}  // namespace

const std::string& scratchPath() { return scratch().path(); }

std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  // Joined without a separator, so the scratch path has to end in one.
  const std::string path = scratchPath() + name;
  testsupport::writeFileBytes(path, text(data, size));
  return path;
}

Corvale::PlayerRecord& playerRecord() {
  static Corvale::PlayerRecord* s_record = [] {
    // Created before the rest of the set-up and never deleted, so it stays valid as long as the
    // record.
    static testsupport::FakeHost* s_host = new testsupport::FakeHost();
    (void)s_host;
    // Has to come before the record is made, so that its files land in the scratch directory.
    engine::FileUtils::getInstance()->setWritablePath(scratchPath());
    engine::ApplicationDelegate::setCurrentLanguage(engine::LanguageType::English);
    // Answers true for the Open step alone, which makes a save fail there.
    Corvale::SaveFile::setFaultHook(
        [](Corvale::SaveFile::Step step) { return step == Corvale::SaveFile::Step::Open; });
    Corvale::MissionManager::init();
    Corvale::GameRecord::create();
    return &Corvale::PlayerRecord::getInstance();
  }();
  return *s_record;
}

void startEngine() {
  static enginetest::FrameDriver* s_driver = [] {
    auto* driver = new enginetest::FrameDriver();
    driver->start();
    return driver;
  }();
  (void)s_driver;
}

void clearScratch() {
  std::error_code error;
  // Removes the entries but keeps the directory, so scratchPath() stays valid; if it cannot be
  // opened, the loop has nothing to visit.
  for (const auto& entry : std::filesystem::directory_iterator(scratchPath(), error)) {
    std::filesystem::remove_all(entry.path(), error);
  }
}

void checkPictureDecoder(PictureDecoder decode, const std::uint8_t* data, std::size_t size) {
  engine::image_decoders::Decoded decoded;
  char reason[engine::image_decoders::kReasonSize] = "";
  if (!decode(data, size, decoded, reason)) {
    // The reason starts empty, so a decoder that refuses without giving one is caught here.
    check(reason[0] != '\0');
    return;
  }
  check(decoded.width > 0 && decoded.height > 0 && decoded.width <= engine::Image::kMaxSide &&
        decoded.height <= engine::Image::kMaxSide);
  const std::size_t channels = decoded.hasAlpha ? 4 : 3;
  // The casts widen before multiplying, so the product is not formed in int; 2 x 3 pixels need 24
  // bytes with alpha and 18 without.
  check(decoded.pixels.size() == std::size_t(decoded.width) * std::size_t(decoded.height) * channels);
}

}  // namespace fuzzsupport

// GH_FUZZ_LOG=1 keeps the log, for reading what a replayed input does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* keep = std::getenv("GH_FUZZ_LOG");
  if (keep == nullptr || std::string(keep) != "1")
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
  return 0;
}
