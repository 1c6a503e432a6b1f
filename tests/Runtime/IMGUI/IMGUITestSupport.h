#pragma once
#include <filesystem>
#include <string>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "TestSupport/RecordingTestDevice.h"

namespace imguitest
{
// The default resources of the demo bundle the build wrote beside the player.
inline std::string BuiltDefaultResources()
{
    const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (tests.parent_path() / "Tools" / "DemoBundle" / "Data" / "quorl default resources").string();
}

inline NativeEvent MakeEvent(int32_t type, Vector2f mouse = Vector2f(), int32_t display = 0)
{
    NativeEvent event;
    event.type = type;
    event.mousePosition = mouse;
    event.displayIndex = display;
    return event;
}

// The 8 GUI states as the module start makes them, and the log of the test.
class GUITest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        CreateGUIStates();
    }
    void TearDown() override
    {
        DestroyGUIStates();
        ResetGUIDefaultResources();
        SceneTest::TearDown();
    }

    GUIState& State() { return GetGUIState(0); }

    // Makes the event current and resets the clip stack for it, as a dispatch does.
    void SetEvent(const NativeEvent& event)
    {
        State().MakeEventCurrent(event);
        GUIClipReset(State());
    }

    static int Count(const std::string& message)
    {
        int count = 0;
        for (const std::string& logged : scenetest::LoggedMessages())
            count += logged == message;
        return count;
    }
};

// The built-in resources (shaders and the default font) from the built demo bundle, the text
// rendering module, and a device that draws nothing (tests that draw install their own).
class GUIResourcesTest : public GUITest
{
protected:
    void SetUp() override
    {
        GUITest::SetUp();
        SetMainGfxDevice(&m_NullDevice);
        CreatePersistentManager();
        GetPersistentManager().SetPathRemap("library/quorl default resources", BuiltDefaultResources());
        GetBuiltinResourceTable().RegisterDefaultResources();
        InitializeTextRenderingModule();
    }
    void TearDown() override
    {
        CleanupTextRenderingModule();
        GUITest::TearDown();
        GetBuiltinResourceTable().DestroyLoadedResources();
        DestroyPersistentManager();
        SetMainGfxDevice(nullptr);
    }

    RecordingTestDevice m_NullDevice;
};
}
