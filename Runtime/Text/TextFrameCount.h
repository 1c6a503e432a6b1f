#pragma once
#include <cstdint>

// The frame number text caches stamp their entries with: the GUI frame count (0 before the time
// manager exists).
int32_t GetTextFrameCount();
