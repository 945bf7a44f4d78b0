// The data tables. The first byte picks the reader of the rest: the token
// reader itself (driven by the text's own bytes), or the skill, character or
// side-map table, each then asked for what the game asks of it.
#include "game/data/TableReader.h"

#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DivPointInfo.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SkillInfoManager.h"

namespace {

using Corvale::TableReader;
using fuzzsupport::check;

// Reads the whole text; each read's kind comes from the byte count read so
// far, so the mix of reads changes with the text.
void readTokens(const std::string& text) {
  TableReader reader(text);
  std::string word;
  for (std::size_t step = 0; step < text.size() + 1; ++step) {
    bool more = false;
    switch ((text.size() + step) % 4) {
      case 0: more = reader.readToken(word); break;
      case 1: {
        int value = 0;
        more = reader.readInt(value, &word) != TableReader::IntResult::End;
        break;
      }
      case 2: more = reader.readLine(word); break;
      case 3: {
        int value = 0;
        reader.readIntField(value, "table.txt", static_cast<int>(step));
        more = true;
        break;
      }
    }
    if (!more) break;
  }
}

void readSkills(const std::string& text) {
  Corvale::SkillInfoManager* skills = Corvale::SkillInfoManager::init();
  skills->loadFromText(text, Corvale::SkillInfoManager::kFileName);
  for (int skill = -1; skill <= Corvale::PlayerRecord::kSkillCount; ++skill) {
    if (const Corvale::SkillInfo* info = skills->getSkillInfo(skill)) {
      check(info->maxLevel >= 1 && info->maxLevel <= Corvale::PlayerRecord::kMaxSkillLevel);
      for (int step = -1; step <= 8; ++step) info->getCostCoin(step, skill);
    }
    skills->getSkillMaxUnlock(skill);
    skills->getConditionLabel(skill);
  }
  skills->updateLockState();
}

void readCharacters(const std::string& text) {
  Corvale::CharacterInfo::loadFromText(text, Corvale::CharacterInfo::kFileName);
  for (const auto& entry : Corvale::CharacterInfo::m_dataMap) check(entry.first > 0);
}

void readSideMaps(const std::string& text) {
  Corvale::DivPointInfo::loadFromText(text, Corvale::DivPointInfo::kFileName);
  for (const auto& entry : Corvale::DivPointInfo::m_dataMap) {
    check(entry.first > 0);
    Corvale::DivPointInfo::getRewardStrByIndex(entry.first, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::playerRecord();
  if (size == 0) return 0;
  const std::string text = fuzzsupport::text(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: readTokens(text); break;
    case 1: readSkills(text); break;
    case 2: readCharacters(text); break;
    case 3: readSideMaps(text); break;
  }
  return 0;
}
