#pragma once
#include <string>

// The demo bundle's copy of the game's bitmap fonts: a "resources.assets" in the data folder with
// each font's glyph file, atlas and material on the game's quad shader, under the game's resource
// paths after kDemoFontPrefix, so the demo's scripts lay out text with the fonts the game draws
// with. Then what the demo's game scripts load under the game's paths: the character model, the
// arena target, the fuse and the sounding prop, the first player's layer clips, the common layer,
// the fuse's tick and the roaming actor's model. The objects' path IDs, in writing order: the
// shader 2, then per font (interface, panel) its glyph file, atlas and material; the character
// model's root 41, the target's textures 81 and 82 and its root 83, the fuse's 108, the sounding
// prop's 119; the layer clips of slots 0-3 130-133, the common layer 134 and the tick 135; the
// roaming model's shader 136, its sphere 137 and its root 139. The demo's globalgamemanagers lists
// them, each prefab with the objects loading it reads.
inline constexpr const char* kDemoFontPrefix = "demo/";
bool WriteDemoFonts(const std::string& dataFolder, std::string& error);
