#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Sprite;
}  // namespace engine

namespace Corvale {

// Downloads friends' pictures by HTTP GET and adds each, as a child at z 1,
// to the sprite that asked for it. Only a target of answers; never shown.
// Each request keeps its own sprite (retained until its answer has been
// applied or the downloader is destroyed), position and scale.
class HttpGetImg : public engine::Ref {
 public:
  static HttpGetImg* getInstance();
  // Cancels every pending download, releases the waiting sprites and deletes
  // the downloader; screens that show pictures call it when they close.
  static void destroy();

  // Downloads `address` (tagged with `id` in decimal) and decorates `sprite`
  // with it at (x, y) and `scale`; a failed download shows "UI/p8/single.png"
  // there, undecodable data nothing.
  void GetHttpImg(engine::Sprite* sprite, const std::string& address, int id, int x, int y, float scale);

  // Downloads still waiting for their answer.
  size_t waitingCount() const { return m_waiting.size(); }

  ~HttpGetImg() override;

 private:
  struct Waiting {
    engine::Sprite* sprite;
    int x;
    int y;
    float scale;
  };

  HttpGetImg() = default;
  void onHttpRequestRptImg(engine::HttpClient* client, engine::HttpResponse* response);

  // By request; the request itself is held by the HTTP client until answered.
  std::map<engine::HttpRequest*, Waiting> m_waiting;
};

}  // namespace Corvale
