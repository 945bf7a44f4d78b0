/*
 * Builds a widget tree from layout JSON. The file entry point only fetches the bytes; the text one
 * parses them, loads the listed sprite frames and hands the root object to a Reader. The Reader
 * makes a widget by its type, applies the settings shared by all types and recurses into the
 * children. Its typed getters check a value and fall back to a default with a log line, so one bad
 * value does not stop the tree. Where no root widget comes out, an empty panel carrying the path
 * is returned.
 */
#include "engine/gui/LayoutReader.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImageView.h"
#include "engine/gui/UILabel.h"
#include "engine/gui/UILabelAtlas.h"
#include "engine/gui/UILoadingBar.h"
#include "engine/gui/UIPanel.h"
#include "engine/gui/UIScrollView.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {
namespace {

// An empty indentation makes jsoncpp write the value on one line, so even an array or object fits
// in a log message.
std::string compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

// An empty name means there is nothing to load; make() and applyPanel() test it before they use
// the type.
struct Picture {
  std::string name;
  TextureResType type = TextureResType::Local;
};

// Reads one file's widgets; every log line names the file and the widget.
class Reader {
 public:
  explicit Reader(std::string file) : m_file(std::move(file)) {}

  UIWidget* widget(const Json::Value& json);

  // Names the widget through m_widget, so widget() has to set that before make() and the getters
  // run.
  void bad(const char* key, const Json::Value& value) {
    ENGINE_LOG_WARNING("layout '%s': widget '%s': bad value for '%s': %s; the default is kept",
                       m_file.c_str(), m_widget.c_str(), key, compact(value).c_str());
  }

  // Each answers `fallback` for a missing key, and logs a value of the wrong kind.
  float number(const Json::Value& json, const char* key, float fallback, float low = -1e9f,
               float high = 1e9f) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    // The bounds are inclusive and apply only to the value in the file; the fallback is returned
    // unchecked. With a font size limited to 1-1000, a 0 is logged and gives 12.
    if (!v.isNumeric() || v.asDouble() < low || v.asDouble() > high) {
      bad(key, v);
      return fallback;
    }
    return v.asFloat();
  }
  int integer(const Json::Value& json, const char* key, int fallback, int low = INT_MIN, int high = INT_MAX) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    // isInt() goes first because asInt() throws on a value that does not fit an int. 12.0 counts
    // as an int, 12.5 does not.
    if (!v.isInt() || v.asInt() < low || v.asInt() > high) {
      bad(key, v);
      return fallback;
    }
    return v.asInt();
  }
  bool boolean(const Json::Value& json, const char* key, bool fallback) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    if (!v.isBool()) {
      bad(key, v);
      return fallback;
    }
    return v.asBool();
  }
  std::string text(const Json::Value& json, const char* key, const std::string& fallback = "") {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    if (!v.isString()) {
      bad(key, v);
      return fallback;
    }
    return v.asString();
  }
  // A pair of numbers, as a point.
  Point pair(const Json::Value& json, const char* key, const Point& fallback) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    // The array test guards the indexing, which jsoncpp refuses on a plain number or string. One
    // bad element drops the whole pair.
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) {
      bad(key, v);
      return fallback;
    }
    return Point(v[0].asFloat(), v[1].asFloat());
  }
  // The width comes first: [320, 48] is 320 wide and 48 high.
  Size size(const Json::Value& json, const char* key, const Size& fallback) {
    Point p = pair(json, key, Point(fallback.width, fallback.height));
    return Size(p.x, p.y);
  }
  Color3B color(const Json::Value& json, const char* key, const Color3B& fallback) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    bool ok = v.isArray() && v.size() == 3;
    // Testing ok in the loop condition keeps anything but an array of three from being indexed and
    // stops at the first bad component. [255, 300, 0] ends at 300 and gives the whole fallback,
    // not a mix.
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i)
      ok = v[i].isInt() && v[i].asInt() >= 0 && v[i].asInt() <= 255;
    if (!ok) {
      bad(key, v);
      return fallback;
    }
    return Color3B(uint8_t(v[0].asInt()), uint8_t(v[1].asInt()), uint8_t(v[2].asInt()));
  }
  // One of `names` (their index), else `fallback`.
  int choice(const Json::Value& json, const char* key, std::initializer_list<const char*> names,
             int fallback) {
    if (!json.isMember(key)) return fallback;
    const Json::Value& v = json[key];
    int index = 0;
    // With {"left", "center", "right"}, "right" gives 2. A value that is not a string matches no
    // name and is logged below.
    for (const char* name : names) {
      if (v.isString() && v.asString() == name) return index;
      ++index;
    }
    bad(key, v);
    return fallback;
  }
  // An empty name when missing, bad, or a file that does not exist.
  Picture picture(const Json::Value& json, const char* key) {
    Picture out;
    if (!json.isMember(key)) return out;
    const Json::Value& v = json[key];
    // Exactly one member is accepted, so an object with both keys is bad. isObject() is tested
    // first because a key lookup on a number or string is an error in jsoncpp; a key missing from
    // an object reads as null, which is not a string.
    bool isFile = v.isObject() && v.size() == 1 && v["file"].isString();
    bool isFrame = v.isObject() && v.size() == 1 && v["frame"].isString();
    if (!isFile && !isFrame) {
      bad(key, v);
      return out;
    }
    // A frame name is passed on without a lookup; only a file is checked for existence here.
    if (isFrame) return Picture{v["frame"].asString(), TextureResType::Plist};
    std::string file = v["file"].asString();
    if (!FileUtils::getInstance()->isFileExist(file)) {
      ENGINE_LOG_WARNING("layout '%s': widget '%s': picture '%s' is missing; left out", m_file.c_str(),
                         m_widget.c_str(), file.c_str());
      return out;
    }
    return Picture{file, TextureResType::Local};
  }

 private:
  UIWidget* make(const std::string& type, const Json::Value& json);
  void applyCommon(UIWidget* widget, const Json::Value& json, bool sized);
  void applyPanel(UIPanel* panel, const Json::Value& json);

  std::string m_file;
  std::string m_widget;  // the name of the widget being read
};

