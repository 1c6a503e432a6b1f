#pragma once
#include <cstdint>

#include "Game/Sprites/QuadFrame.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

// The process-wide table of atlas rectangles the game addresses by small index (a static class):
// 100 frames and a list of five frame indices, all zero until the stage set-up writes them.
namespace Game
{
struct FrameTable : VObject
{
    static constexpr int32_t kFrameCount = 100;
    static constexpr int32_t kIndexListLength = 5;

    static inline VArrayOf<QuadFrame>* frames = nullptr;
    static inline VArrayOf<int32_t>* frameIndexList = nullptr;

    // An index outside 0..99 raises the index exception.
    static void SetFrame(int32_t index, QuadFrame frame);
    static QuadFrame GetFrame(int32_t index);
    // The index list, made on first use of the class.
    static VArrayOf<int32_t>* GetFrameIndexList();
};

void RegisterFrameTable(const char* image);
}
