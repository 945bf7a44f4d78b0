/*
 * Fetches the device through the director's renderer on each call, caching nothing.
 */
#include "engine/render/ActiveRenderDevice.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RenderDevice* activeRenderDevice() { return Director::getInstance()->getRenderer()->getDevice(); }

}  // namespace engine