void Reader::applyPanel(UIPanel* panel, const Json::Value& json) {
  Picture background = picture(json, "background");
  if (!background.name.empty()) panel->setBackGroundImage(background.name, background.type);
  // Without the key the panel's fill is not touched. White is used only when the key is there with
  // a bad value.
  if (json.isMember("backgroundColor")) {
    Color3B fill = color(json, "backgroundColor", Color3B::white());
    panel->setBackGroundColor(fill);
  }
  // The 0-255 range keeps the cast from wrapping: 256 would become 0.
  panel->setBackGroundColorOpacity(uint8_t(integer(json, "backgroundOpacity", 255, 0, 255)));
}

// Makes the widget and applies what is special to its type; null means an unknown type. Settings
// common to all types follow in applyCommon(), after the pictures are loaded, so they act on a
// widget that already has its content.
UIWidget* Reader::make(const std::string& type, const Json::Value& json) {
  if (type == "panel") {
    UIPanel* panel = UIPanel::create();
    applyPanel(panel, json);
    panel->setClippingEnabled(boolean(json, "clipping", false));
    return panel;
  }
  if (type == "scrollView") {
    UIScrollView* view = UIScrollView::create();
    applyPanel(view, json);
    // A scroll view clips unless told otherwise, a plain panel only when asked.
    view->setClippingEnabled(boolean(json, "clipping", true));
    view->setDirection(choice(json, "direction", {"vertical", "horizontal"}, 0) == 0
                           ? UIScrollView::Direction::Vertical
                           : UIScrollView::Direction::Horizontal);
    return view;
  }
  if (type == "imageView") {
    UIImageView* image = UIImageView::create();
    Picture p = picture(json, "picture");
    if (!p.name.empty()) image->loadTexture(p.name, p.type);
    return image;
  }
  if (type == "button") {
    UIButton* button = UIButton::create();
    Picture normal = picture(json, "normal"), pressed = picture(json, "pressed"),
            disabled = picture(json, "disabled");
    // A picture that is left out is not loaded at all, so the button keeps showing its normal one
    // in that state.
    if (!normal.name.empty()) button->loadTextureNormal(normal.name, normal.type);
    if (!pressed.name.empty()) button->loadTexturePressed(pressed.name, pressed.type);
    if (!disabled.name.empty()) button->loadTextureDisabled(disabled.name, disabled.type);
    button->setTitleFontName(text(json, "font"));
    button->setTitleFontSize(number(json, "fontSize", 12, 1, 1000));
    button->setTitleColor(color(json, "titleColor", Color3B::white()));
    button->setTitleText(text(json, "title"));
    return button;
  }
  if (type == "label") {
    UILabel* label = UILabel::create();
    label->setFontName(text(json, "font"));
    label->setFontSize(number(json, "fontSize", 12, 1, 1000));
    // The index is cast straight to the enum, so the names must stay in the order of its values.
    // Missing keys give "center" here and "top" below.
    label->setTextHorizontalAlignment(
        static_cast<TextHAlignment>(choice(json, "alignH", {"left", "center", "right"}, 1)));
    label->setTextVerticalAlignment(
        static_cast<TextVAlignment>(choice(json, "alignV", {"top", "center", "bottom"}, 0)));
    // For a label "size" is the text area, which is why widget() does not count it among the sized
    // types.
    label->setTextAreaSize(size(json, "size", Size()));
    label->setText(text(json, "text"));
    return label;
  }
  if (type == "atlasLabel") {
    UILabelAtlas* label = UILabelAtlas::create();
    std::string charMap = text(json, "charMap");
    if (charMap.empty()) {
      ENGINE_LOG_WARNING("layout '%s': widget '%s': no 'charMap'; the label stays empty", m_file.c_str(),
                         m_widget.c_str());
      return label;
    }
    // The fallback 0 lies outside the allowed 1-4096, so a 0 afterwards can only mean a missing or
    // bad value.
    int width = integer(json, "itemWidth", 0, 1, 4096), height = integer(json, "itemHeight", 0, 1, 4096);
    if (width == 0 || height == 0) {
      ENGINE_LOG_WARNING("layout '%s': widget '%s': no cell size; the label stays empty", m_file.c_str(),
                         m_widget.c_str());
      return label;
    }
    label->setProperty(text(json, "text"), charMap, width, height, text(json, "startChar", "0"));
    return label;
  }
  if (type == "loadingBar") {
    UILoadingBar* bar = UILoadingBar::create();
    Picture p = picture(json, "picture");
    if (!p.name.empty()) bar->loadTexture(p.name, p.type);
    bar->setDirection(choice(json, "direction", {"left", "right"}, 0) == 0 ? UILoadingBar::Direction::Left
                                                                           : UILoadingBar::Direction::Right);
    bar->setPercent(number(json, "percent", 100, 0, 100));
    return bar;
  }
  // The caller logs the unknown type and skips the widget.
  return nullptr;
}

