#pragma once
#include <string>
#include <vector>

// The atlases of the game and the frames drawn on each: the stage's frame table (entries of
// `FrameTable`) and the menu's 43-entry `ColorTable`, each rectangle in pixels from the
// texture's top-left corner, with the art it is drawn as.
enum class FrameTableKind
{
    kFrameTable,
    kColorTable,
};

enum class FrameArt
{
    kCard,
    kRoundButton,
    kArrowBack,
    kArrowInfo,
    kPauseButton,
    kPanel,
    // A panel carrying the pictures of the lobby's information card.
    kInfoCard,
    kRing,
    kBubble,
    // A button's three stacked quads: a pale centre disc the game tints, inside a middle and an
    // outer ring whose open centres let it show.
    kRosette,
    kRosetteMiddleRing,
    kRosetteOuterRing,
    kBackdrop,
    kFloor,
    kTitle,
    kMenuTile,
    kMenuButton,
    kPicture,
    kPlate,
    kIcon,
    kOnRing,
    kOffBackground,
    // Drawn on their side: the game turns these frames by -90 degrees to stand them up.
    kSidewaysCard,
    kSidewaysArrowBack,
};

struct AtlasFrame
{
    FrameTableKind table;
    int entry;
    int x, y, width, height;
    FrameArt art;
};

struct AtlasLayout
{
    // The atlas's name in the names table and its size in pixels (the size its batch gives).
    std::string name;
    int size;
    std::vector<AtlasFrame> frames;
};

// The stage's screen (1024), overlay and world (512) and backdrop (2560) atlases; the menu's
// main (2048) atlas and its three 1024 batch atlases.
const std::vector<AtlasLayout>& GameAtlasLayouts();
const AtlasLayout& FindAtlasLayout(const std::string& name);
const char* TableName(FrameTableKind table);

namespace AtlasNames
{
constexpr const char* kScreen = "screen";
constexpr const char* kOverlayWorld = "overlayWorld";
constexpr const char* kBackdrop = "backdrop";
constexpr const char* kMenuMain = "menuMain";
constexpr const char* kMenuBatchA = "menuBatchA";
constexpr const char* kMenuBatchB = "menuBatchB";
constexpr const char* kMenuBatchC = "menuBatchC";
}

// Pairs of frames whose rectangles share pixels on one atlas; the earlier frame paints the shared
// pixels, the later shows them.
struct FrameOverlap
{
    const AtlasLayout* atlas;
    const AtlasFrame* first;
    const AtlasFrame* second;
};
std::vector<FrameOverlap> FindFrameOverlaps();
bool Overlaps(const AtlasFrame& a, const AtlasFrame& b);
