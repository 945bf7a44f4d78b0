/*
 * Turns property-list XML text into particle settings, overwriting only the fields whose keys hold
 * usable values. The parse first finds the top dictionary and indexes its keys, then checks the
 * format tag, and only then writes to the caller's config. From there each field goes through a
 * typed getter that leaves its target alone when the key is absent or bad, so what the config held
 * before the call serves as the default. A false return therefore means that the config was not
 * touched.
 */
#include "engine/effects/ParticleConfig.h"

#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/XmlText.h"

namespace engine {
namespace {

using Dict = std::map<std::string, const TiXmlElement*>;

// Reads one property list's top dictionary; every bad value is logged with the file and key.
class PlistReader {
 public:
  // Indexes the dictionary by key text and keeps bare pointers to the value elements, so the XML
  // document must outlive the reader.
  PlistReader(const TiXmlElement* dict, const std::string& file) : m_file(file) {
    for (const TiXmlElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
      // The value is whatever element follows the key. If that is another key, its element name
      // fits none of the getters and the entry is reported as bad when read. A repeated key keeps
      // its last value.
      const TiXmlElement* value = key->NextSiblingElement();
      if (value != nullptr && key->GetText() != nullptr) m_dict[key->GetText()] = value;
    }
  }

  // Only logs, at debug level, so a misspelt key shows up there while its field keeps the default.
  // A key newly read in parse() must also join the list passed here.
  void warnUnknown(const std::vector<std::string>& known) const {
    for (const auto& entry : m_dict) {
      bool found = false;
      for (const std::string& k : known) found = found || k == entry.first;
      if (!found)
        ENGINE_LOG_DEBUG("particle file '%s': unknown key '%s' ignored", m_file.c_str(), entry.first.c_str());
    }
  }

  bool has(const std::string& key) const { return m_dict.count(key) > 0; }

  // Changes `out` only when the whole text is a number of at least `low`. With low 0, a value of
  // -3 is logged and the old value stays; it is not clamped to 0.
  void number(const std::string& key, float& out, float low = -1e9f) const {
    auto it = m_dict.find(key);
    if (it == m_dict.end()) return;
    float value;
    // A NaN fails this comparison too, so it ends up as a bad value.
    if (readNumber(it->second, value) && value >= low) {
      out = value;
    } else {
      bad(key, it->second);
    }
  }

  void boolean(const std::string& key, bool& out) const {
    auto it = m_dict.find(key);
    if (it == m_dict.end()) return;
    // Property lists write booleans as empty elements, so the element's name is the value and its
    // text is not looked at.
    if (it->second->ValueStr() == "true" || it->second->ValueStr() == "false") {
      out = it->second->ValueStr() == "true";
    } else {
      bad(key, it->second);
    }
  }

  bool string(const std::string& key, std::string& out) const {
    auto it = m_dict.find(key);
    if (it == m_dict.end()) return false;
    if (it->second->ValueStr() == "string") {
      // An empty string element has null text; it counts as present and gives "", unlike an absent
      // key, which leaves `out` alone.
      out = it->second->GetText() ? it->second->GetText() : "";
      return true;
    }
    bad(key, it->second);
    return false;
  }

  // An <array> of `count` numbers.
  bool numbers(const std::string& key, float* out, int count) const {
    auto it = m_dict.find(key);
    if (it == m_dict.end()) return false;
    std::vector<float> values;
    bool ok = it->second->ValueStr() == "array";
    for (const TiXmlElement* e = it->second->FirstChildElement(); ok && e; e = e->NextSiblingElement()) {
      float v;
      ok = readNumber(e, v);
      values.push_back(v);
    }
    // All or nothing: a single bad element, or three numbers where four are wanted, rejects the
    // array before `out` is written.
    if (!ok || int(values.size()) != count) {
      bad(key, it->second);
      return false;
    }
    for (int i = 0; i < count; ++i) out[i] = values[size_t(i)];
    return true;
  }

  void point(const std::string& key, Point& out) const {
    float v[2];
    if (numbers(key, v, 2)) out = Point(v[0], v[1]);
  }
  void color(const std::string& key, Color4F& out) const {
    float v[4];
    if (numbers(key, v, 4)) out = Color4F(v[0], v[1], v[2], v[3]);
  }

  // Logs only; the default stays because the getters call this instead of assigning.
  void bad(const std::string& key, const TiXmlElement* value) const {
    ENGINE_LOG_WARNING("particle file '%s': key '%s' has a bad value <%s>%s; using the default",
                       m_file.c_str(), key.c_str(), value->Value(), value->GetText() ? value->GetText() : "");
  }

 private:
  static bool readNumber(const TiXmlElement* e, float& out) {
    if ((e->ValueStr() != "real" && e->ValueStr() != "integer") || e->GetText() == nullptr) return false;
    char* end = nullptr;
    out = std::strtof(e->GetText(), &end);
    // The number must use up the whole text: "12" passes, while "12px" or "12 " with a trailing
    // space stops before the terminator and fails.
    return end != e->GetText() && *end == '\0';
  }

