#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "tests/support/AudioSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace audiotest {

using testsupport::toneWav;

// Sound files in a scratch directory that the shared file utilities search.
class SoundFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::getInstance()->setSearchPath(m_dir.path()); }
  void TearDown() override { engine::FileUtils::destroyInstance(); }

  void write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(testsupport::writeFileBytes(m_dir.file(name), bytes));
  }

  testsupport::ScratchDirectory m_dir;
};

}  // namespace audiotest
