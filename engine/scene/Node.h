#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class MatrixStack;
class Renderer;
class Touch;

// "No tag": the smallest int, a value no game code uses; getChildByTag(kNoTag)
// finds nothing.
constexpr int kNoTag = INT_MIN;

// The scene-graph element. Design points, y up; rotation and skew in degrees,
// clockwise positive.
//
// node-to-parent = additional · T(position) · R(rotation) · K(skew) · S(scale) ·
// T(-anchor × content size): a point of the node goes through the node's own
// transform first, then through the additional one.
//
// Children are ordered by (z, order of arrival); a reorder counts as a new
// arrival. A parent retains its children. Selectors and actions run only while
// the node is running (between onEnter and onExit).
class Node : public Ref {
 public:
  static Node* create() { return createRef<Node>(); }
  Node();
  ~Node() override;

  virtual bool init() { return true; }

  // --- properties
  virtual void setPosition(const Point& p);
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

  virtual void setAnchorPoint(const Point& anchor);
  const Point& getAnchorPoint() const { return m_anchorPoint; }
  // The anchor in points: anchor × content size.
  Point getAnchorPointInPoints() const;

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }

  // Negative scales mirror. getScale answers the x scale.
  virtual void setScale(float scale);
  void setScale(float sx, float sy);
  float getScale() const { return m_scaleX; }
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }
  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return m_skewX; }
  float getSkewY() const { return m_skewY; }

  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }

  // Changes the place among the parent's children (a new arrival).
  virtual void setZOrder(int z);
  int getZOrder() const { return m_zOrder; }

  // Colour and opacity: the node's own values and the displayed ones (own ×
  // the parent's displayed, where the parent cascades; off by default).
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_color; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_opacity; }
  uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  void setCascadeColorEnabled(bool on);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  void setCascadeOpacityEnabled(bool on);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  // Called by the parent; recomputes this node's displayed value and passes it on.
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);

  // Applied after the node's own transform (a label riding a bone).
  void setAdditionalTransform(const AffineTransform& t);
  const AffineTransform& getAdditionalTransform() const { return m_additional; }

  // Free slot for debugging and the null render device's records.
  void setDebugName(const char* name) { m_debugName = name ? name : ""; }
  const std::string& getDebugName() const { return m_debugName; }

  // --- transforms
  const AffineTransform& nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
  Point convertToNodeSpace(const Point& worldPoint) const;
  Point convertToWorldSpace(const Point& nodePoint) const;
  Point convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect boundingBox() const;

  // --- children
  // Null, this node itself, or a child that already has a parent: logged and ignored.
  virtual void addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kNoTag);
  }
  virtual void addChild(Node* child, int z) { addChild(child, z, child ? child->m_tag : kNoTag); }
  virtual void addChild(Node* child, int z, int tag);
  // Harmless when already detached. Cleanup stops actions and selectors, recursively.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int z);
  Node* getChildByTag(int tag) const;
  // In drawing order.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  // Stable sort by (z, arrival); visit calls it, overrides of visit may too.
  void sortAllChildren() const;

  // --- lifecycle
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and unschedules selectors, recursively.
  virtual void cleanup();
  bool isRunning() const { return m_running; }

  // Invisible: nothing drawn, no child visited. Otherwise push, transform(),
  // sort, children with z < 0, draw(), the rest, pop.
  virtual void visit();
  // Draws this node only, in its own space (the stack top holds its transform).
  virtual void draw() {}
  // Multiplies the node-to-parent transform into the current model-view matrix.
  void transform();

  // --- scheduling (the selector's class must be this node's)
  // update(dt) every frame, lower priorities first.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float) {}
  template <class T>
  void schedule(void (T::*fn)(float)) {
    scheduleSelector(selector(fn), 0, Scheduler::kRepeatForever, 0);
  }
  template <class T>
  void schedule(void (T::*fn)(float), float interval) {
    scheduleSelector(selector(fn), interval, Scheduler::kRepeatForever, 0);
  }
  template <class T>
  void schedule(void (T::*fn)(float), float interval, unsigned repeat, float delay) {
    scheduleSelector(selector(fn), interval, repeat, delay);
  }
  template <class T>
  void scheduleOnce(void (T::*fn)(float), float delay) {
    scheduleSelector(selector(fn), 0, 0, delay);
  }
  template <class T>
  void unschedule(void (T::*fn)(float)) {
    unscheduleSelector(selector(fn));
  }
  void scheduleSelector(SelectorFn fn, float interval, unsigned repeat, float delay);
  void unscheduleSelector(SelectorFn fn);
  void unscheduleAllSelectors();

  // --- actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  Scheduler* getScheduler() const { return m_scheduler; }
  ActionManager* getActionManager() const { return m_actionManager; }

 protected:
  // The model-view stack that visit works on (the renderer's).
  static MatrixStack& matrixStack();
  // Where draw() sends its quads and custom draws.
  static Renderer& renderer();

 private:
  void markTransformDirty() { m_transformDirty = true; }
  void detachChild(Node* child, bool cleanup);
  void pushDisplayedColor();
  void pushDisplayedOpacity();

  Point m_position;
  Point m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1, m_scaleY = 1;
  float m_rotation = 0;
  float m_skewX = 0, m_skewY = 0;
  bool m_visible = true;
  int m_tag = kNoTag;
  int m_zOrder = 0;
  uint64_t m_arrival = 0;

  Color3B m_color, m_displayedColor;
  uint8_t m_opacity = 255, m_displayedOpacity = 255;
  bool m_cascadeColor = false, m_cascadeOpacity = false;

  AffineTransform m_additional;
  bool m_hasAdditional = false;
  mutable AffineTransform m_transform;
  mutable bool m_transformDirty = true;

  Node* m_parent = nullptr;
  mutable std::vector<Node*> m_children;
  mutable bool m_childrenDirty = false;
  bool m_running = false;
  std::string m_debugName;

  Scheduler* m_scheduler;
  ActionManager* m_actionManager;
};

}  // namespace engine
