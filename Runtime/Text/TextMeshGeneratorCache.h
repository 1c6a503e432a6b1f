#pragma once
#include <memory>
#include <vector>

#include "Runtime/Text/TextMeshGenerator.h"

// The laid-out texts of recent frames, keyed by every setting: a text drawn every frame is laid
// out once. Entries unused for more than five frames are purged; a font texture rebuild flushes
// them all. Main thread only.
class TextMeshGeneratorCache
{
public:
    static constexpr int32_t kUnusedFramesKept = 5;
    static constexpr int32_t kAnyAnchor = 9;
    static constexpr int32_t kAlignmentFollowsAnchor = 3;

    // The cached layout of the settings, generated when missing. A font of none is the built-in
    // "Arial.ttf"; anchor 9 matches any anchor and alignment; alignment 3 takes the anchor's
    // column. Null only when there is no font at all. Valid for the current frame.
    static TextMeshGenerator* Get(TextGenerationSettings settings);
    static void Purge();
    static void Flush();
    static size_t GetCount();
};
