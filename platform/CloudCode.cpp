/*
 * Prepares and sends cloud function calls and unpacks their JSON replies. A caller gets the
 * address from cloudFunctionAddress, can quote texts for the body with appendJsonString, passes
 * both to callCloudCode, and hands the reply bytes to one of the two readers. Host, id and key are
 * read from the settings at each call, so a change applies from the next one.
 */
#include "platform/CloudCode.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"
#include "framework/GameSettings.h"

namespace Corvale {
namespace {

constexpr const char* kNotConfigured = "backend not configured";
bool s_noticeLogged = false;

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string cloudFunctionAddress(const std::string& name) {
  const std::string host = GameSettings::getSetting(GameSettings::kBackendHost);
  if (host.empty()) return std::string();
  std::string base = startsWith(host, "http://") || startsWith(host, "https://") ? host : "https://" + host;
  // The path below begins with a slash, so one at the end of the base would be doubled.
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/1/functions/" + name;
}

std::vector<std::string> cloudCodeHeaders() {
  return {"Content-Type: application/json; charset=utf-8",
          "X-AVOSCloud-Application-Id: " + GameSettings::getSetting(GameSettings::kBackendAppId),
          "X-AVOSCloud-Application-Key: " + GameSettings::getSetting(GameSettings::kBackendAppKey),
          "X-AVOSCloud-Application-Production: 0"};
}

engine::HttpRequest* callCloudCode(engine::Ref* target, engine::HttpResponseHandler callback,
                                   const std::string& address, const std::string& body) {
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setUrl(address);
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setResponseCallback(target, callback);
  request->setRequestData(body.data(), body.size());
  request->setHeaders(cloudCodeHeaders());
  request->setTag("POST test1");
  engine::HttpClient* client = engine::HttpClient::getInstance();
  // The setting decides, not the address passed in. The request is complete by now, callback
  // included, so the client can answer it even though it is not sent.
  if (GameSettings::getSetting(GameSettings::kBackendHost).empty()) {
    if (!s_noticeLogged) {
      s_noticeLogged = true;
      ENGINE_LOG_WARNING("cloud functions: %s (the setting %s is empty); online features are off",
                         kNotConfigured, GameSettings::kBackendHost);
    }
    client->answerUnsent(request, kNotConfigured);
  } else {
    client->send(request);
  }
  return request;
}

void resetBackendNotice() { s_noticeLogged = false; }

bool readCloudResult(const char* data, size_t size, Json::Value& result, std::string& problem) {
  Json::Value root;
  std::string error;
  // Tested before parsing, so that the reason names the empty reply and not a syntax error.
  if (size == 0) {
    problem = "an empty reply";
    return false;
  }
  if (!engine::parseJsonText(data, data + size, root, error)) {
    problem = "not JSON: " + error;
    return false;
  }
  if (!root.isObject()) {
    problem = "not a JSON object";
    return false;
  }
  // The const access matters: on a non-const value the lookup would insert a missing member. Here
  // a missing "result" reads as null, so one test covers both cases.
  const Json::Value& found = static_cast<const Json::Value&>(root)["result"];
  if (found.isNull()) {
    problem = "no \"result\"";
    return false;
  }
  // Copied, because the found value belongs to root, which ends with this function.
  result = found;
  return true;
}

bool readCloudResultTexts(const char* data, size_t size, size_t limit, std::vector<std::string>& texts,
                          std::string& problem) {
  Json::Value result;
  if (!readCloudResult(data, size, result, problem)) return false;
  if (!result.isArray()) {
    problem = "\"result\" is not an array";
    return false;
  }
  const Json::ArrayIndex count =
      std::min<Json::ArrayIndex>(result.size(), static_cast<Json::ArrayIndex>(limit));
  // Filled apart and swapped in at the end, so the caller's list changes only on success.
  std::vector<std::string> read;
  read.reserve(count);
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    const Json::Value& element = result[i];
    // An element that is not a text keeps its place, so later positions do not shift: ["a", 5,
    // "b"] with a limit of 2 gives "a" and "".
    read.push_back(element.isString() ? element.asString() : std::string());
  }
  texts.swap(read);
  return true;
}

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += engine::formatString("\\u%04x", byte);
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace Corvale
