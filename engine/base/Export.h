#pragma once

// Marks what the shared library shows a host; everything else is hidden.
#define ENGINE_EXPORT __attribute__((visibility("default")))
