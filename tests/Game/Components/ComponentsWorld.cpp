/*
 * Registers the shared script world with GoogleTest during static initialization and steps it by
 * single frames.
 */
#include "ComponentsWorld.h"

#include "TestSupport/GameScriptWorld.h"

namespace componenttests
{
namespace
{
const auto* const s_World =
    ::testing::AddGlobalTestEnvironment(new scriptworld::GameScriptWorldEnvironment("ComponentsBundle", "Game_Components_tests", nullptr, nullptr));
}

void StepFrame() { scriptworld::StepPlayerFrames(1, 1.0 / 60.0); }
}
