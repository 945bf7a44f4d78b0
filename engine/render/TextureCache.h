#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/base/WeakRef.h"
#include "engine/render/PixelFormat.h"

namespace engine {

class GameThreadQueue;
class Image;
class Texture;

// Textures by key: a picture file's full path (FileUtils::fullPathForFilename),
// or a caller's key for pictures that are not files (downloads). The cache
// retains what it holds. Game thread only, except for its own worker.
//
// Destroy it before the director: its destruction joins the loader, and
// results still queued then find no cache. A load in flight holds a handle to
// the director's game-thread queue, so it never posts into a freed one
// whatever the order. A change of the renderer's device drops every
// texture (they belong to the old device); loads in flight upload on the new.
class TextureCache : public SignalReceiver {
 public:
  static TextureCache* getInstance();
  // Joins the loader, drops every texture; results still queued are ignored.
  static void destroyInstance();

  // The file's texture, made in the current default pixel format on the first
  // ask. Null for a missing or undecodable file, with one log line per path
  // (later asks stay quiet until removeAllTextures).
  Texture* addImage(const std::string& path);
  // A decoded picture under the caller's key; an existing texture of that key
  // is kept and returned. Null (logged) for an empty image.
  Texture* addImage(const Image& image, const std::string& key);

  // Reads and decodes on a worker thread; uploads and calls back on the game
  // thread at the start of a later frame. Requests for one path share one
  // load. The callback gets null when the picture does not load; a target
  // destroyed meanwhile gets no call. The texture's format is the default
  // when the request is made.
  using AsyncCallback = std::function<void(Texture*)>;
  void addImageAsync(const std::string& path, Ref* target, AsyncCallback callback);
  template <class T>
  void addImageAsync(const std::string& path, T* target, void (T::*selector)(Texture*)) {
    addImageAsync(path, target, [target, selector](Texture* t) { (target->*selector)(t); });
  }

  // By full path, by the path as given, or by a caller's key; null if absent.
  Texture* textureForKey(const std::string& key) const;
  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& key);
  // Those only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return m_textures.size(); }

  // The engine's stand-in for a picture that will not load: a 32 x 32
  // magenta and black check, made once and kept out of the keyed textures.
  Texture* getPlaceholderTexture();

 private:
  struct AsyncWaiter {
    WeakRef<Ref> target;
    bool hadTarget = false;
    AsyncCallback callback;
  };
  struct AsyncLoad {
    std::string fullPath;
    std::string name;
    PixelFormat format;
    std::vector<AsyncWaiter> waiters;
  };
  struct WorkItem {
    std::string fullPath;
    std::string name;
    std::shared_ptr<GameThreadQueue> queue;
  };

  TextureCache();
  ~TextureCache() override;
  void dropDeviceTextures();
  void startWorker();
  void workerLoop();
  void queueLoad(const std::string& fullPath, const std::string& name,
                 std::shared_ptr<GameThreadQueue> queue);
  // `known`: answers a request for a path known at the time (loaded or failed).
  void finishAsync(const std::string& fullPath, const std::shared_ptr<Image>& image, bool known);
  Texture* makeTexture(const Image& image, const std::string& key, const std::string& name,
                       PixelFormat format);

  std::map<std::string, Texture*> m_textures;
  std::set<std::string> m_failed;
  Texture* m_placeholder = nullptr;
  std::map<std::string, AsyncLoad> m_asyncLoads;

  std::thread m_worker;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<WorkItem> m_work;
  bool m_stopping = false;
};

}  // namespace engine
