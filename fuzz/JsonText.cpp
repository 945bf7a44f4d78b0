// The engine's one JSON parser, over any text; what it accepts must write out
// and parse again.
#include "engine/base/JsonText.h"

#include <json/json.h>

#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* begin = reinterpret_cast<const char*>(data);
  Json::Value root;
  std::string error;
  if (!engine::parseJsonText(begin, begin + size, root, error)) return 0;
  Json::StreamWriterBuilder builder;
  const std::string written = Json::writeString(builder, root);
  Json::Value again;
  if (!engine::parseJsonText(written, again, error)) __builtin_trap();
  return 0;
}
