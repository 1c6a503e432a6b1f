#include "ToolkitTestWorld.h"

#include <filesystem>

#include "Game/GameImage.h"
#include "Platform/Prefs/StandardUserDefaults.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace toolkittests
{
namespace
{
namespace fs = std::filesystem;

// The objects a test made, in a managed array where the collector sees them.
VArrayOf<VObject*>* s_Made = nullptr;
const Vaxo::StaticRoot kMadeRoot { &s_Made };

constexpr int kLandscapeOrientation = 3;

void IgnoreStop() {}

constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}}
]}
)";

class ToolkitWorldEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Bundle = scriptworld::WriteBundle("ToolkitBundle", scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"Game.dll\"]", kLevel));
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(m_Bundle, "Game_Flow_Toolkit_tests", &IgnoreStop);
        // The in-process player has no view to report its size: the world reports a landscape one.
        ShellUpdateScreenSize(kScreenWidth, kScreenHeight, kLandscapeOrientation);
        ShellSetRenderSize(kScreenWidth, kScreenHeight);
        StepFrames(3);
    }

    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    fs::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ToolkitWorldEnvironment);

// Every test shares the one player: the objects a test made would otherwise still run in the next.
class ToolkitWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(s_Made); ++i)
            QuorlEngine::Object::Destroy(reinterpret_cast<QuorlEngine::GameObject*>(Vaxo::ArrayAt<VObject*>(s_Made, i)));
        s_Made = nullptr;
        StepFrame();
    }
};

const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ToolkitWorldReset);
    return true;
}();
}

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
std::string Utf8(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

int PrintsContaining(const ConsoleCapture& capture, const std::string& text)
{
    int count = 0;
    for (const std::string& print : capture.Texts())
        count += print.find(text) != std::string::npos ? 1 : 0;
    return count;
}

QuorlEngine::GameObject* NewObject(const char* name)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text(name));
    const int32_t made = Vaxo::ArrayLengthOrZero(s_Made);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(made + 1);
    for (int32_t i = 0; i < made; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_Made, i);
    Vaxo::ArrayAt<VObject*>(grown, made) = reinterpret_cast<VObject*>(object);
    s_Made = grown;
    return object;
}

void FreshPreferences::SetUp()
{
    CloseStandardUserDefaults();
    m_Home = std::make_unique<TemporaryHome>();
}

void FreshPreferences::TearDown()
{
    CloseStandardUserDefaults();
    m_Home.reset();
}

void FreshPreferences::RestartPreferences() { CloseStandardUserDefaults(); }
}
