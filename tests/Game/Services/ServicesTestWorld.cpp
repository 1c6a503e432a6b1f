/*
 * Runs one player inside the test process for the whole test program, on a small level with a
 * single services object, and gives the tests their helpers. The environment builds the bundle,
 * the temporary folders and the files to be wiped, then starts the player, whose start-up already
 * loads the components under test. A listener empties the class-wide callback lists and the
 * recorded calls after each test. Stored preferences are not reset there; a test that needs a
 * fresh state calls ForgetSaveData itself.
 */
#include "ServicesTestWorld.h"

#include <fstream>
#include <memory>

#include "Game/GameImage.h"
#include "Game/Content/GameTexts.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Services/CommandEventRelay.h"
#include "Game/Services/DesignEventReporter.h"
#include "Game/Services/PersistentDataCleaner.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

namespace servicetests
{
namespace
{
std::vector<std::string> s_Calls;
// Filled only while a ServicesLogCapture has its callback registered.
std::vector<std::string> s_Lines;
// A folder apart from the home, so that tests can show that what the links point to outlives the
// wipe.
std::unique_ptr<TemporaryFolder> s_Outside;
std::unique_ptr<TemporaryHome> s_Home;
fs::path s_Bundle;

void IgnoreStop() {}
void RecordLine(const char* message, const char* /*stackTrace*/, LogType /*type*/, bool /*mainThread*/) { s_Lines.emplace_back(message); }

// Object 1 carries a Transform (2) and three behaviours (11, 21, 31), and each behaviour names its
// class through the script object numbered one below it. A path ID of 0 means no object, so the
// Transform has no parent. A new component needs its script, its behaviour and an entry in
// m_Component.
constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Services", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 114, "second": {"m_FileID": 0, "m_PathID": 11}}, {"first": 114, "second": {"m_FileID": 0, "m_PathID": 21}}, {"first": 114, "second": {"m_FileID": 0, "m_PathID": 31}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 10, "class": "MonoScript", "fields": {"m_Name": "SaveData", "m_ClassName": "SaveData", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"pathID": 11, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 10}}},
    {"pathID": 20, "class": "MonoScript", "fields": {"m_Name": "BackButtonHandler", "m_ClassName": "BackButtonHandler", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"pathID": 21, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 20}}},
    {"pathID": 30, "class": "MonoScript", "fields": {"m_Name": "PersistentDataCleaner", "m_ClassName": "PersistentDataCleaner", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"pathID": 31, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 30}}}
]}
)";

void WriteFile(const fs::path& file, const std::string& text)
{
    // An output stream does not create missing folders, so they are made before the file is
    // opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Nested files in the game's scratch folder, links from it to a file and a folder outside the
// home, and a link that leads nowhere; beside the scratch folder, a screenshot the player took and
// the engine's own data, which are not the game's to clear.
void WriteDataFolderFixture()
{
    WriteFile(OutsideFolder() / "outside.txt", "outside");
    WriteFile(OutsideFolder() / "kept" / "inner.txt", "inner");
    WriteFile(ScratchFolder() / "top.txt", "top");
    WriteFile(ScratchFolder() / "old" / "save.bin", "save");
    WriteFile(ScratchFolder() / "old" / "deeper" / "note.txt", "note");
    fs::create_symlink(OutsideFolder() / "outside.txt", ScratchFolder() / "link");
    fs::create_directory_symlink(OutsideFolder() / "kept", ScratchFolder() / "folderlink");
    fs::create_symlink(OutsideFolder() / "gone", ScratchFolder() / "dangling");
    for (const fs::path& kept : KeptDataFiles())
        WriteFile(PersistentDataFolder() / kept, kept.string());
}

class ServicesWorldEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        s_Bundle = scriptworld::WriteBundle("ServicesBundle", scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"Game.dll\"]", kLevel));
        s_Outside = std::make_unique<TemporaryFolder>();
        s_Home = std::make_unique<TemporaryHome>();
        // The files must be in place before the player starts, because the cleaner wipes the
        // scratch folder during start-up.
        WriteDataFolderFixture();
        // The script images and the clock are also set before the start: the level's behaviours
        // are looked up by class name in Game.dll.
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(s_Bundle, "Game_Services_tests", &IgnoreStop);
        StepFrames(3);
    }

    void TearDown() override
    {
        // The player is stopped while its home still exists; the folders go afterwards.
        scriptworld::StopPlayerInProcess();
        s_Home.reset();
        s_Outside.reset();
    }
};

