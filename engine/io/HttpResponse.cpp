/*
 * Holds a reference to the request from construction to destruction, so whoever keeps the response
 * can still read its request; body and error text are moved in.
 */
#include "engine/io/HttpResponse.h"

#include "engine/io/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, long responseCode,
                           std::vector<char> responseData, std::string errorText)
    : m_request(request),
      m_succeeded(succeeded),
      m_responseCode(responseCode),
      m_responseData(std::move(responseData)),
      m_errorText(std::move(errorText)) {
  if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
  if (m_request) m_request->release();
}

}  // namespace engine
