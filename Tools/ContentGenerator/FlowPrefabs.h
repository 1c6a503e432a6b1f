#pragma once

class ResourceFile;

// What the flow and the modes load beside the registry's assets: the theme textures and
// particles, the bumper prop, the pickups and their companion, the menu mascot (the game state's
// flow object), the world object's body, the effects, the roaming actor and the achievements
// folder.
void DescribeFlowPrefabs(ResourceFile& resources);
// What the engine demo's resources take of them: the roaming actor's model.
void DescribeDemoFlowPrefabs(ResourceFile& resources);
