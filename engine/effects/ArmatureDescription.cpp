/*
 * Turns the JSON text of a description into armature data that is ready to play. The entry point
 * checks the format tag and version, then a reader object builds each armature: bones first,
 * sorted so that parents precede children, then movements, whose key frames are stored by the
 * sorted bone index. Values pass through a small typed accessor that logs a bad one and
 * substitutes a fallback, so one mistake costs a value or an entry and not the whole file. Key
 * frames are sorted and filled in here, so playback needs no lookup of omitted values.
 */
#include "engine/effects/ArmatureDescription.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// With empty indentation the writer puts the value on one line, which keeps each log message to a
// single line.
std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

// Reads the members of one object of the description; `where` names it in log lines.
class ObjectReader {
 public:
  // The bone and movement readers make two of these for one object: the first checks the keys and
  // fetches the name, the second puts that name into `where` and passes an empty list, so unknown
  // keys are not reported twice.
  ObjectReader(const Json::Value& object, std::string where, std::initializer_list<const char*> known)
      : m_object(object), m_where(std::move(where)) {
    if (!object.isObject() || known.size() == 0) return;  // an empty list: checked elsewhere
    for (const std::string& name : object.getMemberNames()) {
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return name == k; }) == known.end())
        ENGINE_LOG_DEBUG("armature description: %s: unknown key '%s' ignored", m_where.c_str(), name.c_str());
    }
  }

  bool has(const char* key) const { return m_object.isObject() && m_object.isMember(key); }
  // On a const object a missing member yields a null value and inserts nothing, so a loop over an
  // absent list runs zero times. The value must be an object; callers make sure of that by
  // checking has() or by having read a name from it first.
  const Json::Value& get(const char* key) const { return m_object[key]; }
  const std::string& where() const { return m_where; }

  void bad(const char* key, const char* fallback) const {
    ENGINE_LOG_WARNING("armature description: %s: key '%s' has a bad value %s; using %s", m_where.c_str(),
                       key, compact(m_object[key]).c_str(), fallback);
  }

  // A value outside the range is replaced by the fallback, not clamped: an opacity of 300 on a key
  // gives the previous key's opacity, not 255. The test is done in double, before narrowing to
  // float.
  float number(const char* key, float fallback, float low = -1e9f, float high = 1e9f) const {
    if (!has(key)) return fallback;
    const Json::Value& v = get(key);
    if (v.isNumeric() && v.asDouble() >= low && v.asDouble() <= high) return float(v.asDouble());
    bad(key, std::to_string(fallback).c_str());
    return fallback;
  }
  int integer(const char* key, int fallback, int low = -1000000, int high = 1000000) const {
    if (!has(key)) return fallback;
    const Json::Value& v = get(key);
    // 0.5 stands in for a non-number because it fails the whole-number test below, which sends
    // both cases down one path. So 3.0 is read as 3, while 3.5 and "3" get the fallback. The range
    // is checked before the cast, so the conversion to int cannot overflow.
    double d = v.isNumeric() ? v.asDouble() : 0.5;
    if (std::floor(d) == d && d >= low && d <= high) return int(d);
    bad(key, std::to_string(fallback).c_str());
    return fallback;
  }
  bool boolean(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    if (get(key).isBool()) return get(key).asBool();
    bad(key, fallback ? "true" : "false");
    return fallback;
  }
  std::string string(const char* key, const std::string& fallback) const {
    if (!has(key)) return fallback;
    if (get(key).isString()) return get(key).asString();
    bad(key, ("'" + fallback + "'").c_str());
    return fallback;
  }
  Color3B color(const char* key, const Color3B& fallback) const {
    if (!has(key)) return fallback;
    const Json::Value& v = get(key);
    bool ok = v.isArray() && v.size() == 3;
    // `ok` is part of the loop condition, so elements are looked at only once the value is known
    // to be an array of three, and the loop stops at the first bad one.
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i)
      ok = v[i].isInt() && v[i].asInt() >= 0 && v[i].asInt() <= 255;
    if (ok) return Color3B(uint8_t(v[0].asInt()), uint8_t(v[1].asInt()), uint8_t(v[2].asInt()));
    bad(key, "the previous colour");
    return fallback;
  }

 private:
  // Held by reference: the parsed JSON must outlive the reader.
  const Json::Value& m_object;
  std::string m_where;
};

