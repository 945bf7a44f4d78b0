/*
 * Builds the text of armature descriptions as JSON and of particle files as property-list XML,
 * without touching the disk. For an armature, each movement's motion becomes a few value tracks
 * per bone, which are sampled at the union of all frames that need a key. The bones' picture names
 * come from the same function that names the frames of the sprite sheet, so both sides must keep
 * using it. Particle values are appended one by one to a body that is wrapped in the document's
 * header and footer at the end.
 */
#include "tools/assetlib/EffectFiles.h"

#include <json/json.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/Format.h"

namespace assetlib {
namespace {

// A motion as straight segments between (frame, value) points, so a key added
// for an event anywhere keeps the curve exactly.
struct Track {
  const char* key;
  // Must not be empty and must rise by frame, as at() reads both ends unchecked and takes the
  // first segment that reaches the frame.
  std::vector<std::pair<double, double>> points;

  // Frames outside the points hold the nearest end's value.
  double at(double frame) const {
    if (frame <= points.front().first) return points.front().second;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[i + 1];
      // The frame is already past a here, so the divisor cannot be zero. A pulse over 20 frames
      // gives 1 + 0.2 * 5 / 10 = 1.1 at frame 5.
      if (frame <= b.first) return a.second + (b.second - a.second) * (frame - a.first) / (b.first - a.first);
    }
    return points.back().second;
  }
};

// Each motion ends in the pose it began with, so it can loop without a jump. Slide starts from the
// bone's own x because its keys hold that position plus the shift, not the shift alone.
std::vector<Track> tracksOf(Motion motion, const BoneItem& bone, double length) {
  const double half = length / 2;
  switch (motion) {
    case Motion::Pulse:
      return {{"scaleX", {{0, 1}, {half, 1.2}, {length, 1}}}, {"scaleY", {{0, 1}, {half, 1.2}, {length, 1}}}};
    case Motion::Turn: return {{"rotation", {{0, 0}, {length, 360}}}};
    case Motion::Slide: return {{"x", {{0, bone.x}, {half, bone.x + 40}, {length, bone.x}}}};
    case Motion::Fade: return {{"opacity", {{0, 0}, {half, 255}, {length, 0}}}};
    case Motion::Still:
    case Motion::Flip: break;
  }
  return {};
}

Json::Value boneKeys(const MovementItem& m, const BoneItem& bone, bool withEvents) {
  const double length = m.frames;
  std::vector<Track> tracks = tracksOf(m.motion, bone, length);
  // The set sorts the frames and merges equal ones, so an event on a frame that already has a key
  // adds no second key.
  std::set<int> frames;
  for (const Track& t : tracks) {
    for (const auto& p : t.points) frames.insert(int(p.first));
  }
  const int flips = m.motion == Motion::Flip ? bone.pictures : 0;
  for (int i = 0; i < flips; ++i) frames.insert(i * m.frames / flips);
  if (withEvents) {
    for (const auto& e : m.events) frames.insert(e.first);
  }
  Json::Value keys(Json::arrayValue);
  for (int f : frames) {
    Json::Value key;
    key["f"] = f;
    // Every track is written at every key, including keys that exist only for an event.
    for (const Track& t : tracks) key[t.key] = t.at(f);
    if (flips > 0) {
      // The cap matters for a key on the movement's last frame: with 4 pictures over 20 frames, an
      // event at 20 would give picture 4, one past the end, and becomes 3.
      key["display"] = std::min(flips - 1, f * flips / m.frames);
      key["ease"] = "none";
    }
    if (withEvents) {
      for (const auto& e : m.events) {
        if (e.first == f) key["event"] = e.second;
      }
    }
    keys.append(key);
  }
  return keys;
}

// "%g" keeps up to six significant digits and drops trailing zeros, so 0.50 is written as 0.5.
std::string number(float v) { return engine::formatString("%g", double(v)); }

}  // namespace

// A single picture has no number; several are numbered from 1, so picture 0 of bone "arm" in
// "hero" is "hero_arm_1.png".
std::string boneFrameName(const ArmatureItem& armature, const BoneItem& bone, int picture) {
  if (bone.pictures <= 1) return armature.name + "_" + bone.name + ".png";
  return engine::formatString("%s_%s_%d.png", armature.name.c_str(), bone.name.c_str(), picture + 1);
}

