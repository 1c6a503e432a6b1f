#include "TestSupport/GameScriptWorld.h"

namespace
{
const auto* const s_CoreWorld =
    ::testing::AddGlobalTestEnvironment(new scriptworld::GameScriptWorldEnvironment("CoreBundle", "Game_Core_tests", nullptr, nullptr));
}
