/*
 * Holds the fixed table of atlas layouts and answers questions about it. MakeLayouts builds the
 * table, GameAtlasLayouts keeps the single copy, and the lookup by name and the overlap search
 * both read that copy. They hand out references and pointers into it, which stay valid because the
 * copy is never changed after it is built. The order of frames within an atlas carries meaning:
 * where two rectangles cross, the earlier row owns the shared pixels.
 */
#include "Tools/ContentGenerator/AtlasTables.h"

#include <stdexcept>

namespace
{
// An entry number identifies a frame only together with its table: 63 is a rosette's outer ring in
// FrameTable and a plate in ColorTable.
constexpr FrameTableKind kStage = FrameTableKind::kFrameTable;
constexpr FrameTableKind kMenu = FrameTableKind::kColorTable;
using Art = FrameArt;

// A row gives table, entry, x, y, width, height and art. The first one, FrameTable 0 at 223, 1
// with size 220 x 220, covers x 223 to 442 and y 1 to 220.
std::vector<AtlasLayout> MakeLayouts()
{
    // Entry numbers are written out, not taken from a row's position, so gaps are fine and rows
    // may be reordered, but moving a row past one it crosses changes which art shows. On the main
    // menu atlas plate 57 ends at 722 + 94 = 816 while plate 58 starts at 809, so they share rows
    // 809 to 815 and 57 paints them. The same entry may also stand on two atlases, even with
    // different art: FrameTable 60 is an info card on the screen atlas and a plain panel on batch
    // C.
    return {
        {AtlasNames::kScreen, 1024,
         {{kStage, 0, 223, 1, 220, 220, Art::kCard},        {kStage, 1, 223, 223, 220, 220, Art::kCard},      {kStage, 2, 1, 1, 220, 220, Art::kCard},
          {kStage, 3, 1, 223, 220, 220, Art::kCard},        {kStage, 4, 152, 444, 150, 150, Art::kRoundButton}, {kStage, 5, 0, 444, 150, 150, Art::kRoundButton},
          {kStage, 6, 122, 596, 120, 120, Art::kRoundButton}, {kStage, 7, 0, 596, 120, 120, Art::kRoundButton}, {kStage, 8, 445, 246, 90, 90, Art::kPauseButton},
          {kStage, 10, 144, 718, 70, 70, Art::kRoundButton}, {kStage, 11, 72, 718, 70, 70, Art::kRoundButton}, {kStage, 12, 0, 718, 70, 70, Art::kRoundButton},
          {kStage, 13, 461, 449, 150, 150, Art::kRoundButton}, {kStage, 14, 304, 444, 150, 150, Art::kRoundButton}, {kStage, 15, 482, 0, 130, 125, Art::kPanel},
          {kStage, 16, 444, 338, 90, 90, Art::kArrowBack},  {kStage, 17, 536, 338, 90, 90, Art::kSidewaysArrowBack}, {kStage, 28, 6, 802, 90, 90, Art::kArrowInfo},
          {kStage, 60, 291, 705, 648, 312, Art::kInfoCard}, {kStage, 68, 644, 261, 104, 104, Art::kRoundButton}, {kMenu, 63, 654, 2, 278, 112, Art::kPlate},
          {kMenu, 64, 646, 115, 93, 110, Art::kIcon},      {kMenu, 65, 742, 115, 93, 110, Art::kIcon},      {kMenu, 66, 840, 115, 93, 110, Art::kOnRing},
          {kMenu, 67, 444, 246, 85, 86, Art::kOffBackground}, {kMenu, 86, 557, 125, 78, 87, Art::kIcon}}},
        {AtlasNames::kOverlayWorld, 512,
         {{kStage, 31, 0, 0, 128, 128, Art::kRing},
          {kStage, 32, 130, 0, 128, 106, Art::kBubble},
          {kStage, 33, 130, 108, 44, 75, Art::kBubble},
          {kStage, 34, 176, 108, 66, 75, Art::kBubble},
          {kStage, 35, 130, 185, 62, 93, Art::kBubble},
          {kStage, 36, 194, 185, 79, 80, Art::kBubble}}},
        {AtlasNames::kBackdrop, 2560,
         {{kStage, 40, 512, 512, 512, 512, Art::kRosette},  {kStage, 41, 1024, 0, 512, 512, Art::kRosette},   {kStage, 42, 1536, 0, 512, 512, Art::kRosetteMiddleRing},
          {kStage, 43, 1024, 512, 512, 512, Art::kRosetteOuterRing}, {kStage, 44, 1536, 512, 512, 512, Art::kRosetteMiddleRing}, {kStage, 45, 0, 1024, 512, 512, Art::kRosette},
          {kStage, 46, 512, 1024, 512, 512, Art::kRosetteMiddleRing}, {kStage, 47, 0, 1536, 512, 512, Art::kRosetteOuterRing},   {kStage, 48, 512, 1536, 512, 512, Art::kRosetteOuterRing},
          {kStage, 49, 1024, 1024, 512, 512, Art::kRosette}, {kStage, 50, 1536, 1024, 512, 512, Art::kRosetteMiddleRing}, {kStage, 51, 1024, 1536, 512, 512, Art::kRosetteOuterRing},
          {kStage, 61, 2048, 2048, 512, 512, Art::kRosette}, {kStage, 62, 0, 2048, 512, 512, Art::kRosetteMiddleRing},  {kStage, 63, 512, 2048, 512, 512, Art::kRosetteOuterRing},
          {kStage, 66, 1536, 2048, 512, 512, Art::kRosetteMiddleRing}, {kStage, 67, 1024, 2048, 512, 512, Art::kRosetteOuterRing}, {kStage, 69, 1536, 1536, 512, 512, Art::kRosetteMiddleRing},
          {kStage, 70, 2048, 0, 512, 512, Art::kRosetteMiddleRing},   {kStage, 71, 0, 0, 512, 512, Art::kRosette}}},
        {AtlasNames::kMenuMain, 2048,
         {{kMenu, 26, 1, 486, 444, 515, Art::kMenuTile},   {kMenu, 27, 436, 0, 424, 496, Art::kMenuTile},   {kMenu, 28, 0, 0, 398, 496, Art::kMenuTile},
          {kMenu, 42, 1536, 0, 512, 512, Art::kRoundButton}, {kMenu, 46, 1024, 0, 512, 508, Art::kRoundButton}, {kMenu, 57, 486, 722, 548, 94, Art::kPlate},
          {kMenu, 58, 486, 809, 548, 94, Art::kPlate},     {kMenu, 69, 968, 500, 512, 512, Art::kRoundButton}, {kMenu, 71, 1576, 515, 421, 475, Art::kMenuTile},
          {kMenu, 72, 1, 1001, 405, 480, Art::kMenuTile},  {kMenu, 73, 472, 1001, 395, 480, Art::kMenuTile}, {kMenu, 74, 1305, 1020, 507, 480, Art::kMenuTile},
          // The random tile (89) before the unused frame 76 that lies on it, so the tile keeps its own picture.
          {kMenu, 89, 1, 1480, 405, 496, Art::kMenuTile}, {kMenu, 76, 1, 1480, 405, 480, Art::kMenuTile},  {kMenu, 78, 880, 1001, 425, 480, Art::kMenuTile}, {kMenu, 79, 407, 1480, 471, 495, Art::kMenuTile},
          {kMenu, 80, 900, 1480, 405, 495, Art::kMenuTile}, {kMenu, 81, 1693, 1794, 355, 254, Art::kSidewaysCard},   {kMenu, 82, 1693, 1539, 355, 254, Art::kSidewaysCard},
          {kMenu, 83, 1337, 1794, 355, 254, Art::kSidewaysCard},   {kMenu, 84, 1337, 1539, 355, 254, Art::kSidewaysCard},   {kMenu, 85, 1800, 1166, 244, 355, Art::kMenuTile},
          {kMenu, 87, 1835, 990, 170, 170, Art::kRoundButton}}},
        {AtlasNames::kMenuBatchA, 1024, {{kMenu, 2, 0, 0, 1024, 768, Art::kBackdrop}}},
        {AtlasNames::kMenuBatchB, 1024,
         {{kMenu, 47, 0, 0, 1024, 455, Art::kFloor},       {kMenu, 54, 304, 459, 130, 216, Art::kMenuButton}, {kMenu, 55, 442, 484, 134, 191, Art::kMenuButton},
          {kMenu, 56, 280, 686, 289, 296, Art::kTitle},    {kMenu, 68, 582, 459, 130, 216, Art::kMenuButton}, {kMenu, 70, 753, 450, 139, 241, Art::kMenuButton},
          {kMenu, 77, 582, 686, 130, 216, Art::kMenuButton}, {kMenu, 88, 753, 686, 130, 216, Art::kMenuButton}, {kMenu, 90, 890, 450, 133, 241, Art::kMenuButton}}},
        // The notice card's two page plates come before the pictures whose rectangles they cross,
        // so the card's pages read as plates; the dialog's picture keeps the rest of its frame.
        {AtlasNames::kMenuBatchC, 1024,
         {{kMenu, 44, 1, 1, 1024, 712, Art::kPicture},
          {kMenu, 57, 486, 722, 548, 94, Art::kPlate},
          {kMenu, 58, 486, 809, 548, 94, Art::kPlate},
          {kMenu, 45, 480, 500, 507, 500, Art::kPicture},
          {kMenu, 59, 600, 900, 320, 80, Art::kPlate},
          {kMenu, 60, 2, 933, 90, 90, Art::kSidewaysArrowBack},
          {kStage, 60, 291, 705, 648, 312, Art::kPanel}}},
    };
}
}

