/*
 * Checks that malformed or too deeply nested JSON text is refused with an error, and that the two
 * readers built on it report a bad file instead of crashing. The first test drives the parser
 * directly with a table of texts; the second hands one deeply nested text to the armature reader
 * and the layout reader and counts what they log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonText.h"
#include "engine/effects/ArmatureDescription.h"
#include "engine/gui/LayoutReader.h"
#include "engine/gui/UIWidget.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

// Nesting far past the reader's depth limit: the library throws there.
std::string deeplyNested() { return std::string(5000, '[') + std::string(5000, ']'); }

TEST(JsonText, ParsesAndRefusesWithTheFirstErrorLine) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {{"{\"a\": 1}", true},
                        {"[1, 2", false},
                        {"", false},
                        {deeplyNested(), false},
                        // 500 deep is read; brackets in strings and comments do not count.
                        {std::string(500, '[') + std::string(500, ']'), true},
                        {"[\"" + std::string(600, '[') + "\", /* " + std::string(600, '{') + " */ 1]", true},
                        {std::string(501, '{'), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    Json::Value root;
    std::string error;
    EXPECT_EQ(engine::parseJsonText(c.text, root, error), c.ok);
    // A success leaves the error empty and a failure fills it, so the two results never disagree.
    EXPECT_EQ(error.empty(), c.ok);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

class JsonReadersTest : public enginetest::EngineTest {};

TEST_F(JsonReadersTest, DeepNestingIsABadFileNotACrash) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  engine::ArmatureDescription description;
  EXPECT_FALSE(engine::parseArmatureDescription(deeplyNested(), "deep.ExportJson", description));
  engine::UIWidget* panel = engine::LayoutReader::widgetFromJsonText(deeplyNested(), "deep.ExportJson");
  // The layout reader still returns a widget for unreadable text, while the armature reader
  // reports the failure through its return value.
  EXPECT_NE(panel, nullptr);
  EXPECT_EQ(log.count("deep.ExportJson"), 2u);
}

}  // namespace
