/*
 * Builds the catalogue of picture kinds and the indexes that the picture choice searches.
 * loadFromText empties everything, puts the built-in kinds first, then reads the pack lists, the
 * info lines and the tag names. Kinds from both sources go through addKind, which sets their
 * position and files them by cell box; readInfo also counts its kinds by pack and files them by
 * tag. The array owns the kinds and the maps borrow the pointers, so a reload leaves PicInfo
 * pointers handed out earlier dangling.
 */
#include "game/play/PicInfoManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/TableReader.h"

namespace Corvale {

namespace {

// The built-in kinds in the order of their types 1 to 6; flags 2: never turned.
const char* const kBuiltInLines[PicInfoManager::kBuiltInCount] = {
    "P1_coin 2", "P1_shit 2", "P1_bomb 2", "P1_box 2", "P1_time 2", "P1_bean 2",
};

// The values of one special.txt line: every decimal pack id followed by a
// space; text after the line's last space is not read.
std::vector<int> readPackIds(const std::string& line, int lineNumber) {
  // The text is cut at its last space, so "3 7 12" gives 3 and 7, while "3 7 12 " gives all three.
  // A line without a space gives an empty list.
  std::vector<int> ids;
  const std::size_t last = line.rfind(' ');
  if (last == std::string::npos) return ids;
  TableReader reader(line.substr(0, last));
  int id = 0;
  std::string word;
  for (TableReader::IntResult result; (result = reader.readInt(id, &word)) != TableReader::IntResult::End;) {
    if (result == TableReader::IntResult::NotANumber) {
      ENGINE_LOG_WARNING("%s line %d: \"%s\" is not a pack id; dropped", PicInfoManager::kSpecialFile,
                         lineNumber, word.c_str());
    } else if (id < 1 || id > PicInfoManager::kPackCount) {
      ENGINE_LOG_WARNING("%s line %d: pack id %d is outside 1 to %d; dropped", PicInfoManager::kSpecialFile,
                         lineNumber, id, PicInfoManager::kPackCount);
    } else {
      ids.push_back(id);
    }
  }
  return ids;
}

std::string spacesForUnderscores(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

}  // namespace

PicInfoManager* PicInfoManager::init() {
  if (PicInfoManager* existing = getSingletonPtr()) return existing;
  return new PicInfoManager();
}

void PicInfoManager::destroy() { delete getSingletonPtr(); }

PicInfoManager::PicInfoManager() {
  loadFromText(TableReader::readTable(kInfoFile), TableReader::readTable(kSpecialFile),
               TableReader::readTable(kLocaleFile));
}

PicInfoManager::~PicInfoManager() { clear(); }

// Deletes through the array, which holds each kind once; the maps can hold the same pointer
// several times. All containers are emptied together, or a map would keep pointers to deleted
// kinds. levelID stays as it is; loadFromText resets it.
void PicInfoManager::clear() {
  for (PicInfo* kind : m_picInfoArray) delete kind;
  m_picInfoArray.clear();
  limitPackIds.clear();
  specialPackIds.clear();
  normalPackIds.clear();
  whIndexMap.clear();
  tagLocales.clear();
  tagPicMap.clear();
  std::fill(std::begin(packPicCounts), std::end(packPicCounts), 0);
  m_loggedEmptyLimit = false;
}

void PicInfoManager::loadFromText(const std::string& info, const std::string& special,
                                  const std::string& lc) {
  clear();
  levelID = 1;
  for (int i = 0; i < kBuiltInCount; ++i) {
    // Type i + 1 lands at position i, so type 3 lies at position 2; getSpecialGoalPic relies on
    // this.
    PicInfo* kind = new PicInfo(kBuiltInLines[i], static_cast<PicObjType>(i + 1));
    kind->tags.clear();
    // A built-in kind without a frame is still added, because leaving it out would shift the
    // positions of the kinds after it.
    if (!kind->hasFrame())
      ENGINE_LOG_WARNING("picture table: the built-in kind P1_%s has no frame in entity P1_1",
                         kind->subName.c_str());
    addKind(kind);
  }
  readSpecial(special);
  readInfo(info);
  readLocales(lc);
}

void PicInfoManager::addKind(PicInfo* kind) {
  kind->index = static_cast<int>(m_picInfoArray.size());
  m_picInfoArray.push_back(kind);
  // Files the kind once for each size it allows: a largest size of 5 and a smallest of 3 give
  // three entries, for 5, 4 and 3.
  for (int s = kind->maxCellSize; s >= kind->minCellSize; --s) {
    int w = 0, h = 0;
    kind->getWidthHeightFromMaxSize(w, h, s);
    whIndexMap.emplace(getWidthHeightIndex(w, h, s), kind);
  }
}

void PicInfoManager::readSpecial(const std::string& text) {
  TableReader reader(text);
  std::string line;
  for (int number = 1; reader.readLine(line) && line != "End"; ++number) {
    std::vector<int> ids = readPackIds(line, number);
    if (number == 1) {
      normalPackIds = std::move(ids);
    } else if (number == 2) {
      specialPackIds = std::move(ids);
    } else if (!ids.empty()) {
      ENGINE_LOG_WARNING("%s line %d: only two lines of pack ids are read; ignored", kSpecialFile, number);
    }
  }
}

const char* PicInfoManager::refusal(const PicInfo& kind, int lastPackId) const {
  if (kind.packId < 1 || kind.packId > kPackCount) return "the pack is not one of P2 to P21";
  if (!kind.hasFrame()) return "its entity or frame is missing from the catalogue, or the frame has no size";
  // The choice finds a pack's kinds by counting the lines of the packs before it.
  if (kind.packId < lastPackId) return "its pack comes after a higher pack";
  return nullptr;
}

void PicInfoManager::readInfo(const std::string& text) {
  TableReader reader(text);
  std::string line;
  int lastPackId = 0;
  for (int number = 1; reader.readLine(line) && line != "End"; ++number) {
    PicInfo* kind = new PicInfo(line, PIC_OBJ_NORMAL);
    if (const char* why = refusal(*kind, lastPackId)) {
      ENGINE_LOG_WARNING("%s line %d (%s_%s): %s; refused", kInfoFile, number, kind->packName.c_str(),
                         kind->subName.c_str(), why);
      // The kind is in no index yet, so it can simply be deleted. lastPackId keeps its value: of
      // lines with packs 4, 6, 5, 6 the third is refused and the fourth is taken.
      delete kind;
      continue;
    }
    lastPackId = kind->packId;
    // This count must stay in step with addKind, since _getRandomPicFromID turns the counts into
    // array positions.
    ++packPicCounts[kind->packId - 1];
    // The key joins tag and pack id, as in "tag_3"; getGoalPic builds the same form.
    for (const std::string& tag : kind->tags) {
      tagPicMap.emplace(tag + "_" + std::to_string(kind->packId), kind);
    }
    addKind(kind);
  }
}

void PicInfoManager::readLocales(const std::string& text) {
  TableReader reader(text);
  std::string tag, measure, singular, plural;
  while (reader.readToken(tag) && tag != "End") {
    if (!reader.readToken(measure) || !reader.readToken(singular) || !reader.readToken(plural)) {
      ENGINE_LOG_WARNING("%s: the record of \"%s\" is cut short by the end of the data; dropped", kLocaleFile,
                         tag.c_str());
      return;
    }
    ENGINE_LOG_DEBUG("load %s", tag.c_str());
    // The first record of a tag wins.
    tagLocales.emplace(tag,
                       LocaleInfo(measure, spacesForUnderscores(singular), spacesForUnderscores(plural)));
  }
}

PicInfo* PicInfoManager::getPicInfo(int index) const {
  if (index < 0 || index >= static_cast<int>(m_picInfoArray.size())) {
    ENGINE_LOG_WARNING("picture table: no kind at position %d (the catalogue has %zu)", index,
                       m_picInfoArray.size());
    return nullptr;
  }
  return m_picInfoArray[index];
}

// The reference points into the map for a known tag, so it must not be kept across a reload.
const LocaleInfo& PicInfoManager::getLocaleInfo(const std::string& tag) const {
  auto it = tagLocales.find(tag);
  return it == tagLocales.end() ? LocaleInfo::NULLLocaleInfo : it->second;
}

}  // namespace Corvale