class DescriptionReader {
 public:
  explicit DescriptionReader(const std::string& file) : m_file(file) {}

  void readFrameLists(const Json::Value& lists, ArmatureDescription& out) {
    for (const Json::Value& entry : lists) {
      if (entry.isArray() && entry.size() >= 1 && entry.size() <= 2 && entry[0].isString() &&
          (entry.size() == 1 || entry[1].isString())) {
        out.frameLists.emplace_back(entry[0].asString(), entry.size() == 2 ? entry[1].asString() : "");
      } else {
        ENGINE_LOG_WARNING("armature description: file '%s': key 'frameLists' has a bad entry %s; skipped",
                           m_file.c_str(), compact(entry).c_str());
      }
    }
  }

  // Returns null for an armature without a name, which the caller leaves out. Bones must be
  // ordered before any movement is read, since movements find their bones by index in data->bones.
  ArmatureDataPtr readArmature(const Json::Value& value, float frameRate) {
    auto data = std::make_shared<ArmatureData>();
    data->file = m_file;
    data->frameRate = frameRate;
    ObjectReader armature(value, "file '" + m_file + "'", {"name", "bones", "movements"});
    data->name = armature.string("name", "");
    if (data->name.empty()) {
      ENGINE_LOG_WARNING("armature description: file '%s': an armature without a name; skipped",
                         m_file.c_str());
      return nullptr;
    }
    std::string where = "file '" + m_file + "' armature '" + data->name + "'";
    std::vector<BoneData> bones;
    for (const Json::Value& b : armature.get("bones")) readBone(b, where, bones);
    orderBones(bones, where, *data);
    for (const Json::Value& m : armature.get("movements")) readMovement(m, where, *data);
    return data;
  }

 private:
  void readBone(const Json::Value& value, const std::string& armatureWhere, std::vector<BoneData>& bones) {
    ObjectReader probe(
        value, armatureWhere,
        {"name", "parent", "z", "x", "y", "scaleX", "scaleY", "rotation", "blend", "displays"});
    BoneData bone;
    bone.name = probe.string("name", "");
    if (bone.name.empty()) {
      ENGINE_LOG_WARNING("armature description: %s: a bone without a name; skipped", armatureWhere.c_str());
      return;
    }
    ObjectReader r(value, armatureWhere + " bone '" + bone.name + "'", {});
    bone.parent = r.string("parent", "");
    bone.rest.z = r.integer("z", 0);
    bone.rest.x = r.number("x", 0);
    bone.rest.y = r.number("y", 0);
    bone.rest.scaleX = r.number("scaleX", 1);
    bone.rest.scaleY = r.number("scaleY", 1);
    bone.rest.rotation = r.number("rotation", 0);
    std::string blend = r.string("blend", "normal");
    if (blend == "additive") {
      bone.blend = BlendMode::Additive;
    } else if (blend != "normal") {
      // The bone keeps the Normal mode it was constructed with.
      r.bad("blend", "'normal'");
    }
    if (r.has("displays")) {
      const Json::Value& displays = r.get("displays");
      bool ok = displays.isArray();
      // All entries are checked before any is stored, so one bad entry drops the whole list.
      // Skipping single entries would shift the indexes that the key frames' "display" values
      // refer to.
      for (const Json::Value& d : displays) ok = ok && d.isString();
      if (ok) {
        for (const Json::Value& d : displays) bone.displays.push_back(d.asString());
      } else {
        r.bad("displays", "no display");
      }
    }
    // Without displays the bone starts hidden; otherwise it starts with its first one.
    bone.rest.displayIndex = bone.displays.empty() ? -1 : 0;
    bones.push_back(std::move(bone));
  }

