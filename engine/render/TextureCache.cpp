/*
 * Loads pictures into textures once per key, at once or through one worker thread. An asynchronous
 * request records a waiter in m_asyncLoads and queues a WorkItem; workerLoop reads and decodes it,
 * then posts the image to the game thread, where finishAsync makes the texture and calls the
 * waiters. The mutex guards only m_work and m_stopping; the maps, the failed set and the
 * placeholder belong to the game thread, so the worker must not touch them.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/RefMap.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

TextureCache* s_instance = nullptr;

constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderCell = 8;

Image placeholderImage() {
  std::vector<uint8_t> pixels;
  pixels.reserve(kPlaceholderSide * kPlaceholderSide * 4);
  for (int y = 0; y < kPlaceholderSide; ++y) {
    for (int x = 0; x < kPlaceholderSide; ++x) {
      // Cells alternate by the parity of column plus row: pixel (8, 0) gives 1 + 0, black; pixel
      // (8, 8) gives 1 + 1, magenta.
      bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
      pixels.insert(pixels.end(), {uint8_t(magenta ? 255 : 0), 0, uint8_t(magenta ? 255 : 0), 255});
    }
  }
  Image image;
  image.initWithRawData(std::move(pixels), kPlaceholderSide, kPlaceholderSide, true);
  return image;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  if (s_instance == nullptr) s_instance = new TextureCache();
  return s_instance;
}

void TextureCache::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

TextureCache::TextureCache() { Renderer::deviceChanged().connect(this, &TextureCache::dropDeviceTextures); }

// The placeholder is not in m_textures, so it is released apart; the next getPlaceholderTexture
// makes it anew.
void TextureCache::dropDeviceTextures() {
  removeAllTextures();
  if (m_placeholder) m_placeholder->release();
  m_placeholder = nullptr;
}

TextureCache::~TextureCache() {
  {
    // The flag is set under the lock so the worker cannot miss it between testing its condition
    // and going to sleep. The block ends before the join, because the worker needs the mutex to
    // see the flag.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_work.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  dropDeviceTextures();
}

// The key must be absent, which callers check first: the assignment would overwrite an older
// pointer without releasing it.
Texture* TextureCache::makeTexture(const Image& image, const std::string& key, const std::string& name,
                                   PixelFormat format) {
  Texture* texture = new Texture();
  if (!texture->initWithImage(image, name, format)) {
    texture->release();
    return nullptr;
  }
  m_textures[key] = texture;  // the cache keeps the first reference
  return texture;
}

Texture* TextureCache::addImage(const std::string& path) {
  if (path.empty()) {
    ENGINE_LOG_ERROR("TextureCache::addImage: empty path");
    return nullptr;
  }
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(path);
  if (Texture* t = textureForKey(fullPath)) return t;
  if (m_failed.count(fullPath)) return nullptr;
  // Each early return below leaves the path marked, so a bad file is read once and not at every
  // ask.
  m_failed.insert(fullPath);  // taken back below on success
  // A miss is logged by the read, a bad picture by the decoder: one line a path.
  FileData data = files->getFileData(path);
  Image image;
  if (data.isMissing() || !image.initWithImageData(data.bytes(), data.size(), path)) return nullptr;
  Texture* texture = makeTexture(image, fullPath, path, Texture::getDefaultAlphaPixelFormat());
  if (texture) m_failed.erase(fullPath);
  return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
  if (Texture* t = textureForKey(key)) return t;
  if (image.empty()) {
    ENGINE_LOG_ERROR("TextureCache::addImage: empty picture for key '%s'", key.c_str());
    return nullptr;
  }
  return makeTexture(image, key, key, Texture::getDefaultAlphaPixelFormat());
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  // The exact key goes first, which serves callers' own keys and full paths; only then is the key
  // resolved as a file path.
  if (it == m_textures.end()) it = m_textures.find(FileUtils::getInstance()->fullPathForFilename(key));
  return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
  if (texture == nullptr) return;
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second == texture) {
      m_textures.erase(it);
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) { removeTexture(textureForKey(key)); }

void TextureCache::removeUnusedTextures() { releaseUnused(m_textures); }

void TextureCache::removeAllTextures() {
  releaseAll(m_textures);
  m_failed.clear();
}

Texture* TextureCache::getPlaceholderTexture() {
  if (m_placeholder == nullptr) {
    m_placeholder = new Texture();
    m_placeholder->initWithImage(placeholderImage(), "(placeholder)", PixelFormat::RGBA8888);
  }
  return m_placeholder;
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, AsyncCallback callback) {
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
  // hadTarget tells a request made without a target, which is still answered, from one whose
  // target has died, which is not.
  AsyncWaiter waiter{WeakRef<Ref>(target), target != nullptr, std::move(callback)};
  std::shared_ptr<GameThreadQueue> queue = Director::getInstance()->getGameThreadQueueHandle();
  // An entry means an answer is already on its way, so this request only joins it and shares the
  // first request's format.
  auto found = m_asyncLoads.find(fullPath);
  if (found != m_asyncLoads.end()) {
    found->second.waiters.push_back(std::move(waiter));
    return;
  }
  AsyncLoad& load = m_asyncLoads[fullPath];
  load.fullPath = fullPath;
  load.name = path;
  load.format = Texture::getDefaultAlphaPixelFormat();
  load.waiters.push_back(std::move(waiter));
  if (textureForKey(fullPath) != nullptr || m_failed.count(fullPath)) {
    // Known already: answer at the next frame, like a load would.
    queue->post([fullPath] {
      if (s_instance) s_instance->finishAsync(fullPath, nullptr, true);
    });
    return;
  }
  queueLoad(fullPath, path, std::move(queue));
}

void TextureCache::queueLoad(const std::string& fullPath, const std::string& name,
                             std::shared_ptr<GameThreadQueue> queue) {
  startWorker();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_work.push_back(WorkItem{fullPath, name, std::move(queue)});
  }
  m_wake.notify_one();
}

void TextureCache::startWorker() {
  if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
  for (;;) {
    WorkItem item;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_work.empty(); });
      if (m_stopping) return;
      item = std::move(m_work.front());
      m_work.pop_front();
    }
    auto image = std::make_shared<Image>();
    FileData data = FileUtils::getInstance()->getFileData(item.name);
    if (data.isMissing() || !image->initWithImageData(data.bytes(), data.size(), item.name)) image.reset();
    // Posting under the lock, after testing the flag, means nothing is posted once the destructor
    // has set it.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    std::string fullPath = item.fullPath;
    item.queue->post([fullPath, image] {
      if (s_instance) s_instance->finishAsync(fullPath, image, false);
    });
  }
}

void TextureCache::finishAsync(const std::string& fullPath, const std::shared_ptr<Image>& image, bool known) {
  auto found = m_asyncLoads.find(fullPath);
  // A result can outlive the cache that asked for it and reach a new instance; without an entry
  // for the path it is ignored.
  if (found == m_asyncLoads.end()) return;
  if (known && textureForKey(fullPath) == nullptr && !m_failed.count(fullPath)) {
    // Known at the request but dropped since (a purge, a device change): the
    // waiters get a real load rather than a failure nobody had.
    queueLoad(fullPath, found->second.name, Director::getInstance()->getGameThreadQueueHandle());
    return;
  }
  // Moved out and erased before the callbacks run, so a callback may request the same path again
  // without changing the list being walked.
  AsyncLoad load = std::move(found->second);
  m_asyncLoads.erase(found);
  // A texture made under this path while the worker decoded wins, and the decoded image is
  // dropped.
  Texture* texture = textureForKey(fullPath);
  if (texture == nullptr && image) {
    texture = makeTexture(*image, fullPath, load.name, load.format);
  } else if (texture == nullptr && !m_failed.count(fullPath)) {
    ENGINE_LOG_ERROR("TextureCache: asynchronous load of '%s' failed", load.name.c_str());
    m_failed.insert(fullPath);
  }
  // A callback may remove the texture from the cache; the guard keeps it alive for the waiters
  // after it.
  RefGuard keep(texture);
  for (AsyncWaiter& waiter : load.waiters) {
    if (waiter.hadTarget && !waiter.target) continue;
    if (waiter.callback) waiter.callback(texture);
  }
}

}  // namespace engine