// Registered while statics are initialised, before main runs the tests. GoogleTest takes ownership
// of the environment and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ServicesWorldEnvironment);

// Every test shares the one player: the class-wide lists would otherwise still hold the last
// test's callbacks.
class ServicesWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        // Assigning null drops all subscribers at once, including those a test did not remove.
        Game::BackButtonHandler::onBack = nullptr;
        Game::CommandEventRelay::CommandReceived = nullptr;
        Game::SaveData::ModeActionRaised = nullptr;
        Game::SaveData::MatchStarted = nullptr;
        Game::DesignEventReporter::sentEvents = nullptr;
        s_Calls.clear();
    }
};

// The lambda is called on the spot; the constant exists so that the listener is added before main.
// GoogleTest owns the appended listener.
const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServicesWorldReset);
    return true;
}();
}

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
// Passing through c_str ends the text at the first zero character.
VString* Text(const std::string& text) { return Text(text.c_str()); }

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

// This and the folders built from it need the environment to be set up: outside SetUp and TearDown
// there is no home to ask.
fs::path HomeFolder() { return s_Home->Path(); }
fs::path OutsideFolder() { return s_Outside->Path(); }
fs::path PersistentDataFolder() { return HomeFolder() / "Documents"; }
fs::path ScratchFolder() { return PersistentDataFolder() / Game::PersistentDataCleaner::kScratchFolderName; }
std::vector<fs::path> KeptDataFiles() { return {"early.png", "Quorl/key/Analytics/ArchivedEvents/1.json"}; }
fs::path ServicesBundle() { return s_Bundle; }

// Looked up by the name the level gives the object, anew on each call.
QuorlEngine::GameObject* ServicesObject() { return QuorlEngine::GameObject::Find(Text("Services")); }

// Puts the store and the class-wide state back to a first start. Values are overwritten, not
// removed, and nothing is loaded here: the caller decides when to call EnsureLoaded.
void ForgetSaveData()
{
        using QuorlEngine::PlayerPrefs;
    for (const char* key : {Game::FirstReminderKey, Game::SecondReminderKey, Game::SuspendTimeKey})
        PlayerPrefs::SetString(Text(key), Vaxo::GetEmptyString());
    for (const char* key : {Game::SessionCountKey, Game::MatchTotalKey, Game::GamesPlayedKey})
        PlayerPrefs::SetInt(Text(key), 0);
    // Relies on the milestones being numbered from 0 without gaps and on WinnerCrowned being the
    // last. One added after it would keep its stored flag from test to test.
    for (int32_t milestone = 0; milestone <= static_cast<int32_t>(Game::Milestone::WinnerCrowned); ++milestone)
    {
        const auto member = static_cast<Game::Milestone>(milestone);
        // The key is the prefix followed by the member's name, which comes from boxing the value
        // and asking for its text, as in Milestone:WinnerCrowned.
        VString* name = Vaxo::ObjectToString(Vaxo::Box(VClassOf<Game::Milestone>::Get(), &member));
        PlayerPrefs::SetInt(Vaxo::StringConcat(Text(Game::MilestonePrefixText), name), 0);
    }
    // With the flag cleared, the next EnsureLoaded reads the store again and counts a session.
    Game::SaveData::loaded = false;
    Game::SaveData::sessionCount = 0;
    Game::SaveData::maxMatchTotal = 0;
}

Game::ServiceCallback* Recorder(const char* name)
{
    // The closure keeps the pointer, not a copy of the name, so the text must outlive the
    // callback; string literals do. Keep the returned object if it is to be removed later.
    return static_cast<Game::ServiceCallback*>(Vaxo::Closure<Game::ServiceCallback>([name] { s_Calls.emplace_back(name); }));
}

std::vector<std::string>& Calls() { return s_Calls; }

ServicesLogCapture::ServicesLogCapture()
{
    // The lines are shared by all captures, so a second capture made while one is alive would
    // clear what the first has gathered.
    s_Lines.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLine);
}

// Without this the callback would go on collecting lines after the capture is gone.
ServicesLogCapture::~ServicesLogCapture() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }

int ServicesLogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : s_Lines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}
}
