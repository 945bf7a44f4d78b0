/*
 * Keeps two maps in step: parsed armature data by armature name, and one record per description
 * file, by full path, of the names and frame lists that file brought. Registering a new file
 * parses it, resolves its frame lists, loads them through the sprite-frame cache and then
 * publishes the armatures. Removal walks the file's record to find which names to drop, so a
 * change to one map must be matched in the other.
 */
#include "engine/effects/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/effects/ArmatureDescription.h"
#include "engine/io/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {
namespace {

ArmatureDataManager* s_instance = nullptr;

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path named inside a description: beside the description, else as given.
std::string resolveBeside(const std::string& description, const std::string& name) {
  // For the description "ui/hero.json" and the name "hero.plist" this tries "ui/hero.plist". A
  // description without a slash has an empty folder, so the name is tried as it stands.
  std::string beside = folderOf(description) + name;
  if (!FileUtils::isAbsolutePath(name) && FileUtils::getInstance()->isFileExist(beside)) return beside;
  return name;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
  if (s_instance == nullptr) s_instance = new ArmatureDataManager();
  return s_instance;
}

void ArmatureDataManager::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& png, const std::string& plist,
                                              const std::string& description) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, png);
  addArmatureFileInfo(description);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& description) {
  FileUtils* files = FileUtils::getInstance();
  // The full path is the key, so two spellings that resolve to the same file share one record.
  std::string key = files->fullPathForFilename(description);
  auto known = m_files.find(key);
  if (known != m_files.end()) {
    addFrameLists(known->second);
    return;
  }
  // Checked first: the file reader would log a line of its own.
  FileData data = files->isFileExist(description) ? files->getFileData(description) : FileData::missing();
  if (data.isMissing()) {
    ENGINE_LOG_ERROR("armature description '%s' is missing; nothing registered", description.c_str());
    return;
  }
  ArmatureDescription parsed;
  if (!parseArmatureDescription(data.toString(), description, parsed)) return;
  // The record is made only after a successful parse, so a file that was missing or unreadable can
  // still be registered by a later call.
  File& file = m_files[key];
  for (const auto& list : parsed.frameLists) {
    // The resolved paths are stored, so registering the file again can reload its frames without
    // the description's text.
    file.frameLists.emplace_back(
        resolveBeside(description, list.first),
        list.second.empty() ? std::string() : resolveBeside(description, list.second));
  }
  // Frames go in before armatures because a bone looks up its sprite frames once, in its
  // constructor.
  addFrameLists(file);
  for (const ArmatureDataPtr& armature : parsed.armatures) {
    if (m_armatures.count(armature->name))
      ENGINE_LOG_DEBUG("armature '%s' of '%s' replaces the one registered before", armature->name.c_str(),
                       description.c_str());
    m_armatures[armature->name] = armature;
    file.armatures.push_back(armature->name);
  }
}

void ArmatureDataManager::addFrameLists(const File& file) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const auto& list : file.frameLists) {
    if (list.second.empty()) {
      frames->addSpriteFramesWithFile(list.first);
    } else {
      frames->addSpriteFramesWithFile(list.first, list.second);
    }
  }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& description) {
  auto file = m_files.find(FileUtils::getInstance()->fullPathForFilename(description));
  if (file == m_files.end()) return;
  for (const std::string& name : file->second.armatures) {
    // A name the file defines twice is listed twice; the second pass finds it gone and moves on.
    auto it = m_armatures.find(name);
    // Only the data this file put there (a later file may have replaced it).
    if (it != m_armatures.end() &&
        FileUtils::getInstance()->fullPathForFilename(it->second->file) == file->first)
      m_armatures.erase(it);
  }
  // Erased last, because the loop still reads the names and the path from this record.
  m_files.erase(file);
}

void ArmatureDataManager::purge() {
  m_armatures.clear();
  m_files.clear();
}

ArmatureDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = m_armatures.find(name);
  return it == m_armatures.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isFileRegistered(const std::string& description) const {
  return m_files.count(FileUtils::getInstance()->fullPathForFilename(description)) > 0;
}

}  // namespace engine
