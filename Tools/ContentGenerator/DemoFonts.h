#pragma once
#include <string>

// The demo bundle's copy of the game's bitmap fonts: a "resources.assets" in the data folder with
// each font's glyph file, atlas and material on the game's quad shader, so the demo's scripts lay
// out text with the same fonts the game draws with. The objects' path IDs, in writing order: the
// shader 2, then per font (interface, panel) its glyph file, atlas and material.
bool WriteDemoFonts(const std::string& dataFolder, std::string& error);
