#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "ui/ModuleUI.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace Corvale {

class MyUIButton;

// The listener of alerts. One listener tells its alerts apart by their tag;
// object is the user object the alert was built with (often null), passed
// back unchanged.
class AlertViewDelegate {
 public:
  // The first (yes) button.
  virtual void onOKBtnClick(engine::Ref* object, int tag) = 0;
  // The second (no) button, also when the finger slid off it before lifting.
  virtual void onCancelBtnClick(engine::Ref* object, int tag) = 0;

 protected:
  ~AlertViewDelegate() = default;
};

// The game's one- or two-button message box. It closes itself when a button
// is pressed and then tells its delegate, with the alert's tag and user
// object; the back key closes it and tells nobody.
//
// Callers allocate it with new (not autoreleased) and hand it at once to
// ModuleUI::addModuleUI. Title and message are shown as given (callers
// localise and format them, never as a printf format); the button texts are
// looked up in the locale table here, so keys and translated texts both work.
class AlertViewUI : public ModuleUI {
 public:
  // The usual title and button texts; keys of the locale table.
  static constexpr const char* kNotice = "Notice";
  static constexpr const char* kConfirm = "Confirm";
  static constexpr const char* kCancel = "Cancel";
  // Every title, button text and message of the game's alerts, keys of the
  // locale table; the callers pick theirs and format the ones with a
  // conversion through formatFromData.
  static constexpr int kAlertTextCount = 34;
  static const char* const kAlertTexts[kAlertTextCount];

  // buttonCount 1 or 2; any other count stops the program.
  AlertViewUI(AlertViewDelegate* delegate, engine::Ref* object, int tag, const engine::Point& position,
              int buttonCount, const std::string& title, const std::string& message, int fontSize,
              const std::string& yesText, const std::string& noText);

  virtual bool init(AlertViewDelegate* delegate, engine::Ref* object, int tag, const engine::Point& position,
                    int buttonCount, const std::string& title, const std::string& message, int fontSize,
                    const std::string& yesText, const std::string& noText);

  // Claims every touch that reaches it: nothing under an alert is touched.
  bool onTouchBegan(engine::Touch*) override { return true; }
  void onTouchMoved(engine::Touch*) override {}
  void onTouchEnded(engine::Touch*) override {}
  void enableUItouch(bool) override {}
  void keyBackClicked() override;

  void onYESBtnClick(engine::Ref* sender);
  void onNOBtnClick(engine::Ref* sender);

  int getAlertTag() const { return m_tag; }
  engine::Sprite* getFrame() const { return m_frame; }
  engine::LabelTTF* getTitleLabel() const { return m_titleLabel; }
  engine::LabelTTF* getMessageLabel() const { return m_messageLabel; }
  MyUIButton* getYesButton() const { return m_yesButton; }
  MyUIButton* getNoButton() const { return m_noButton; }

 private:
  // Closes the alert and puts the shared overlay back where it stood before.
  void close();
  void answer(bool yes);

  AlertViewDelegate* m_delegate = nullptr;
  engine::Ref* m_object = nullptr;
  int m_tag = 0;
  engine::Sprite* m_frame = nullptr;
  engine::LabelTTF* m_titleLabel = nullptr;
  engine::LabelTTF* m_messageLabel = nullptr;
  MyUIButton* m_yesButton = nullptr;
  MyUIButton* m_noButton = nullptr;
  // Where the overlay stood before the alert moved it to its own position.
  engine::Point m_overlayHome;
  bool m_overlayMoved = false;
};

}  // namespace Corvale
