/*
 * Stores a request's body and callback; null data gives an empty body, and a null target clears
 * the handler, so hasCallback() turns false.
 */
#include "engine/io/HttpRequest.h"

namespace engine {

void HttpRequest::setRequestData(const char* data, size_t size) {
  if (data == nullptr) size = 0;
  m_requestData.assign(data, data + size);
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseHandler handler) {
  m_target.reset(target);
  m_handler = target ? handler : nullptr;
}

}  // namespace engine
