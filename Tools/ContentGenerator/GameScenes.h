#pragma once
#include "Tools/ContentGenerator/FileDescription.h"

// The game's two scenes: level0 "boot" (a clearing camera and the scene loader) and level1
// "arena" (the start-up object, the services, the main camera, the sound groups, the start-up
// overlay, the scene light and the arena centre it looks at).
void DescribeBootScene(FileDescription& file);
void DescribeArenaScene(FileDescription& file);
