#pragma once

#include "engine/render/PixelFormat.h"

// Texture and label settings chosen by the first scene from the device's
// memory; their readers (sprites and labels of the framework, the board
// pictures, the picture choice) own their meaning.

// Labels rendered at twice the font size and shown at scale 0.5.
extern bool s_enableRetinaText;
// Most texture packs of ordinary pictures in one level.
extern int TEXTURE_LIMITS;
// Board pictures.
extern engine::PixelFormat DEFAULT_TEXTURE_16BIT_FORMAT_ALPHA;
// Full-screen backgrounds.
extern engine::PixelFormat DEFAULT_TEXTURE_16BIT_FORMAT_NO_ALPHA;
// The default that temporary format changes restore.
extern engine::PixelFormat DEFAULT_TEXTURE_FORMAT_ALPHA;

// The memory figure, as the host reports it, from which a device counts as roomy.
constexpr int kRoomyDeviceMemory = 800;

// Sets the five from the device's memory figure.
void setTextureGlobalsForMemory(int memory);
