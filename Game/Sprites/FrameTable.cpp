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

void EnsureTables() { Vaxo::EnsureClassConstructed(VClassOf<FrameTable>::Get()); }
}

void FrameTable::SetFrame(int32_t index, QuadFrame frame)
{
    EnsureTables();
    Vaxo::ArrayAt<QuadFrame>(frames, index) = frame;
}

QuadFrame FrameTable::GetFrame(int32_t index)
{
    EnsureTables();
    return Vaxo::ArrayAt<QuadFrame>(frames, index);
}

VArrayOf<int32_t>* FrameTable::GetFrameIndexList()
{
    EnsureTables();
    return frameIndexList;
}

void RegisterFrameTable(const char* image)
{
    Vaxo::Class<FrameTable>(image, "Game", "FrameTable")
        .StaticField<&FrameTable::frames>("frames")
        .StaticField<&FrameTable::frameIndexList>("frameIndexList")
        .Method<&FrameTable::SetFrame>("SetFrame")
        .Method<&FrameTable::GetFrame>("GetFrame")
        .Method<&FrameTable::GetFrameIndexList>("GetFrameIndexList")
        .ClassConstructor(&MakeTables);
}
}
