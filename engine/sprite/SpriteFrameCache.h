#pragma once

#include <map>
#include <string>

#include "engine/base/Signal.h"

namespace engine {

class SpriteFrame;
class Texture;

// Sprite frames by name, from frame lists (frame-list-format.md). Retains its
// frames. Game thread only. A change of the renderer's device drops every
// frame (their textures belong to the old device).
class SpriteFrameCache : public SignalReceiver {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // The picture named inside the list, relative to the list's folder.
  void addSpriteFramesWithFile(const std::string& plist);
  // The given picture instead.
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  void addSpriteFramesWithFile(const std::string& plist, Texture* texture);
  // Replaces a frame of the same name (a debug line says so).
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // Null, with one log line, for an unknown name.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  // Null, silently, for an unknown name (for callers that report it their own way).
  SpriteFrame* findSpriteFrame(const std::string& name) const;
  // The frames the list added that are still the ones under their names.
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrameByName(const std::string& name);
  // Those only the cache holds. A list that loses a frame so counts as not
  // loaded: asking for it again reads it and adds the frames missing, while
  // the frames that were kept stay the same objects.
  void removeUnusedSpriteFrames();
  // Everything; lists may be loaded again.
  void removeSpriteFrames();
  size_t getFrameCount() const { return m_frames.size(); }

 private:
  SpriteFrameCache();
  ~SpriteFrameCache() override;
  // Reads the list; the picture is `texture`, else `*textureFile`, else the one named inside.
  void load(const std::string& plist, const std::string* textureFile, Texture* texture);

  struct FrameList {
    // The frames it added (not retained: compared only).
    std::map<std::string, SpriteFrame*> frames;
    // False once a purge dropped one of them: the next load reads the list again.
    bool complete = true;
  };
  // Drops the entries of frames no longer in the cache under their names.
  void forgetDroppedFrames();

  std::map<std::string, SpriteFrame*> m_frames;
  // Full path of a list -> what it added.
  std::map<std::string, FrameList> m_framesByList;
};

}  // namespace engine
