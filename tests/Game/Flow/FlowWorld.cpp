/*
 * Registers the game world's environment before main; GoogleTest then owns it.
 */
#include "TestSupport/GameScriptWorld.h"

namespace
{
const auto* const s_FlowWorld = ::testing::AddGlobalTestEnvironment(new gameworld::GameWorldEnvironment("Game_Flow_tests"));
}
