#pragma once
#include <cstdint>

// The named render queues; a queue text may add or subtract a number ("Geometry+1").
enum RenderQueue : int32_t
{
    kBackgroundRenderQueue = 1000,
    kGeometryRenderQueue = 2000,
    kAlphaTestRenderQueue = 2450,
    kTransparentRenderQueue = 3000,
    kOverlayRenderQueue = 4000,
};

// The queue a text names ("Transparent-100" is 2900; names ignore ASCII case); false, with the
// output unchanged, when the text names none. A bare number is not a queue text.
bool ParseRenderQueue(const char* text, int32_t& queue);
// Logs the error of a queue text that names no queue.
void LogUndefinedRenderQueue(const char* text);
