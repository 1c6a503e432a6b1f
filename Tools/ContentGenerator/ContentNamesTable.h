#pragma once
#include <string>

// The game's content in one Markdown page (docs/game-content.md): the scenes and their objects,
// the layers, every resource path with its kind, and each atlas's frames with their rectangles
// and the frames that share pixels.
std::string ContentNamesTable();
