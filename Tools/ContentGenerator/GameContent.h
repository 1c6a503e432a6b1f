#pragma once

class ResourceFile;

// Everything the game's scripts load by path: the stage's and the menu's atlases with their
// materials, and the sounds.
void DescribeGameResources(ResourceFile& resources);
