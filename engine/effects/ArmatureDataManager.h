#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/effects/ArmatureData.h"

namespace engine {

// Armature descriptions by armature name (armature-format.md). Registration
// is not counted: a file registered again is not read again, one removal
// removes it. The data is shared with the armatures made from it, so a
// removal or a purge never harms an armature that exists. Game thread only.
class ArmatureDataManager {
 public:
  static ArmatureDataManager* getInstance();
  static void destroyInstance();

  // Registers the description's frame lists, then its armatures. A missing or
  // unreadable file logs one line naming it and registers nothing. A file
  // registered already only has its frame lists added again (nothing while
  // they are loaded), so frames a purge dropped come back.
  void addArmatureFileInfo(const std::string& description);
  // The picture and its frame list go to the sprite-frame cache first.
  void addArmatureFileInfo(const std::string& png, const std::string& plist, const std::string& description);
  // The file's armatures go at once (armatures made from them keep their data).
  void removeArmatureFileInfo(const std::string& description);
  // Every file's data.
  void purge();

  // Null when no registered file defines the name.
  ArmatureDataPtr getArmatureData(const std::string& name) const;
  bool isFileRegistered(const std::string& description) const;
  size_t getArmatureCount() const { return m_armatures.size(); }

 private:
  ArmatureDataManager() = default;

  struct File {
    std::vector<std::string> armatures;  // the names it registered
    // Its frame lists as resolved: (plist, picture or empty for the one the list names).
    std::vector<std::pair<std::string, std::string>> frameLists;
  };
  static void addFrameLists(const File& file);

  std::map<std::string, ArmatureDataPtr> m_armatures;
  // Full path of a description -> what it registered.
  std::map<std::string, File> m_files;
};

}  // namespace engine
