/*
 * Fetches pictures over HTTP and hangs them on the sprites that asked. GetHttpImg records the
 * sprite and its placement in m_waiting under the request and sends it; onHttpRequestRptImg finds
 * that entry again, removes it and adds the picture or the placeholder. Each entry owns one
 * reference to its sprite, given back either by the answer or by the destructor.
 */
#include "platform/HttpGetImg.h"

#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"

namespace Corvale {
namespace {

constexpr const char* kPlaceholder = "UI/p8/single.png";
HttpGetImg* s_instance = nullptr;

}  // namespace

HttpGetImg* HttpGetImg::getInstance() {
  if (s_instance == nullptr) s_instance = new HttpGetImg();
  return s_instance;
}

void HttpGetImg::destroy() {
  HttpGetImg* instance = s_instance;
  // Cleared before the release, so a getInstance call made during the teardown cannot return the
  // dying object.
  s_instance = nullptr;
  if (instance == nullptr) return;
  // Pending requests hold this object as their callback target, so they are cancelled before it is
  // released; a late answer would otherwise call into a deleted object.
  if (!instance->m_waiting.empty()) engine::HttpClient::getInstance()->cancelAllForTarget(instance);
  instance->release();
}

HttpGetImg::~HttpGetImg() {
  for (auto& entry : m_waiting) entry.second.sprite->release();
  m_waiting.clear();
}

void HttpGetImg::GetHttpImg(engine::Sprite* sprite, const std::string& address, int id, int x, int y,
                            float scale) {
  if (sprite == nullptr) {
    ENGINE_LOG_WARNING("HttpGetImg: no sprite for picture %d; not downloaded", id);
    return;
  }
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setUrl(address);
  request->setRequestType(engine::HttpRequest::Type::Get);
  request->setTag(std::to_string(id));
  request->setResponseCallback(this, &HttpGetImg::onHttpRequestRptImg);
  // The sprite's screen may drop it while the download runs; this reference keeps the pointer in
  // m_waiting valid.
  sprite->retain();
  m_waiting[request] = Waiting{sprite, x, y, scale};
  engine::HttpClient::getInstance()->send(request);
}

void HttpGetImg::onHttpRequestRptImg(engine::HttpClient*, engine::HttpResponse* response) {
  if (response == nullptr) {
    ENGINE_LOG_INFO("====onHttpRequestRptImg=====not response");
    return;
  }
  auto it = m_waiting.find(response->getRequest());
  if (it == m_waiting.end()) return;
  const Waiting waiting = it->second;
  // Erased before any early return below, so the destructor cannot release the same sprite a
  // second time.
  m_waiting.erase(it);
  // The guard takes over from the reference released next, so the sprite lives to the end of this
  // method even if nobody else holds it.
  engine::RefGuard keep(waiting.sprite);
  waiting.sprite->release();

  const std::string& tag = response->getRequest()->getTag();
  if (!tag.empty()) ENGINE_LOG_INFO("====onHttpRequestRptImg=====%s completed", tag.c_str());
  engine::Sprite* picture = nullptr;
  if (!response->isSucceeded()) {
    ENGINE_LOG_INFO("====onHttpRequestRptImg=====response failed");
    ENGINE_LOG_INFO("====onHttpRequestRptImg=====error buffer: %s", response->getErrorText().c_str());
    picture = engine::Sprite::create(kPlaceholder);
  } else {
    const std::vector<char>& data = response->getResponseData();
    engine::Image image;
    // The decoder logs what it refuses, naming the address.
    if (!image.initWithImageData(data.data(), data.size(), response->getRequest()->getUrl())) return;
    engine::Texture* texture = engine::Texture::createWithImage(image, response->getRequest()->getUrl());
    if (texture == nullptr) return;
    picture = engine::Sprite::createWithTexture(texture);
    // The scale applies to the downloaded picture only; the placeholder keeps its own size.
    if (picture != nullptr) picture->setScale(waiting.scale);
  }
  if (picture == nullptr) return;
  picture->setPosition(engine::Point(static_cast<float>(waiting.x), static_cast<float>(waiting.y)));
  waiting.sprite->addChild(picture, 1);
}

}  // namespace Corvale
