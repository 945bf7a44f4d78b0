#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/io/HttpRequest.h"

namespace Corvale {

// The backend's cloud functions: each is a POST of a JSON body to
// "<base>/1/functions/<name>", answered with JSON. The base is the setting
// backendHost ("https://" put before it unless it names its own scheme); the
// application id and key are settings too and are never logged.

// The address of a cloud function; "" when no backend host is set.
std::string cloudFunctionAddress(const std::string& name);
// The four header lines of every cloud-function call, in order.
std::vector<std::string> cloudCodeHeaders();

// POSTs `body` to `address` with the four header lines and the tag "POST
// test1"; `callback` gets the answer on the game thread, never after `target`
// is destroyed. With no backend host set nothing is sent: the callback gets
// a failure at the next frame ("backend not configured" is logged once per
// run). Returns the request (autoreleased; the client holds it until it is
// answered), so the caller can cancel it.
engine::HttpRequest* callCloudCode(engine::Ref* target, engine::HttpResponseHandler callback,
                                   const std::string& address, const std::string& body);
template <class T>
engine::HttpRequest* callCloudCode(T* target, void (T::*callback)(engine::HttpClient*, engine::HttpResponse*),
                                   const std::string& address, const std::string& body) {
  return callCloudCode(static_cast<engine::Ref*>(target), engine::httpResponseHandler(callback), address,
                       body);
}

// Test seam: the next unconfigured call logs its line again.
void resetBackendNotice();

// Reads a cloud function's reply: a JSON object (comments allowed) whose
// "result" member is the answer. False, with the reason in `problem`, for
// bytes that are not JSON, a reply that is not an object, and a "result" that
// is missing or null.
bool readCloudResult(const char* data, size_t size, Json::Value& result, std::string& problem);
// A reply whose "result" is an array of texts: the first `limit` elements,
// those that are not texts as "". False, with the reason, as above and for a
// "result" that is not an array; `texts` is then untouched.
bool readCloudResultTexts(const char* data, size_t size, size_t limit, std::vector<std::string>& texts,
                          std::string& problem);

// A text as a JSON string with its quotes: quote and backslash escaped,
// control characters below 0x20 as "\u00XX"; other bytes as they are.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace Corvale
