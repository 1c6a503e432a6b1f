#pragma once
#include "Tools/ContentGenerator/RgbaImage.h"

class ResourceFile;

// The textures the registry and the characters load: seven pairs of distinct arena floors and
// the low-memory pair, four extra floors, eight body skins (a hue per player type, a gradient
// and stripes) and the four type textures.
void DescribeModelTextures(ResourceFile& resources);

// A body skin of the hue: light at the top to dark at the bottom, with pale stripes.
RgbaImage ModelSkin(float hue);
