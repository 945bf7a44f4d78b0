#pragma once

namespace engine {

class RenderDevice;

// The director's render device, on which textures and programs are made;
// null when none is set.
RenderDevice* activeRenderDevice();

}  // namespace engine
