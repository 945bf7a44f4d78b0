#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// The answer to one request, made on the game thread. Succeeded means the
// transfer completed with a 2xx status; any other status comes with its code,
// its body and the error text "HTTP status <code>". The code is 0 when no
// status line arrived.
class HttpResponse : public Ref {
 public:
  // Retains the request for the response's life.
  HttpResponse(HttpRequest* request, bool succeeded, long responseCode, std::vector<char> responseData,
               std::string errorText);
  ~HttpResponse() override;

  HttpRequest* getRequest() const { return m_request; }
  bool isSucceeded() const { return m_succeeded; }
  long getResponseCode() const { return m_responseCode; }
  const std::vector<char>& getResponseData() const { return m_responseData; }
  const std::string& getErrorText() const { return m_errorText; }

 private:
  HttpRequest* m_request;
  bool m_succeeded;
  long m_responseCode;
  std::vector<char> m_responseData;
  std::string m_errorText;
};

}  // namespace engine
