/*
 * Reads XML frame lists into sprite frames and keeps them by name in one shared cache. Loading
 * resolves the list's path, parses the file, finds the texture, then creates and retains a frame
 * for each entry with a valid rectangle. Beside the frames, a record per list notes which objects
 * it added, so that removing a list spares names since taken over by others, and a purge can mark
 * a list for reading again. The two maps have to be kept in step: only the name map owns the
 * frames.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/RefMap.h"
#include "engine/base/XmlText.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {
namespace {

SpriteFrameCache* s_instance = nullptr;

// A property-list dictionary: each <key> with the element that follows it.
std::map<std::string, const TiXmlElement*> readDict(const TiXmlElement* dict) {
  // The values point into the parsed document, so the map must not outlive it.
  std::map<std::string, const TiXmlElement*> entries;
  if (dict == nullptr || dict->ValueStr() != "dict") return entries;
  for (const TiXmlElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
    // The value is whatever element comes next, of any type; readers check the type themselves. A
    // key that appears twice keeps its last value.
    const TiXmlElement* value = key->NextSiblingElement();
    if (value != nullptr && key->GetText() != nullptr) entries[key->GetText()] = value;
  }
  return entries;
}

// Writes to out only on success. The loader relies on this: its optional fields keep their
// defaults when the key is missing or its text is no integer.
bool readInteger(const std::map<std::string, const TiXmlElement*>& dict, const char* key, int& out) {
  auto it = dict.find(key);
  if (it == dict.end() || it->second->ValueStr() != "integer" || it->second->GetText() == nullptr)
    return false;
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it, so an old error would otherwise
  // look like a failure here.
  errno = 0;
  const long value = std::strtol(it->second->GetText(), &end, 10);
  // The whole text must be a number: "12px" stops at 'p' and is refused. The INT_MIN and INT_MAX
  // tests matter where long is wider than int.
  if (end == it->second->GetText() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
    return false;
  out = int(value);
  return true;
}

// Keeps the slash, so a file name can be appended directly: "ui/icons.plist" gives "ui/", and
// "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (s_instance == nullptr) s_instance = new SpriteFrameCache();
  return s_instance;
}

// Releases the frames through the destructor. A later getInstance() builds a new, empty cache, so
// a pointer to the old one must not be kept.
void SpriteFrameCache::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

SpriteFrameCache::SpriteFrameCache() {
  Renderer::deviceChanged().connect(this, &SpriteFrameCache::removeSpriteFrames);
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { load(plist, nullptr, nullptr); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  load(plist, &textureFile, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
  if (texture == nullptr) {
    ENGINE_LOG_ERROR("SpriteFrameCache: no texture for frame list '%s'", plist.c_str());
    return;
  }
  load(plist, nullptr, texture);
}

void SpriteFrameCache::load(const std::string& plist, const std::string* textureFile, Texture* texture) {
  // Loading and removing both use the resolved path as the key, so they must go on resolving it
  // the same way.
  std::string listKey = FileUtils::getInstance()->fullPathForFilename(plist);
  auto known = m_framesByList.find(listKey);
  if (known != m_framesByList.end() && known->second.complete) return;  // loaded already
  // Read again after a purge: only the names the cache lacks are added, so a
  // frame kept meanwhile (or a newer one of another list) stays.
  const bool refill = known != m_framesByList.end();
  FileData data = FileUtils::getInstance()->getFileData(plist);
  if (data.isMissing()) {
    ENGINE_LOG_ERROR("SpriteFrameCache: no frame list '%s'", plist.c_str());
    return;
  }
  // Must stay alive to the end of the function, as the dictionaries read below point into it.
  TiXmlDocument doc;
  if (!parseXmlText(data.toString(), doc)) {
    ENGINE_LOG_ERROR("SpriteFrameCache: frame list '%s' is not XML (%s, row %d)", plist.c_str(),
                     doc.ErrorDesc(), doc.ErrorRow());
    return;
  }
  const TiXmlElement* root = doc.RootElement();
  auto top = readDict(root ? root->FirstChildElement("dict") : nullptr);
  auto frames = top.find("frames");
  if (frames == top.end()) {
    ENGINE_LOG_ERROR("SpriteFrameCache: frame list '%s' has no frames", plist.c_str());
    return;
  }
  if (texture == nullptr) {
    std::string file = textureFile ? *textureFile : std::string();
    if (textureFile == nullptr) {
      auto picture = top.find("picture");
      auto pictureDict = readDict(picture == top.end() ? nullptr : picture->second);
      auto name = pictureDict.find("file");
      if (name == pictureDict.end() || name->second->GetText() == nullptr) {
        ENGINE_LOG_ERROR("SpriteFrameCache: frame list '%s' names no picture", plist.c_str());
        return;
      }
      // The list "ui/icons.plist" naming "icons.png" asks for "ui/icons.png". A picture file
      // passed by the caller is used as it stands, without the folder.
      file = folderOf(plist) + name->second->GetText();
    }
    texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
      ENGINE_LOG_ERROR("SpriteFrameCache: frame list '%s': picture '%s' does not load; no frames added",
                       plist.c_str(), file.c_str());
      return;
    }
  }
  // The record is made only after the file, the XML and the picture have all been found good.
  // Every early return above leaves the maps untouched, so a failed load can be tried again. On a
  // refill this is the existing record, with the frames that survived.
  FrameList& added = m_framesByList[listKey];
  // Stays true even if entries below are skipped for a bad rectangle: asking again does not read
  // the list again for them.
  added.complete = true;
  for (const auto& entry : readDict(frames->second)) {
    // On a first load a name already in the cache is replaced instead.
    if (refill && m_frames.count(entry.first)) continue;
    auto fields = readDict(entry.second);
    int x, y, w, h;
    // The rectangle must lie wholly inside the texture. The sums are made in 64 bits because x and
    // w may each be near INT_MAX, where an int sum would overflow and could pass the test. For a
    // texture 256 wide, x = 200 with w = 56 fits, and w = 57 does not.
    if (!readInteger(fields, "x", x) || !readInteger(fields, "y", y) || !readInteger(fields, "width", w) ||
        !readInteger(fields, "height", h) || w <= 0 || h <= 0 || x < 0 || y < 0 ||
        std::int64_t{x} + w > texture->getPixelsWide() || std::int64_t{y} + h > texture->getPixelsHigh()) {
      ENGINE_LOG_ERROR("SpriteFrameCache: frame list '%s': frame '%s' has no valid rectangle; skipped",
                       plist.c_str(), entry.first.c_str());
      continue;
    }
    // Defaults for a list without trimming data: no offset, and a source size equal to the
    // rectangle. The results of the four reads are ignored on purpose.
    int offsetX = 0, offsetY = 0, sourceW = w, sourceH = h;
    readInteger(fields, "offsetX", offsetX);
    readInteger(fields, "offsetY", offsetY);
    readInteger(fields, "sourceWidth", sourceW);
    readInteger(fields, "sourceHeight", sourceH);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(float(x), float(y), float(w), float(h)),
                                                        Point(float(offsetX), float(offsetY)),
                                                        Size(float(sourceW), float(sourceH)));
    // The cache's map retains the frame here; the list's record below stores the bare pointer.
    addSpriteFrame(frame, entry.first);
    added.frames[entry.first] = frame;
  }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame == nullptr) return;
  if (retainInto(m_frames, name, frame))
    ENGINE_LOG_DEBUG("SpriteFrameCache: frame '%s' replaced by a newer one", name.c_str());
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) {
    ENGINE_LOG_ERROR("SpriteFrameCache: no frame '%s'", name.c_str());
    return nullptr;
  }
  return it->second;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto list = m_framesByList.find(FileUtils::getInstance()->fullPathForFilename(plist));
  if (list == m_framesByList.end()) return;
  for (const auto& entry : list->second.frames) {
    auto it = m_frames.find(entry.first);
    // The same name is not enough: if another list has since put its own frame there, the pointers
    // differ and that frame stays.
    if (it != m_frames.end() && it->second == entry.second) removeSpriteFrameByName(entry.first);
  }
  m_framesByList.erase(list);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) return;
  it->second->release();
  m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A purge only removes entries, so an unchanged size means that nothing was dropped and the
  // records still match.
  size_t before = m_frames.size();
  releaseUnused(m_frames);
  if (m_frames.size() != before) forgetDroppedFrames();
}

// Suppose a list added "a" and "b", another list replaced "b", and a purge then dropped "a". Both
// entries leave the first list's record, but only "a" marks it incomplete. Removing the entries
// also matters because the pointers are not retained: a new frame could be given the address of a
// freed one and pass for it.
void SpriteFrameCache::forgetDroppedFrames() {
  for (auto& list : m_framesByList) {
    std::map<std::string, SpriteFrame*>& added = list.second.frames;
    for (auto it = added.begin(); it != added.end();) {
      auto current = m_frames.find(it->first);
      if (current != m_frames.end() && current->second == it->second) {
        ++it;
        continue;
      }
      // A name another list took over is not missing: the reload leaves it alone.
      if (current == m_frames.end()) list.second.complete = false;
      it = added.erase(it);
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  releaseAll(m_frames);
  // Without this the records would still say complete, and loading a list again would return at
  // once with no frames.
  m_framesByList.clear();
}

}  // namespace engine
