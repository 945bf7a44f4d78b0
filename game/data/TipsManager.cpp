/*
 * Holds a list of tips and draws from it at random. init() makes the one instance, whose
 * constructor loads the localized table; load() hands the text to loadFromText(), which replaces
 * the list, and both draw methods return an empty string while it is empty.
 */
#include "game/data/TipsManager.h"

#include "framework/RandomHelpers.h"
#include "game/data/TableReader.h"

namespace Corvale {

TipsManager* TipsManager::init() {
  if (TipsManager* existing = getSingletonPtr()) return existing;
  return new TipsManager();
}

void TipsManager::destroy() { delete getSingletonPtr(); }

TipsManager::TipsManager() { load(); }

void TipsManager::load() {
  std::string path;
  loadFromText(TableReader::readLocalizedTable(kFileName, path));
}

void TipsManager::loadFromText(const std::string& text) {
  m_tips.clear();
  TableReader reader(text);
  std::string line;
  // readLine drops a CR before the break, so CR-LF files end on "End" too.
  while (reader.readLine(line) && !line.empty() && line != "End") m_tips.push_back(line);
}

std::string TipsManager::getRandomTip(int) const {
  // Tested first: getRandomInt(0, -1) would draw from [-1, 0].
  if (m_tips.empty()) return "";
  return m_tips[getRandomInt(0, static_cast<int>(m_tips.size()) - 1)];
}

std::string TipsManager::getRandomTipByLength(int maxBytes) const {
  if (m_tips.empty()) return "";
  std::string tip = getRandomTip();
  // Stops after size() redraws, so a list without a short enough tip still ends: with 3 tips there
  // are at most 4 draws.
  for (size_t redraws = 0; tip.size() > static_cast<size_t>(maxBytes) && redraws < m_tips.size(); ++redraws) {
    tip = getRandomTip();
  }
  return tip;
}

}  // namespace Corvale