// Settings for every type. The widget's own value serves as fallback where types may differ, as
// with the anchor and touch; other keys fall back to a fixed default.
void Reader::applyCommon(UIWidget* widget, const Json::Value& json, bool sized) {
  widget->setName(m_widget);
  if (json.isMember("tag")) widget->setTag(integer(json, "tag", kNoTag));
  // Only panels and scroll views take their size from the file; for the others it comes from their
  // content.
  if (sized) widget->setSize(size(json, "size", Size()));
  widget->setAnchorPoint(pair(json, "anchor", widget->getAnchorPoint()));
  widget->setPosition(pair(json, "position", Point()));
  widget->setScaleX(number(json, "scaleX", 1));
  widget->setScaleY(number(json, "scaleY", 1));
  widget->setRotation(number(json, "rotation", 0));
  widget->setVisible(boolean(json, "visible", true));
  widget->setZOrder(integer(json, "z", 0));
  widget->setTouchEnabled(boolean(json, "touchEnabled", widget->isTouchEnabled()));
  widget->setOpacity(uint8_t(integer(json, "opacity", 255, 0, 255)));
  widget->setColor(color(json, "color", Color3B::white()));
  // The flips are set only when the key is there, so the setters are not called for nothing.
  if (json.isMember("flipX")) widget->setFlipX(boolean(json, "flipX", false));
  if (json.isMember("flipY")) widget->setFlipY(boolean(json, "flipY", false));
}

