#pragma once

#include <string>
#include <vector>

#include "framework/PimSingleton.h"

namespace Corvale {

// The one-line hints of the loading and result screens, from "tips.txt" in
// the player's language folder: each line up to the first empty line, the
// line "End" or the end of the text is a tip.
class TipsManager : public Singleton<TipsManager> {
 public:
  static constexpr const char* kFileName = "tips.txt";

  // The instance, made (and loaded) when there is none.
  static TipsManager* init();
  static void destroy();

  // Empties the list and reads the file again (after a change of language).
  void load();
  void loadFromText(const std::string& text);

  // A tip drawn at random; the argument has no effect. "" without tips.
  std::string getRandomTip(int unused = 0) const;
  // A tip of at most maxBytes bytes as far as one redraw per tip allows,
  // else the last one drawn. "" without tips.
  std::string getRandomTipByLength(int maxBytes) const;

  const std::vector<std::string>& getTips() const { return m_tips; }

 private:
  TipsManager();
  std::vector<std::string> m_tips;
};

}  // namespace Corvale
