#pragma once
#include "Tools/ContentGenerator/RgbaImage.h"

class ResourceFile;

// The textures the registry and the characters load: seven pairs of distinct arena floors and
// the low-memory pair, four extra floors, eight body skins (each in its wearer's panel colour,
// a gradient and stripes) and the four type textures.
void DescribeModelTextures(ResourceFile& resources);

// A body skin of the hue: light at the top to dark at the bottom, with pale stripes.
RgbaImage ModelSkin(float hue);

// The character's visor: dark glass, a paler band across its middle. The game tints it with the
// character's brightness, so its darkness is its own.
RgbaImage VisorSkin();

// A cloud's soft pale blue, mottled.
RgbaImage CloudSkin();

// The stripes that tell a theme's skin sets apart while each keeps its wearer's colour.
enum class SkinLook
{
    Plain,
    Alternate,
    FineStripes,
    WideStripes,
};

// A character of type t wears skin slot (t + 3) % 4 of its theme, so slot s dresses type (s + 1) % 4.
int TypeWearingSlot(int slot);

// The skin of a texture slot (0-3) in the colour of its wearer's panel.
RgbaImage SlotSkin(int slot, SkinLook look);

// What a skin of the hue and look shows at a height from 0 (its top) to 1 (its bottom).
RgbaImage::Pixel SkinColour(float hue, SkinLook look, float height);

// The hue of player type t's panel (0 to 3).
float PanelHue(int type);

// Theme 1 dresses every character in the one skin of this hue.
constexpr float kSharedThemeSkinHue = 0.62f;
