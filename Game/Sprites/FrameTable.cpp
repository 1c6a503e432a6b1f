/*
 * Keeps the shared frame table and index list in static arrays that the class constructor
 * allocates. The accessors go through Vaxo::Static instead of the raw pointers, which are null
 * until that constructor has run.
 */
#include "Game/Sprites/FrameTable.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
void MakeTables()
{
    FrameTable::frames = Vaxo::NewArrayOf<QuadFrame>(FrameTable::kFrameCount);
    FrameTable::frameIndexList = Vaxo::NewArrayOf<int32_t>(FrameTable::kIndexListLength);
}
}

void FrameTable::SetFrame(int32_t index, QuadFrame frame) { Vaxo::ArrayAt<QuadFrame>(Vaxo::Static<&FrameTable::frames>(), index) = frame; }

QuadFrame FrameTable::GetFrame(int32_t index) { return Vaxo::ArrayAt<QuadFrame>(Vaxo::Static<&FrameTable::frames>(), index); }

// Hands out the shared array itself, so a caller's writes are seen by later callers.
VArrayOf<int32_t>* FrameTable::GetFrameIndexList() { return Vaxo::Static<&FrameTable::frameIndexList>(); }

void RegisterFrameTable(const char* image)
{
    Vaxo::Class<FrameTable>(image, "Game", "FrameTable")
        VAXO_STATIC_FIELDS(FrameTable, frames, frameIndexList)
        VAXO_METHODS(FrameTable, SetFrame, GetFrame, GetFrameIndexList)
        .ClassConstructor(&MakeTables);
}
}