  std::string m_file;
  Dict m_dict;
};

}  // namespace

// The steps run from fatal to harmless: no dictionary or a wrong format tag returns false, while a
// bad single value costs only its own key.
bool ParticleConfig::parse(const std::string& text, const std::string& file, ParticleConfig& out) {
  TiXmlDocument doc;
  const TiXmlElement* root = parseXmlText(text, doc) ? doc.RootElement() : nullptr;
  const TiXmlElement* dict = root ? root->FirstChildElement("dict") : nullptr;
  if (dict == nullptr) {
    ENGINE_LOG_ERROR("particle file '%s' is not a property list; the system stays inert", file.c_str());
    return false;
  }
  // `doc` is declared before the reader and so outlives it, which the stored element pointers
  // need.
  PlistReader r(dict, file);
  std::string format;
  if (!r.string("format", format) || format != "particles") {
    ENGINE_LOG_ERROR("particle file '%s' has no format tag \"particles\"; the system stays inert",
                     file.c_str());
    return false;
  }
  r.warnUnknown({"format",
                 "version",
                 "texture",
                 "totalParticles",
                 "duration",
                 "emissionRate",
                 "life",
                 "lifeVariance",
                 "angle",
                 "angleVariance",
                 "speed",
                 "speedVariance",
                 "gravity",
                 "radialAccel",
                 "radialAccelVariance",
                 "tangentialAccel",
                 "tangentialAccelVariance",
                 "sourceVariance",
                 "startSize",
                 "startSizeVariance",
                 "endSize",
                 "endSizeVariance",
                 "startColor",
                 "startColorVariance",
                 "endColor",
                 "endColorVariance",
                 "startSpin",
                 "startSpinVariance",
                 "endSpin",
                 "endSpinVariance",
                 "blendAdditive",
                 "positionType"});
  // Read as a float because the getter works on floats. A missing or unreadable count starts from
  // the config's own value and passes through the same bounds.
  float total = float(out.totalParticles);
  r.number("totalParticles", total);
  // The pool is reserved whole, so its size is bounded before it is an int.
  if (total < 0) {
    ENGINE_LOG_WARNING("particle file '%s': key 'totalParticles' is negative (%g); using 0", file.c_str(),
                       double(total));
    total = 0;
  } else if (total > float(kMaxTotalParticles)) {
    ENGINE_LOG_WARNING(
        "particle file '%s': key 'totalParticles' is %g, beyond the %d a system holds; using %d",
        file.c_str(), double(total), kMaxTotalParticles, kMaxTotalParticles);
    total = float(kMaxTotalParticles);
  }
  // Converting an out-of-range float to int is undefined, so the clamping has to come first.
  // Fractions are cut off: 12.7 gives 12.
  out.totalParticles = int(total);
  r.number("duration", out.duration, -1);
  // The lower limit is 0, so the -1 that stands for "total / life" comes from leaving the key out;
  // written in the file it is logged as bad.
  r.number("emissionRate", out.emissionRate, 0);
  r.number("life", out.life, 0);
  r.number("lifeVariance", out.lifeVariance, 0);
  r.number("angle", out.angle);
  r.number("angleVariance", out.angleVariance);
  r.number("speed", out.speed);
  r.number("speedVariance", out.speedVariance);
  r.point("gravity", out.gravity);
  r.number("radialAccel", out.radialAccel);
  r.number("radialAccelVariance", out.radialAccelVariance);
  r.number("tangentialAccel", out.tangentialAccel);
  r.number("tangentialAccelVariance", out.tangentialAccelVariance);
  r.point("sourceVariance", out.sourceVariance);
  r.number("startSize", out.startSize, 0);
  r.number("startSizeVariance", out.startSizeVariance);
  // Here -1 is allowed, since a negative end size tells the system to keep each particle's start
  // size.
  r.number("endSize", out.endSize, -1);
  r.number("endSizeVariance", out.endSizeVariance);
  r.color("startColor", out.startColor);
  r.color("startColorVariance", out.startColorVariance);
  r.color("endColor", out.endColor);
  r.color("endColorVariance", out.endColorVariance);
  r.number("startSpin", out.startSpin);
  r.number("startSpinVariance", out.startSpinVariance);
  r.number("endSpin", out.endSpin);
  r.number("endSpinVariance", out.endSpinVariance);
  r.boolean("blendAdditive", out.blendAdditive);
  std::string type;
  if (r.string("positionType", type)) {
    // "free" needs no assignment, as a fresh config already holds it. Any other word is logged and
    // also leaves the field as it was.
    if (type == "grouped") {
      out.positionType = PositionType::Grouped;
    } else if (type != "free") {
      ENGINE_LOG_WARNING("particle file '%s': key 'positionType' has a bad value '%s'; using 'free'",
                         file.c_str(), type.c_str());
    }
  }
  r.string("texture", out.texture);
  return true;
}

}  // namespace engine
