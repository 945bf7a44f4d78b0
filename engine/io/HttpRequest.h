#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {

class HttpClient;
class HttpResponse;

// The answer handler: a member function of a Ref taking (client, response).
using HttpResponseHandler = void (Ref::*)(HttpClient*, HttpResponse*);

// Turns &Class::method into an HttpResponseHandler (Class must derive from Ref).
template <class T>
HttpResponseHandler httpResponseHandler(void (T::*method)(HttpClient*, HttpResponse*)) {
  return static_cast<HttpResponseHandler>(method);
}

// What to send and whom to answer. HttpClient::send copies the fields, so a
// change after sending reaches only a later send. Game thread only.
class HttpRequest : public Ref {
 public:
  enum class Type { Get, Post };

  static HttpRequest* create() { return createRef<HttpRequest>(); }
  bool init() { return true; }

  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }
  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }
  // Whole lines, "Name: value", sent in this order.
  void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
  const std::vector<std::string>& getHeaders() const { return m_headers; }
  // The body of a POST; any bytes.
  void setRequestData(const char* data, size_t size);
  const std::vector<char>& getRequestData() const { return m_requestData; }
  void setTag(const std::string& tag) { m_tag = tag; }
  const std::string& getTag() const { return m_tag; }

  // The target is not retained: once it is destroyed, the answer is dropped.
  template <class T>
  void setResponseCallback(T* target, void (T::*method)(HttpClient*, HttpResponse*)) {
    setResponseCallback(static_cast<Ref*>(target), httpResponseHandler(method));
  }
  void setResponseCallback(Ref* target, HttpResponseHandler handler);
  // Null once the target is gone (and when none was set).
  Ref* getTarget() const { return m_target.get(); }
  HttpResponseHandler getHandler() const { return m_handler; }
  // Whether a callback was set, even if its target is gone since.
  bool hasCallback() const { return m_handler != nullptr; }

 private:
  std::string m_url;
  Type m_type = Type::Get;
  std::vector<std::string> m_headers;
  std::vector<char> m_requestData;
  std::string m_tag;
  WeakRef<Ref> m_target;
  HttpResponseHandler m_handler = nullptr;
};

}  // namespace engine
