#pragma once
#include <cstdint>

#include "Game/Sprites/QuadFrame.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

// The menu's table of atlas rectangles (a static class): 100 frames, zero until Fill writes the
// 43 the menu screens draw. A frame's rectangle lies on the atlas of the batch its quad goes into.
namespace Game
{
struct ColorTable : VObject
{
    static constexpr int32_t kFrameCount = 100;

    static inline VArrayOf<QuadFrame>* frames = nullptr;

    // Makes the 100 frames, all zero.
    static void Create();
    // Writes the menu's 43 frames; the others keep what they hold.
    static void Fill();
    // An index outside 0..99 raises the index exception.
    static void Set(int32_t index, QuadFrame frame);
    static QuadFrame Get(int32_t index);
    // The frame's size times the tuning scale.
    static float ScaledWidth(int32_t index);
    static float ScaledHeight(int32_t index);
};

void RegisterColorTableClass(const char* image);
}
