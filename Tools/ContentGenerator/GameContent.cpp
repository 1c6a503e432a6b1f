#include "Tools/ContentGenerator/GameContent.h"

#include "Tools/ContentGenerator/GameMaterials.h"
#include "Tools/ContentGenerator/GameSounds.h"
#include "Tools/ContentGenerator/ResourceFile.h"

void DescribeGameResources(ResourceFile& resources)
{
    DescribeGameMaterials(resources);
    DescribeGameSounds(resources);
}
