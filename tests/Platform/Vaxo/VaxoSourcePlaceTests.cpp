#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoSourcePlace.h"

namespace
{
// Traces name files below the tree's root, whichever clone compiled them: a compiler cache shared
// between clones hands one clone objects that name another clone's absolute paths.
TEST(SourcePlaceTest, AFileIsNamedFromTheTreesRootWhicheverCloneCompiledIt)
{
    struct Case
    {
        const char* file;
        const char* named;
    };
    const Case cases[] = {
        { "../Game/Core/GameState.cpp", "Game/Core/GameState.cpp" },
        { "./Tools/DemoBundle/FaultProbe.cpp", "Tools/DemoBundle/FaultProbe.cpp" },
        { "/elsewhere/clone/Platform/Vaxo/VaxoException.cpp", "Platform/Vaxo/VaxoException.cpp" },
        { "/elsewhere/clone/tests/Runtime/Audio/AudioTests.cpp", "tests/Runtime/Audio/AudioTests.cpp" },
        { "Form/Deep.cpp", "Form/Deep.cpp" },
        // A build folder outside the tree: the compiler cache names sources relative to the folder
        // the compiler ran in, which is deeper for the test programs than for the engine.
        { "../../work/clone/tests/ScriptingAPI/Scenes/SceneTestScripts.cpp", "tests/ScriptingAPI/Scenes/SceneTestScripts.cpp" },
        { "../../../work/clone/Game/Core/GameState.cpp", "Game/Core/GameState.cpp" },
        { "tests/Game/GameStateTests.cpp", "tests/Game/GameStateTests.cpp" },
        { "/elsewhere/clone/tests/Game/GameStateTests.cpp", "tests/Game/GameStateTests.cpp" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Vaxo::RelativeToSourceTree(c.file)), c.named) << c.file;
}
}
