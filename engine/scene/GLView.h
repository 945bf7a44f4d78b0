#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The show-all mapping between the host's frame (pixels) and the game's design
// area (points, origin bottom-left, y up): the whole design area visible,
// scaled by min(frame w / design w, frame h / design h), centred (letterboxed).
class GLView {
 public:
  void setFrameSize(float widthPixels, float heightPixels);
  const Size& getFrameSize() const { return m_frameSize; }
  void setDesignResolutionSize(float width, float height);
  const Size& getDesignResolutionSize() const { return m_designSize; }

  float getScale() const { return m_scale; }
  // The letterboxed viewport in GL pixels (origin bottom-left).
  const Rect& getViewport() const { return m_viewport; }

  // A host pixel (origin top-left, y down) to a design point.
  Point pixelToDesign(const Point& hostPixel) const;
  // A design point to a host pixel (origin top-left).
  Point designToPixel(const Point& designPoint) const;
  // A design rectangle to GL pixels (origin bottom-left), for scissors.
  Rect designRectToGLPixels(const Rect& designRect) const;

 private:
  void recompute();

  Size m_frameSize;
  Size m_designSize;
  float m_scale = 1;
  Rect m_viewport;
};

}  // namespace engine
