#pragma once

#include <string>

#include "engine/gui/UIWidget.h"
#include "engine/scene/Node.h"
#include "platform/VideoImpManager.h"

namespace Corvale {

class MyUIButton;

// The ready-made button of a rewarded video: a press asks the host for a
// video and makes the button untouchable until the host answers; 0.5 s
// after the answer the button shows its outcome. A watched video hides the
// button and calls the play-OK callback, whose owner pays the time; a failed
// one, or none left, leaves it visible and touchable again with the outcome
// text. The newest button is the video manager's delegate.
class VideoGiftButton : public engine::Node, public VideoManagerDelegate {
 public:
  // A callback: its target and a member function given the button.
  using Callback = engine::WidgetHandler;
  // The locale keys of the outcomes: watched (its "%d" the seconds paid), failed, none left.
  static constexpr const char* kOutcomeKeys[] = {"Completed,+%dS!", "Watch ad fail.", "No Video Left."};

  // Null when init fails.
  static VideoGiftButton* create(const std::string& text);
  VideoGiftButton();
  // Clears the manager's delegate only while it is this button.
  ~VideoGiftButton() override;
  bool init(const std::string& text);

  void setText(const std::string& text);
  void addPlayAdOKCallback(engine::Ref* target, Callback callback);
  // Stored; the button never calls them.
  void addCloseAdViewCallback(engine::Ref* target, Callback callback);
  void addRequsetAdFailedCallback(engine::Ref* target, Callback callback);

  void onPlayVideoButtonClicked(engine::Ref* sender);
  void onPlayVideoAdOK() override;
  void onPlayVideoAdFail() override;
  void onNoVideoLeft() override;

  MyUIButton* getButton() const { return m_button; }
  const std::string& getResultText() const { return m_resultText; }
  bool isSuccess() const { return m_success; }

 private:
  struct Target {
    engine::Ref* target = nullptr;
    Callback callback = nullptr;
  };
  void outcome(const char* logLine, std::string text, bool success);
  void showOutcome(float dt);

  MyUIButton* m_button = nullptr;
  std::string m_resultText;
  bool m_success = false;
  Target m_playOK;
  Target m_closeView;
  Target m_requestFailed;
};

}  // namespace Corvale
