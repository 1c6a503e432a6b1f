#include "SpriteTestBehaviour.h"
#include "TestSupport/GameScriptWorld.h"

namespace
{
const auto* const s_SpritesWorld = ::testing::AddGlobalTestEnvironment(
    new gameworld::GameWorldEnvironment("Game_Sprites_tests", {spritetests::kTestImage, &spritetests::RegisterSpriteTestsImage}));
}