std::string armatureDescriptionText(const ArmatureItem& armature, const std::string& frameListFile,
                                    const std::vector<std::string>& otherLists) {
  Json::Value root;
  root["format"] = "armature";
  root["version"] = 1;
  root["frameRate"] = 60;
  // Each entry of frameLists is itself an array with one name; the armature's own list comes
  // first.
  root["frameLists"].append(Json::Value(Json::arrayValue));
  root["frameLists"][0].append(frameListFile);
  for (const std::string& list : otherLists) {
    Json::Value entry(Json::arrayValue);
    entry.append(list);
    root["frameLists"].append(entry);
  }
  Json::Value a;
  a["name"] = armature.name;
  a["bones"] = Json::Value(Json::arrayValue);
  for (const BoneItem& bone : armature.bones) {
    Json::Value b;
    b["name"] = bone.name;
    b["parent"] = bone.parent;
    b["z"] = bone.z;
    b["x"] = bone.x;
    b["y"] = bone.y;
    if (bone.additive) b["blend"] = "additive";
    // A bone with a named frame shows that one only; the others list their own pictures in index
    // order.
    if (!bone.frame.empty()) {
      b["displays"].append(bone.frame);
    } else {
      for (int i = 0; i < bone.pictures; ++i) b["displays"].append(boneFrameName(armature, bone, i));
    }
    a["bones"].append(b);
  }
  a["movements"] = Json::Value(Json::arrayValue);
  for (const MovementItem& m : armature.movements) {
    Json::Value movement;
    movement["name"] = m.name;
    movement["frames"] = m.frames;
    movement["loop"] = m.loop;
    movement["transition"] = m.transition;
    movement["speed"] = m.speed;
    movement["bones"] = Json::Value(Json::objectValue);
    for (size_t i = 0; i < m.bones.size(); ++i) {
      // Each bone name of a movement must belong to the armature, since the result is used at
      // once.
      auto bone = std::find_if(armature.bones.begin(), armature.bones.end(),
                               [&](const BoneItem& b) { return b.name == m.bones[i]; });
      // Only the movement's first bone carries the events, so each is written once and not once
      // per bone.
      Json::Value keys = boneKeys(m, *bone, i == 0);
      // A still bone without events has no keys and is left out of the movement.
      if (!keys.empty()) movement["bones"][bone->name] = keys;
    }
    a["movements"].append(movement);
  }
  root["armatures"].append(a);
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  return Json::writeString(builder, root) + "\n";
}

std::string particleFileText(const ParticleItem& p, const std::string& pictureFile) {
  // Without a given total, the rate times the life is rounded up: 10 * 1.25 = 12.5 becomes 13. The
  // result is at least 1.
  int total = p.total > 0 ? p.total : std::max(1, int(p.rate * p.life + 0.999f));
  std::string body;
  auto real = [&](const char* key, float v) {
    body += engine::formatString("  <key>%s</key><real>%s</real>\n", key, number(v).c_str());
  };
  auto reals = [&](const char* key, const float* v, int n) {
    body += engine::formatString("  <key>%s</key><array>", key);
    for (int i = 0; i < n; ++i) body += "<real>" + number(v[i]) + "</real>";
    body += "</array>\n";
  };
  body += "  <key>format</key><string>particles</string>\n  <key>version</key><integer>1</integer>\n";
  body += "  <key>texture</key><string>" + pictureFile + "</string>\n";
  body += engine::formatString("  <key>totalParticles</key><integer>%d</integer>\n", total);
  real("duration", p.duration);
  real("emissionRate", p.rate);
  real("life", p.life);
  // The variances are not in the manifest item but derived from it: a fifth of the life here, a
  // quarter of the speed and of the start size below.
  real("lifeVariance", p.life / 5);
  real("angle", p.angle);
  real("angleVariance", p.spread);
  real("speed", p.speed);
  real("speedVariance", p.speed / 4);
  const float gravity[2] = {p.gravityX, p.gravityY};
  reals("gravity", gravity, 2);
  real("startSize", p.startSize);
  real("startSizeVariance", p.startSize / 4);
  real("endSize", p.endSize);
  reals("startColor", p.startColor, 4);
  reals("endColor", p.endColor, 4);
  body += std::string("  <key>blendAdditive</key>") + (p.additive ? "<true/>" : "<false/>") + "\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
         "</dict>\n</plist>\n";
}

}  // namespace assetlib
