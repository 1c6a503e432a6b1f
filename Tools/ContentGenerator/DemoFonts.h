#pragma once
#include <string>

// The demo bundle's copy of the game's bitmap fonts: a "resources.assets" in the data folder with
// each font's glyph file, atlas and material on the game's quad shader, under the game's resource
// paths after kDemoFontPrefix, so the demo's scripts lay out text with the fonts the game draws
// with. The objects' path IDs, in writing order: the shader 2, then per font (interface, panel)
// its glyph file, atlas and material; then the game's character model, its root at path ID 41 (the
// character demo spawns it). The demo's globalgamemanagers lists them.
inline constexpr const char* kDemoFontPrefix = "demo/";
bool WriteDemoFonts(const std::string& dataFolder, std::string& error);
