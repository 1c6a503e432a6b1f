/*
 * Fills one shared ResourceFile by running five describers in a fixed order, with materials,
 * sounds and model textures added before the two sets of prefabs.
 */
#include "Tools/ContentGenerator/GameContent.h"

#include "Tools/ContentGenerator/FlowPrefabs.h"
#include "Tools/ContentGenerator/GameMaterials.h"
#include "Tools/ContentGenerator/GamePrefabs.h"
#include "Tools/ContentGenerator/ModelTextures.h"
#include "Tools/ContentGenerator/GameSounds.h"
#include "Tools/ContentGenerator/ResourceFile.h"

void DescribeGameResources(ResourceFile& resources)
{
    DescribeGameMaterials(resources);
    DescribeGameSounds(resources);
    DescribeModelTextures(resources);
    DescribeGamePrefabs(resources);
    DescribeFlowPrefabs(resources);
}
