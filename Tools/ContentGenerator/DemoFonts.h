#pragma once
#include <string>

// The demo bundle's copy of the game's bitmap fonts: a "resources.assets" in the data folder with
// each font's glyph file, atlas and material on the game's quad shader, under the game's resource
// paths after kDemoFontPrefix, so the demo's scripts lay out text with the fonts the game draws
// with. Then what the demo's game scripts load under the game's paths: the character model, the
// arena target, the fuse and the sounding prop, the first player's layer clips, the common layer
// and the fuse's tick. The objects' path IDs, in writing order: the shader 2, then per font
// (interface, panel) its glyph file, atlas and material; the character model's root 41, the
// target's 81, the fuse's 106, the sounding prop's 117; the layer clips of slots 0-3 128-131, the
// common layer 132 and the tick 133. The demo's globalgamemanagers lists them.
inline constexpr const char* kDemoFontPrefix = "demo/";
bool WriteDemoFonts(const std::string& dataFolder, std::string& error);