// Reads one widget and, depth first, its children. Null means it was logged and skipped together
// with everything below it.
UIWidget* Reader::widget(const Json::Value& json) {
  if (!json.isObject()) {
    ENGINE_LOG_WARNING("layout '%s': a widget that is not an object: %s; skipped", m_file.c_str(),
                       compact(json).c_str());
    return nullptr;
  }
  // Set before make(), whose log lines use it. A name of the wrong kind counts as empty and is
  // reported further down, once the type is known to be good.
  m_widget = json["name"].isString() ? json["name"].asString() : "";
  // A type that is not a string becomes its JSON text, which matches no type: 5 gives "5", a
  // missing key "null", and the log line shows it.
  std::string type = json["type"].isString() ? json["type"].asString() : compact(json["type"]);
  UIWidget* widget = make(type, json);
  if (widget == nullptr) {
    ENGINE_LOG_WARNING("layout '%s': widget '%s': unknown type '%s'; skipped with its children",
                       m_file.c_str(), m_widget.c_str(), type.c_str());
    return nullptr;
  }
  if (json.isMember("name") && !json["name"].isString()) bad("name", json["name"]);
  bool sized = type == "panel" || type == "scrollView";
  applyCommon(widget, json, sized);
  // Has to come after applyCommon(), since the fallback is the size set there.
  if (type == "scrollView") {
    auto* view = static_cast<UIScrollView*>(widget);
    view->setInnerContainerSize(size(json, "innerSize", view->getSize()));
  }
  // Kept in a local because reading a child overwrites m_widget.
  std::string name = m_widget;
  const Json::Value& children = json["children"];
  if (!children.isNull() && !children.isArray()) bad("children", children);
  if (children.isArray()) {
    for (const Json::Value& child : children) {
      // A skipped child leaves its siblings in place; the rest are added in file order, each with
      // its own subtree complete.
      if (UIWidget* made = this->widget(child)) widget->addChild(made);
      m_widget = name;
    }
  }
  return widget;
}

UIWidget* emptyPanel(const std::string& path) {
  UIPanel* panel = UIPanel::create();
  panel->setSize(Director::getInstance()->getWinSize());
  panel->setLayoutFile(path);
  return panel;
}

}  // namespace

UIWidget* LayoutReader::widgetFromJsonFile(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(path)) {
    ENGINE_LOG_WARNING("layout '%s': no such file; an empty panel stands in", path.c_str());
    return emptyPanel(path);
  }
  FileData data = files->getFileData(path, "rb");
  // Built with an explicit size because the bytes need not end in a zero.
  std::string text(reinterpret_cast<const char*>(data.bytes()), data.size());
  return widgetFromJsonText(text, path);
}

UIWidget* LayoutReader::widgetFromJsonText(const std::string& text, const std::string& path) {
  Json::Value document;
  std::string error;
  // Valid JSON such as [] is refused too: the getters need an object at the top.
  if (!parseJsonText(text, document, error) || !document.isObject()) {
    ENGINE_LOG_WARNING("layout '%s': not a layout (%s); an empty panel stands in", path.c_str(),
                       error.empty() ? "not an object" : error.c_str());
    return emptyPanel(path);
  }
  // Loaded before any widget is made, since pictures given as "frame" are found by name among
  // these frames. Entries that are not strings are passed over.
  const Json::Value& lists = document["frameLists"];
  if (lists.isArray()) {
    for (const Json::Value& list : lists)
      if (list.isString()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list.asString());
  }
  Reader reader(path);
  // A root that is there but unusable is logged twice: by the Reader with its reason, then below.
  UIWidget* root = document.isMember("root") ? reader.widget(document["root"]) : nullptr;
  if (root == nullptr) {
    ENGINE_LOG_WARNING("layout '%s': no root widget; an empty panel stands in", path.c_str());
    return emptyPanel(path);
  }
  root->setLayoutFile(path);
  return root;
}

}  // namespace engine
