/*
 * Registers the shared player world with googletest and supplies the helpers the toolkit tests use
 * to step frames, convert text, count prints and make objects. It also implements the preferences
 * fixture, which works by closing the store and swapping the home beneath it.
 */
#include "ToolkitTestWorld.h"

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/LandscapeScriptWorld.h"

namespace toolkittests
{
namespace
{
// Objects refer to each other by path ID: object 1 lists components 2 and 3, and both point back
// to 1. The links must be kept in step on both sides. A father of 0 makes the transform a root.
constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}}
]}
)";

class ToolkitWorldEnvironment : public scriptworld::LandscapeWorldEnvironment
{
public:
    ToolkitWorldEnvironment() : LandscapeWorldEnvironment("ToolkitBundle", "Game_Flow_Toolkit_tests", kScreenWidth, kScreenHeight, kFrameSeconds) {}

protected:
    scriptworld::BundleFiles Files() override { return scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"Game.dll\"]", kLevel); }
    void ScreenReported() override { StepFrames(3); }
};

// The initialiser runs before main, so the environment is registered before the tests start.
// Googletest takes ownership of it, so it must not be deleted here.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ToolkitWorldEnvironment);
}

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
std::string Utf8(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

int PrintsContaining(const ConsoleCapture& capture, const std::string& text)
{
    int count = 0;
    // Counts prints, not occurrences: a print that holds the text twice adds 1.
    for (const std::string& print : capture.Texts())
        count += print.find(text) != std::string::npos ? 1 : 0;
    return count;
}

QuorlEngine::GameObject* NewObject(const char* name) { return scriptworld::NewTestObject(name); }

void FreshPreferences::SetUp()
{
    CloseStandardUserDefaults();
    m_Home = std::make_unique<TemporaryHome>();
}

void FreshPreferences::TearDown()
{
    // Close before the home is released, since closing is what writes the store out.
    CloseStandardUserDefaults();
    m_Home.reset();
}

void FreshPreferences::RestartPreferences() { CloseStandardUserDefaults(); }
}
