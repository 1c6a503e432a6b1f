#pragma once
#include <string>

class ResourceFile;

// The demo bundle's copy of the game's bitmap fonts: a "resources.assets" in the data folder with
// each font's glyph file, atlas and material on the game's quad shader, under the game's resource
// paths after kDemoFontPrefix, so the demo's scripts lay out text with the fonts the game draws
// with. Then what the demo's game scripts load under the game's paths: the character model, the
// arena target, the fuse and the sounding prop, the first player's layer clips, the common layer,
// the fuse's tick and the roaming actor's model. The demo's globalgamemanagers lists them by path
// ID, each prefab with the objects loading it reads; a test compares that listing with what this
// describes, since a change of the content that adds an object moves every ID after it.
inline constexpr const char* kDemoFontPrefix = "demo/";
// The demo's resources, as WriteDemoFonts writes them.
void DescribeDemoResources(ResourceFile& fonts);
bool WriteDemoFonts(const std::string& dataFolder, std::string& error);
