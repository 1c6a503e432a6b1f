#pragma once
#include <string>

// Writes a one-scene bundle that lays out the stage's and the menu's atlases side by side, each
// frame outlined with its table and entry ("F12" for FrameTable 12, "C63" for ColorTable 63),
// for a screenshot that shows which frame is where. The game's own atlases carry no numbers.
bool WriteAtlasPreview(const std::string& bundleFolder, std::string& error);