  // Parents before children, else in the file's order; an unknown parent (or a
  // cycle) hangs the bone from the root.
  void orderBones(std::vector<BoneData>& bones, const std::string& where, ArmatureData& data) {
    // Searches the bones in the file's order, whereas data.boneIndex below searches those already
    // placed. The two indexes differ as soon as the order changes.
    auto indexOf = [&](const std::string& name) {
      for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return int(i);
      }
      return -1;
    };
    for (BoneData& bone : bones) {
      if (!bone.parent.empty() && (indexOf(bone.parent) < 0 || bone.parent == bone.name)) {
        ENGINE_LOG_WARNING("armature description: %s bone '%s': unknown parent '%s'; hangs from the root",
                           where.c_str(), bone.name.c_str(), bone.parent.c_str());
        bone.parent.clear();
      }
    }
    std::vector<bool> placed(bones.size(), false);
    bool progress = true;
    // Each pass places the bones whose parent is already placed, until a pass places none. For a
    // file listing hand (parent arm), arm (parent body), body: pass one places body, pass two arm,
    // pass three hand, and pass four ends the loop. The parents are then -1, 0, 1. A file already
    // in order is finished in one pass plus the empty one.
    while (progress) {
      progress = false;
      for (size_t i = 0; i < bones.size(); ++i) {
        if (placed[i]) continue;
        int parent = bones[i].parent.empty() ? -1 : data.boneIndex(bones[i].parent);
        if (!bones[i].parent.empty() && parent < 0) continue;  // its parent is not placed yet
        data.bones.push_back(bones[i]);
        data.parents.push_back(parent);
        placed[i] = true;
        progress = true;
      }
    }
    // What remains is in a cycle or hangs below one. All of these go to the root, so two bones
    // that name each other both end with parent -1.
    for (size_t i = 0; i < bones.size(); ++i) {
      if (placed[i]) continue;
      ENGINE_LOG_WARNING("armature description: %s bone '%s': its parents form a cycle; hangs from the root",
                         where.c_str(), bones[i].name.c_str());
      data.bones.push_back(bones[i]);
      // The name is cleared too, so that it agrees with the -1 in data.parents.
      data.bones.back().parent.clear();
      data.parents.push_back(-1);
    }
  }

  void readMovement(const Json::Value& value, const std::string& armatureWhere, ArmatureData& data) {
    ObjectReader probe(value, armatureWhere, {"name", "frames", "loop", "transition", "speed", "bones"});
    MovementData m;
    m.name = probe.string("name", "");
    if (m.name.empty()) {
      ENGINE_LOG_WARNING("armature description: %s: a movement without a name; skipped",
                         armatureWhere.c_str());
      return;
    }
    ObjectReader r(value, armatureWhere + " movement '" + m.name + "'", {});
    // The lower limit of 1 makes "frames": 0 a bad value, which then becomes 60.
    m.frames = r.integer("frames", 60, 1);
    m.loop = r.boolean("loop", false);
    m.transition = r.integer("transition", 0, 0);
    m.speed = r.number("speed", 1, 0);
    m.frameRate = data.frameRate;
    // One list per bone, in step with data.bones; a bone the movement does not mention keeps an
    // empty list.
    m.boneKeys.resize(data.bones.size());
    const Json::Value& bones = r.get("bones");
    if (r.has("bones") && !bones.isObject()) r.bad("bones", "no key frames");
    if (bones.isObject()) {
      for (const std::string& boneName : bones.getMemberNames()) {
        int index = data.boneIndex(boneName);
        if (index < 0) {
          ENGINE_LOG_WARNING("armature description: %s: no bone '%s'; its key frames are ignored",
                             r.where().c_str(), boneName.c_str());
          continue;
        }
        readKeys(bones[boneName], r.where() + " bone '" + boneName + "'", data.bones[size_t(index)],
                 m.boneKeys[size_t(index)]);
      }
    }
    data.movements.push_back(std::move(m));
  }

  // Works in two steps: sort the keys by frame, then fill each one in from the key before it. With
  // a rest x of 5 and y of 0, the keys f 0 {x 10}, f 10 {y 3}, f 20 {x 20} become (10, 0), (10,
  // 3), (20, 3).
  void readKeys(const Json::Value& list, const std::string& where, const BoneData& bone,
                std::vector<KeyFrame>& keys) {
    std::vector<std::pair<int, const Json::Value*>> sorted;
    for (const Json::Value& k : list) {
      ObjectReader r(k, where, {});
      // A key with a missing or bad "f" counts as frame 0. The pointer refers into `list`, which
      // stays unchanged while it is used.
      sorted.emplace_back(r.integer("f", 0, 0), &k);
    }
    // Sorting comes first because values carry forward in time, not in file order. It is stable so
    // that keys on the same frame keep the file's order, and the later one inherits from the
    // earlier.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The rest pose sets no opacity or colour of its own, so these start at 255 and white.
    BonePose previous = bone.rest;
    for (const auto& entry : sorted) {
      ObjectReader r(*entry.second, where + " key " + std::to_string(entry.first),
                     {"f", "x", "y", "scaleX", "scaleY", "rotation", "opacity", "color", "display", "z",
                      "ease", "event"});
      KeyFrame key;
      key.frame = entry.first;
      key.pose = previous;
      key.pose.x = r.number("x", previous.x);
      key.pose.y = r.number("y", previous.y);
      key.pose.scaleX = r.number("scaleX", previous.scaleX);
      key.pose.scaleY = r.number("scaleY", previous.scaleY);
      key.pose.rotation = r.number("rotation", previous.rotation);
      key.pose.opacity = r.number("opacity", previous.opacity, 0, 255);
      key.pose.color = r.color("color", previous.color);
      // With three displays the valid range is -1 to 2; with none, only -1 passes, so the bone
      // stays hidden.
      key.pose.displayIndex = r.integer("display", previous.displayIndex, -1, int(bone.displays.size()) - 1);
      key.pose.z = r.integer("z", previous.z);
      // Easing and event belong to their own key and are not carried forward: a key without "ease"
      // is linear even after an eased one.
      std::string ease = r.string("ease", "linear");
      if (!easingFromName(ease, key.easing)) {
        r.bad("ease", "'linear'");
        key.easing = Easing::Linear;
      }
      key.event = r.string("event", "");
      previous = key.pose;
      keys.push_back(std::move(key));
    }
  }

  std::string m_file;
};

}  // namespace