// Callers may keep the reference, or pointers to layouts and frames inside it, for as long as the
// program's statics live.
const std::vector<AtlasLayout>& GameAtlasLayouts()
{
    // Built on the first call and shared by later ones; the language makes this first
    // initialisation happen once even when threads race for it.
    static const std::vector<AtlasLayout> layouts = MakeLayouts();
    return layouts;
}

// Compares names exactly, case included, so callers do best to pass an AtlasNames constant.
const AtlasLayout& FindAtlasLayout(const std::string& name)
{
    for (const AtlasLayout& layout : GameAtlasLayouts())
        if (layout.name == name)
            return layout;
    // An unknown name ends here: there is no null or default layout to test for, and a caller that
    // can't be sure of the name has to catch this.
    throw std::out_of_range("no atlas " + name);
}

const char* TableName(FrameTableKind table)
{
    // Whatever is not kFrameTable reads as ColorTable, so a third kind of table would need its own
    // case here.
    return table == FrameTableKind::kFrameTable ? "FrameTable" : "ColorTable";
}

// The ranges are half-open, so frames that merely touch do not overlap: backdrop frame 46 ends at
// x = 512 + 512 = 1024, just where frame 49 starts, and 1024 < 1024 is false. Plates 57 and 58 do
// overlap, since 809 < 816. Swapping a and b gives the same answer.
bool Overlaps(const AtlasFrame& a, const AtlasFrame& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Compares frames within one atlas only; equal rectangles on different atlases are not a pair.
// Starting j at i + 1 reports a pair once, never pairs a frame with itself, and keeps the earlier
// row as first. Menu tile 89 therefore comes out as first and frame 76 as second.
std::vector<FrameOverlap> FindFrameOverlaps()
{
    std::vector<FrameOverlap> overlaps;
    // The loop variable has to be a reference: the pairs store its address and its frames'
    // addresses, and a copy would be gone after its turn.
    for (const AtlasLayout& layout : GameAtlasLayouts())
        for (size_t i = 0; i < layout.frames.size(); ++i)
            for (size_t j = i + 1; j < layout.frames.size(); ++j)
                if (Overlaps(layout.frames[i], layout.frames[j]))
                    overlaps.push_back({&layout, &layout.frames[i], &layout.frames[j]});
    return overlaps;
}
