#pragma once

namespace engine {

enum class LanguageType { English = 0, ChineseSimplified = 1, ChineseTraditional = 2, Other = 3 };

// The game's hooks into the host's lifecycle. The host creates the one
// delegate, calls applicationDidFinishLaunching once after the GL view exists,
// then the background and foreground handlers as the process moves; deleting
// the delegate is the game's teardown.
class ApplicationDelegate {
 public:
  ApplicationDelegate();
  virtual ~ApplicationDelegate();
  ApplicationDelegate(const ApplicationDelegate&) = delete;
  ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;

  // False: the launch failed and the host quits.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // The live delegate, or null.
  static ApplicationDelegate* getInstance();

  // The device's language, set by the host (English until then).
  static LanguageType getCurrentLanguage();
  static void setCurrentLanguage(LanguageType language);
};

}  // namespace engine
