/*
 * Registers the script world with GoogleTest, which takes ownership of it.
 */
#include "TestSupport/GameScriptWorld.h"

namespace
{
const auto* const s_SpritesWorld =
    ::testing::AddGlobalTestEnvironment(new scriptworld::GameScriptWorldEnvironment("SpritesBundle", "Game_Sprites_tests", nullptr, nullptr));
}
