#include "engine/base/JsonText.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace engine {

bool parseJsonText(const char* begin, const char* end, Json::Value& root, std::string& error) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  bool ok = false;
  try {
    ok = reader->parse(begin, end, &parsed, &errors);
  } catch (const std::exception& e) {
    errors = e.what();
  }
  if (!ok) {
    error = errors.substr(0, errors.find('\n'));
    if (error.empty()) error = "not JSON";
    return false;
  }
  root = std::move(parsed);
  error.clear();
  return true;
}

}  // namespace engine
