/*
 * Follows focus and pause notifications from the shell entry points through player loop frames to
 * the handlers of scene components. A recording handler is registered for lights in a freshly
 * built message table, and it appends what it hears to one shared list. The test then plays a
 * resign and an activation and checks which messages arrive, in which order and before which
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
using namespace scenetest;

// Shared at file level because the handler is a plain function with no context of its own. SetUp
// empties it for each test.
std::vector<std::string> s_Heard;

// A light of the scene that notes what it hears.
void HearApplicationMessage(Object* receiver, int messageIndex, MessageData* data)
{
    std::string entry = static_cast<Component*>(receiver)->GetGameObjectPtr()->GetName();
    entry += std::string(" ") + GetMessageDispatchTable()->GetMessageName(messageIndex);
    if (data != nullptr && data->type == kMessageParameterBool)
        entry += data->scalar != 0 ? "(true)" : "(false)";
    s_Heard.push_back(entry);
}

// The real delivery path: the scene's active game objects through the engine's message table.
class ApplicationMessagesTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        s_Heard.clear();
        // Handlers are registered between creating the table and building it.
        CreateMessageDispatchTable();
        for (const ComponentMessage* message : {&kOnApplicationPause, &kOnApplicationFocus})
            GetMessageDispatchTable()->RegisterHandler(kClassIDLight, *message, &HearApplicationMessage, kMessageParameterBool);
        BuildMessageDispatchTable();
        GetManagerTable().Set(kManagerSlotBuildSettings, &m_BuildSettings);
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
    }
    void TearDown() override
    {
        // The device, pause state, manager slot and message table are global, so each is put back
        // for the tests that follow.
        DestroyMainGfxDevice();
        SetPlayerPauseState(kPlayerRunning, false);
        GetManagerTable().Set(kManagerSlotBuildSettings, nullptr);
        InstallStandardMessageTable();
        SceneTest::TearDown();
    }

    GameObject& MakeListener(const char* name, bool active)
    {
        GameObject& gameObject = MakeGameObject(name);
        Attach<Light>(gameObject);
        // An object that is left inactive should hear nothing, so "asleep" must not appear in the
        // list.
        if (active)
            gameObject.Activate();
        return gameObject;
    }

    TemporaryHome m_Home; // pausing saves the preferences
    GameManager m_BuildSettings{kMemDefault};
};

TEST_F(ApplicationMessagesTest, ResignAndActivateReachTheActiveGameObjectsInTheirFrames)
{
    MakeListener("hero", true);
    MakeListener("asleep", false);

    // What the application controller does on resign: focus lost, the pause message deferred
    // into one last frame, then the deep pause.
    ShellSetFocus(false);
    ShellDeferPauseMessage();
    PlayerLoop(true);
    ShellSetPause(true);
    // And on activation: resume deferred to the next frame, focus back.
    ShellDeferResumeMessage();
    ShellSetPause(false);
    ShellSetFocus(true);
    // Copied before the second frame to show that the resume message is still waiting: three
    // entries here, four after the loop. ShellSetPause itself adds no pause message.
    const std::vector<std::string> beforeFrame = s_Heard;
    PlayerLoop(true);

    EXPECT_EQ(beforeFrame, (std::vector<std::string>{"hero OnApplicationFocus(false)", "hero OnApplicationPause(true)",
                                                     "hero OnApplicationFocus(true)"}));
    EXPECT_EQ(s_Heard.back(), "hero OnApplicationPause(false)");
    EXPECT_EQ(s_Heard.size(), 4u);
}
}
