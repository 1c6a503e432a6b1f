/*
 * Keeps the menu's atlas rectangles in one shared array, looked up by a fixed frame number. Create
 * allocates the array, Fill copies the constant list into it through Set, and Get returns copies,
 * from which ScaledWidth and ScaledHeight work out layout sizes. The array must exist before Fill
 * runs.
 */
#include "Game/Flow/Widgets/ColorTable.h"

#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
// Pairs a frame with its slot, so the list can leave gaps: it goes from 2 straight to 26, and Fill
// does not touch slot 3.
struct IndexedFrame
{
    int32_t index;
    QuadFrame frame;
};

// Backdrop, floor, title and menu buttons; screen-three pictures and marker; the mode tiles.
constexpr IndexedFrame kMenuFrames[] = {
    {2, {0, 0, 1024, 768, false, false}},       {26, {1, 486, 444, 515, false, false}},     {27, {436, 0, 424, 496, false, false}},
    {28, {0, 0, 398, 496, false, false}},       {42, {1536, 0, 512, 512, false, false}},    {44, {1, 1, 1024, 712, false, false}},
    {45, {480, 500, 507, 500, false, false}},   {46, {1024, 0, 512, 508, false, false}},    {47, {0, 0, 1024, 455, false, false}},
    {54, {304, 459, 130, 216, false, false}},   {55, {442, 484, 134, 191, false, false}},   {56, {280, 686, 289, 296, false, false}},
    {57, {486, 722, 548, 94, false, false}},    {58, {486, 809, 548, 94, false, false}},    {59, {600, 900, 320, 80, false, false}},
    {60, {2, 933, 90, 90, false, false}},       {63, {654, 2, 278, 112, false, false}},     {64, {646, 115, 93, 110, false, false}},
    {65, {742, 115, 93, 110, false, false}},    {66, {840, 115, 93, 110, false, false}},    {67, {444, 246, 85, 86, false, false}},
    {68, {582, 459, 130, 216, false, false}},   {69, {968, 500, 512, 512, false, false}},   {70, {753, 450, 139, 241, false, false}},
    {71, {1576, 515, 421, 475, false, false}},  {72, {1, 1001, 405, 480, false, false}},    {73, {472, 1001, 395, 480, false, false}},
    {74, {1305, 1020, 507, 480, false, false}}, {76, {1, 1480, 405, 480, false, false}},    {77, {582, 686, 130, 216, false, false}},
    {78, {880, 1001, 425, 480, false, false}},  {79, {407, 1480, 471, 495, false, false}},  {80, {900, 1480, 405, 495, false, false}},
    {81, {1693, 1794, 355, 254, false, false}}, {82, {1693, 1539, 355, 254, false, false}}, {83, {1337, 1794, 355, 254, false, false}},
    {84, {1337, 1539, 355, 254, false, false}}, {85, {1800, 1166, 244, 355, false, false}}, {86, {557, 125, 78, 87, false, false}},
    {87, {1835, 990, 170, 170, false, false}},  {88, {753, 686, 130, 216, false, false}},   {89, {1, 1480, 405, 496, false, false}},
    {90, {890, 450, 133, 241, true, false}},
};
// Stops the build when an entry is added or dropped without updating the count. It checks neither
// range nor repeats: an index must stay below kFrameCount, and of two entries with one index the
// later would win.
static_assert(sizeof(kMenuFrames) / sizeof(kMenuFrames[0]) == 43);
}

// A second call puts a zeroed array in place of the filled one, so Fill would have to run again.
void ColorTable::Create() { frames = Vaxo::NewArrayOf<QuadFrame>(kFrameCount); }

void ColorTable::Fill()
{
    for (const IndexedFrame& entry : kMenuFrames)
        Set(entry.index, entry.frame);
}

void ColorTable::Set(int32_t index, QuadFrame frame) { Vaxo::ArrayAt<QuadFrame>(Vaxo::Static<&ColorTable::frames>(), index) = frame; }

QuadFrame ColorTable::Get(int32_t index) { return Vaxo::ArrayAt<QuadFrame>(Vaxo::Static<&ColorTable::frames>(), index); }

float ColorTable::ScaledWidth(int32_t index) { return static_cast<float>(Get(index).width) * GameTuning::layoutScale; }

float ColorTable::ScaledHeight(int32_t index) { return static_cast<float>(Get(index).height) * GameTuning::layoutScale; }

void RegisterColorTableClass(const char* image)
{
    using T = ColorTable;
    // Create runs as the class constructor; Fill is an ordinary method and needs a call of its
    // own.
    Vaxo::Class<T>(image, "Game", "ColorTable")
        .StaticField<&T::frames>("frames")
        VAXO_METHODS(T, Create, Fill, Set, Get, ScaledWidth, ScaledHeight)
        .ClassConstructor(&T::Create);
}
}