// Each failing return comes before the first write to `out`, so after false it is as the caller
// passed it.
bool parseArmatureDescription(const std::string& text, const std::string& file, ArmatureDescription& out) {
  Json::Value root;
  std::string error;
  if (!parseJsonText(text, root, error)) {
    ENGINE_LOG_ERROR("armature description '%s' is not JSON (%s); nothing registered", file.c_str(),
                     error.c_str());
    return false;
  }
  // The object test comes first, since indexing by name needs an object.
  if (!root.isObject() || root["format"] != "armature") {
    ENGINE_LOG_ERROR("armature description '%s' has no format tag \"armature\"; nothing registered",
                     file.c_str());
    return false;
  }
  ObjectReader top(root, "file '" + file + "'",
                   {"format", "version", "frameRate", "frameLists", "armatures"});
  // A missing version counts as 1, and so does one that is not a whole number, after a warning.
  int version = top.integer("version", 1);
  if (version != 1) {
    ENGINE_LOG_ERROR("armature description '%s' has version %d, this engine reads 1; nothing registered",
                     file.c_str(), version);
    return false;
  }
  // One rate for the whole file: it is copied into each armature and from there into each
  // movement.
  float frameRate = top.number("frameRate", 60, 1, 1000);
  DescriptionReader description(file);
  if (top.has("frameLists")) description.readFrameLists(top.get("frameLists"), out);
  for (const Json::Value& a : top.get("armatures")) {
    if (ArmatureDataPtr data = description.readArmature(a, frameRate)) out.armatures.push_back(data);
  }
  return true;
}

}  // namespace engine
