#include <gtest/gtest.h>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"

using namespace scenetests;

TEST(ScriptScenesLifeCycle, Dump)
{
    StepFrames(3);
    for (const auto& entry : Journal())
        std::printf("%s\n", entry.c_str());
}
