/*
 * Drives a text field the way a keyboard would: a test attaches the field, sends text and
 * deletions to the shared dispatcher, then reads back the field's string, the string it displays
 * and what its delegate was offered. A delegate answers true to refuse an insertion and false to
 * let it through. The fixture appends the keyboard's show and hide requests to one string, so
 * their order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/IMEDispatcher.h"
#include "engine/label/TextFieldTTF.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

using engine::IMEDispatcher;
using engine::TextFieldTTF;

// The character panel's rule: at most ten insertions stand in the field.
class TenInsertions : public engine::TextFieldDelegate {
 public:
  bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) override {
    offered.emplace_back(text, length);
    // Counts accepted pieces, not characters. At 10 the offer is refused and the count stays put,
    // though the piece is already in `offered`.
    if (count > 9) return true;
    ++count;
    return false;
  }
  bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, size_t length) override {
    deleted.emplace_back(text, length);
    // Deletions come one character at a time while a piece may hold several, so the count could
    // otherwise fall below zero.
    if (count > 0) --count;
    return false;
  }
  int count = 0;
  std::vector<std::string> offered;
  std::vector<std::string> deleted;
};

// The reward-code panel's rule: a line feed is refused.
class RefusesLineFeeds : public engine::TextFieldDelegate {
 public:
  // Looks at the first byte alone, so the test sends the refused line feed as a piece of its own.
  bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t) override { return text[0] == '\n'; }
};

class TextFieldTest : public enginetest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ime()->setKeyboardHook([this](bool show) { keyboard += show ? "show " : "hide "; });
    field = TextFieldTTF::textFieldWithPlaceHolder("Please Input", "fzmmt", 20);
    ASSERT_NE(field, nullptr);
    scene->addChild(field);
  }
  void TearDown() override {
    // The hook captures this fixture and the dispatcher outlives it, so it has to go before the
    // fixture does.
    ime()->setKeyboardHook(nullptr);
    WidgetTest::TearDown();
  }
  static IMEDispatcher* ime() { return IMEDispatcher::sharedDispatcher(); }
  void type(const std::string& text) { ime()->insertText(text.data(), text.size()); }

  TextFieldTTF* field = nullptr;
  std::string keyboard;
};

TEST_F(TextFieldTest, TheEleventhInsertionIsRefusedByAListenerCountingTen) {
  TenInsertions listener;
  field->setDelegate(&listener);
  // The qualified call reads what the label shows, which differs from the field's own string while
  // that is empty.
  EXPECT_EQ(field->LabelTTF::getString(), "Please Input") << "the placeholder while empty";
  ASSERT_TRUE(field->attachWithIME());
  for (int i = 0; i < 11; ++i) type(std::string(1, char('a' + i)));
  EXPECT_EQ(field->getString(), "abcdefghij");
  EXPECT_EQ(field->LabelTTF::getString(), "abcdefghij");
  EXPECT_EQ(listener.offered.size(), 11u);
  // A deletion frees a place.
  ime()->deleteBackward();
  // The deletion took the count from 10 to 9, so this piece is accepted as the tenth.
  type("z");
  EXPECT_EQ(field->getString(), "abcdefghiz");
}

TEST_F(TextFieldTest, AThreeCharacterInsertionIsOfferedAsOnePiece) {
  TenInsertions listener;
  field->setDelegate(&listener);
  field->attachWithIME();
  type("名字x");
  ASSERT_EQ(listener.offered.size(), 1u);
  EXPECT_EQ(listener.offered[0], "名字x");
  EXPECT_EQ(listener.count, 1);
  // Seven bytes of UTF-8 (3 + 3 + 1), but three characters.
  EXPECT_EQ(field->getCharCount(), 3u);
}

TEST_F(TextFieldTest, ALineFeedIsNeverInserted) {
  RefusesLineFeeds refusing;
  field->setDelegate(&refusing);
  field->attachWithIME();
  type("AB");
  type("\n");
  EXPECT_TRUE(field->isAttachedWithIME()) << "refused: still editing";
  EXPECT_EQ(field->getString(), "AB");

  // Accepted, it ends the editing; what came before it stays.
  field->setDelegate(nullptr);
  // The piece is cut at the line feed: "C" is inserted, the feed ends the editing and "D" is
  // dropped.
  type("C\nD");
  EXPECT_FALSE(field->isAttachedWithIME());
  EXPECT_EQ(field->getString(), "ABC");
  type("E");
  EXPECT_EQ(field->getString(), "ABC") << "nothing reaches a detached field";
  EXPECT_EQ(keyboard, "show hide ");
}

TEST_F(TextFieldTest, ADeletionTakesTheLastWholeCharacter) {
  TenInsertions listener;
  field->setDelegate(&listener);
  field->attachWithIME();
  type("名字");
  ime()->deleteBackward();
  EXPECT_EQ(field->getString(), "名");
  ASSERT_EQ(listener.deleted.size(), 1u);
  EXPECT_EQ(listener.deleted[0], "字");
  ime()->deleteBackward();
  ime()->deleteBackward();
  EXPECT_EQ(field->getString(), "");
  // Three deletions were sent for two characters; the last found the field empty and never reached
  // the listener.
  EXPECT_EQ(listener.deleted.size(), 2u) << "an empty field offers nothing";
  EXPECT_EQ(field->LabelTTF::getString(), "Please Input");
}

TEST_F(TextFieldTest, OneFieldIsAttachedAtATime) {
  TextFieldTTF* other = TextFieldTTF::textFieldWithPlaceHolder("", "fzmmt", 20);
  scene->addChild(other);
  field->attachWithIME();
  other->attachWithIME();
  EXPECT_FALSE(field->isAttachedWithIME());
  EXPECT_TRUE(other->isAttachedWithIME());
  type("x");
  EXPECT_EQ(other->getString(), "x");
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(keyboard, "show ") << "the keyboard stays up between fields";
  // A field that goes away takes the keyboard down.
  other->removeFromParent();
  // The frame lets the pool drop its reference too, so `other` must not be used from here on.
  frames(1);
  EXPECT_EQ(ime()->getAttachedDelegate(), nullptr);
  EXPECT_EQ(keyboard, "show hide ");
}

}  // namespace
