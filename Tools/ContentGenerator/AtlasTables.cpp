#include "Tools/ContentGenerator/AtlasTables.h"

#include <stdexcept>

namespace
{
constexpr FrameTableKind F = FrameTableKind::kFrameTable;
constexpr FrameTableKind C = FrameTableKind::kColorTable;
using A = FrameArt;

std::vector<AtlasLayout> MakeLayouts()
{
    return {
        {AtlasNames::kScreen, 1024,
         {{F, 0, 223, 1, 220, 220, A::kCard},        {F, 1, 223, 223, 220, 220, A::kCard},      {F, 2, 1, 1, 220, 220, A::kCard},
          {F, 3, 1, 223, 220, 220, A::kCard},        {F, 4, 152, 444, 150, 150, A::kRoundButton}, {F, 5, 0, 444, 150, 150, A::kRoundButton},
          {F, 6, 122, 596, 120, 120, A::kRoundButton}, {F, 7, 0, 596, 120, 120, A::kRoundButton}, {F, 8, 445, 246, 90, 90, A::kPauseButton},
          {F, 10, 144, 718, 70, 70, A::kRoundButton}, {F, 11, 72, 718, 70, 70, A::kRoundButton}, {F, 12, 0, 718, 70, 70, A::kRoundButton},
          {F, 13, 461, 449, 150, 150, A::kRoundButton}, {F, 14, 304, 444, 150, 150, A::kRoundButton}, {F, 15, 482, 0, 130, 125, A::kPanel},
          {F, 16, 444, 338, 90, 90, A::kArrowBack},  {F, 17, 536, 338, 90, 90, A::kArrowInfo}, {F, 28, 6, 802, 90, 90, A::kRoundButton},
          {F, 60, 291, 705, 648, 312, A::kPanel},    {F, 68, 644, 261, 104, 104, A::kRoundButton}, {C, 63, 654, 2, 278, 112, A::kPlate},
          {C, 64, 646, 115, 93, 110, A::kIcon},      {C, 65, 742, 115, 93, 110, A::kIcon},      {C, 66, 840, 115, 93, 110, A::kOnRing},
          {C, 67, 444, 246, 85, 86, A::kOffBackground}, {C, 86, 557, 125, 78, 87, A::kIcon}}},
        {AtlasNames::kOverlayWorld, 512,
         {{F, 31, 0, 0, 128, 128, A::kRing},
          {F, 32, 130, 0, 128, 106, A::kBubble},
          {F, 33, 130, 108, 44, 75, A::kBubble},
          {F, 34, 176, 108, 66, 75, A::kBubble},
          {F, 35, 130, 185, 62, 93, A::kBubble},
          {F, 36, 194, 185, 79, 80, A::kBubble}}},
        {AtlasNames::kBackdrop, 2560,
         {{F, 40, 512, 512, 512, 512, A::kRosette},  {F, 41, 1024, 0, 512, 512, A::kRosette},   {F, 42, 1536, 0, 512, 512, A::kRosette},
          {F, 43, 1024, 512, 512, 512, A::kRosette}, {F, 44, 1536, 512, 512, 512, A::kRosette}, {F, 45, 0, 1024, 512, 512, A::kRosette},
          {F, 46, 512, 1024, 512, 512, A::kRosette}, {F, 47, 0, 1536, 512, 512, A::kRosette},   {F, 48, 512, 1536, 512, 512, A::kRosette},
          {F, 49, 1024, 1024, 512, 512, A::kRosette}, {F, 50, 1536, 1024, 512, 512, A::kRosette}, {F, 51, 1024, 1536, 512, 512, A::kRosette},
          {F, 61, 2048, 2048, 512, 512, A::kRosette}, {F, 62, 0, 2048, 512, 512, A::kRosette},  {F, 63, 512, 2048, 512, 512, A::kRosette},
          {F, 66, 1536, 2048, 512, 512, A::kRosette}, {F, 67, 1024, 2048, 512, 512, A::kRosette}, {F, 69, 1536, 1536, 512, 512, A::kRosette},
          {F, 70, 2048, 0, 512, 512, A::kRosette},   {F, 71, 0, 0, 512, 512, A::kRosette}}},
        {AtlasNames::kMenuMain, 2048,
         {{C, 26, 1, 486, 444, 515, A::kMenuTile},   {C, 27, 436, 0, 424, 496, A::kMenuTile},   {C, 28, 0, 0, 398, 496, A::kMenuTile},
          {C, 42, 1536, 0, 512, 512, A::kRoundButton}, {C, 46, 1024, 0, 512, 508, A::kRoundButton}, {C, 57, 486, 722, 548, 94, A::kPlate},
          {C, 58, 486, 809, 548, 94, A::kPlate},     {C, 69, 968, 500, 512, 512, A::kRoundButton}, {C, 71, 1576, 515, 421, 475, A::kMenuTile},
          {C, 72, 1, 1001, 405, 480, A::kMenuTile},  {C, 73, 472, 1001, 395, 480, A::kMenuTile}, {C, 74, 1305, 1020, 507, 480, A::kMenuTile},
          {C, 76, 1, 1480, 405, 480, A::kMenuTile},  {C, 78, 880, 1001, 425, 480, A::kMenuTile}, {C, 79, 407, 1480, 471, 495, A::kMenuTile},
          {C, 80, 900, 1480, 405, 495, A::kMenuTile}, {C, 81, 1693, 1794, 355, 254, A::kCard},   {C, 82, 1693, 1539, 355, 254, A::kCard},
          {C, 83, 1337, 1794, 355, 254, A::kCard},   {C, 84, 1337, 1539, 355, 254, A::kCard},   {C, 85, 1800, 1166, 244, 355, A::kMenuTile},
          {C, 87, 1835, 990, 170, 170, A::kRoundButton}, {C, 89, 1, 1480, 405, 496, A::kMenuTile}}},
        {AtlasNames::kMenuBatchA, 1024, {{C, 2, 0, 0, 1024, 768, A::kBackdrop}}},
        {AtlasNames::kMenuBatchB, 1024,
         {{C, 47, 0, 0, 1024, 455, A::kFloor},       {C, 54, 304, 459, 130, 216, A::kMenuButton}, {C, 55, 442, 484, 134, 191, A::kMenuButton},
          {C, 56, 280, 686, 289, 296, A::kTitle},    {C, 68, 582, 459, 130, 216, A::kMenuButton}, {C, 70, 753, 450, 139, 241, A::kMenuButton},
          {C, 77, 582, 686, 130, 216, A::kMenuButton}, {C, 88, 753, 686, 130, 216, A::kMenuButton}, {C, 90, 890, 450, 133, 241, A::kMenuButton}}},
        {AtlasNames::kMenuBatchC, 1024,
         {{C, 44, 1, 1, 1024, 712, A::kPicture},
          {C, 45, 480, 500, 507, 500, A::kPicture},
          {C, 59, 600, 900, 320, 80, A::kPlate},
          {C, 60, 2, 933, 90, 90, A::kArrowBack},
          {F, 60, 291, 705, 648, 312, A::kPanel}}},
    };
}
}

const std::vector<AtlasLayout>& GameAtlasLayouts()
{
    static const std::vector<AtlasLayout> layouts = MakeLayouts();
    return layouts;
}

const AtlasLayout& FindAtlasLayout(const std::string& name)
{
    for (const AtlasLayout& layout : GameAtlasLayouts())
        if (layout.name == name)
            return layout;
    throw std::out_of_range("no atlas " + name);
}

const char* TableName(FrameTableKind table)
{
    return table == FrameTableKind::kFrameTable ? "FrameTable" : "ColorTable";
}

bool Overlaps(const AtlasFrame& a, const AtlasFrame& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<FrameOverlap> FindFrameOverlaps()
{
    std::vector<FrameOverlap> overlaps;
    for (const AtlasLayout& layout : GameAtlasLayouts())
        for (size_t i = 0; i < layout.frames.size(); ++i)
            for (size_t j = i + 1; j < layout.frames.size(); ++j)
                if (Overlaps(layout.frames[i], layout.frames[j]))
                    overlaps.push_back({&layout, &layout.frames[i], &layout.frames[j]});
    return overlaps;
}
