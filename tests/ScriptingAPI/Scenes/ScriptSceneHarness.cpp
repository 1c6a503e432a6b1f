/*
 * Gives every test a freshly started player on one generated scene, plus helpers to find objects
 * in it and read what its scripts and the log reported. The Describe functions assemble the scene
 * as JSON, the environment writes it into a bundle once, and the listener starts the player on
 * that bundle before each test and stops it afterwards. File-level variables hold the log lines
 * and stop counts: the callbacks fill them, the listener resets them before a launch and then
 * copies them into the startup variables, and the accessors at the end read them.
 */
#include "ScriptSceneHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/UnhandledExceptionStop.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace scenetests
{
namespace
{
namespace fs = std::filesystem;

// The three startup variables are copies made once the startup frames have run, so a test can
// still read them after clearing the journal, resetting the stop count or starting a log capture.
std::vector<std::string> s_StartupJournal;
int s_StartupStops = 0;
std::vector<CapturedLine> s_StartupLines;
int s_Stops = 0;
// Grows only while RecordLine is registered: during the launch and during the life of a
// HarnessLogCapture. The launch's lines stay in it until the first capture of the test clears
// them.
std::vector<CapturedLine> s_Lines;

std::vector<CapturedLine> s_LinesBeforeStop;

// The real stop ends the process: what was logged before it is all a user ever sees.
void RecordStop()
{
    ++s_Stops;
    // A copy, since s_Lines may grow or be cleared afterwards. Each further stop replaces it, so
    // it describes the last one.
    s_LinesBeforeStop = s_Lines;
}

void RecordLine(const char* message, const char* stackTrace, LogType type, bool /*mainThread*/)
{
    s_Lines.push_back({type, message, stackTrace});
}

// One game object with a Transform and a script component of the script asset at scriptPathID.
struct SceneObject
{
    const char* name;
    // The object's other path IDs are counted from this one: the transform is one higher and the
    // scripts follow from two higher. "Runner" at 60 has transform 61 and script 62; "Destroyer"
    // at 140 has two scripts, 142 and 143.
    int firstPathID;
    int scriptPathID;
    bool active;
    bool enabled;
    // Parent and children are path IDs of transforms, not of game objects, and the link is written
    // on both sides. "Receiver" at 70 lists 81 and 91, and "HiddenChild" at 80 and "Child" at 90
    // name 71 in return. A root has 0.
    int parentTransform;
    std::vector<int> childTransforms;
    int scriptCount = 1;
};

std::string Reference(int pathID) { return "{\"m_FileID\": 0, \"m_PathID\": " + std::to_string(pathID) + "}"; }

// Writes one record for the game object, one for the transform and one per script, separated by
// commas but with none at the end, so the caller adds the separator between objects. The component
// list must name the same script IDs as the records written below, which is why both loops count
// from firstPathID + 2. Names go in unescaped and so must be plain text.
std::string DescribeObject(const SceneObject& object)
{
    const int gameObject = object.firstPathID, transform = object.firstPathID + 1;
    std::string children;
    for (int child : object.childTransforms)
        children += (children.empty() ? "" : ", ") + Reference(child);
    std::ostringstream json;
    json << "{\"pathID\": " << gameObject << ", \"class\": \"GameObject\", \"fields\": {\"m_Name\": \"" << object.name
         << "\", \"m_IsActive\": " << (object.active ? "true" : "false") << ", \"m_Component\": [{\"first\": 4, \"second\": "
         << Reference(transform) << "}";
    for (int i = 0; i < object.scriptCount; ++i)
        json << ", {\"first\": 114, \"second\": " << Reference(object.firstPathID + 2 + i) << "}";
    json << "]}},\n";
    json << "{\"pathID\": " << transform << ", \"class\": \"Transform\", \"fields\": {\"m_GameObject\": " << Reference(gameObject)
         << ", \"m_Children\": [" << children << "], \"m_Father\": " << Reference(object.parentTransform) << "}}";
    for (int i = 0; i < object.scriptCount; ++i)
        json << ",\n{\"pathID\": " << object.firstPathID + 2 + i << ", \"class\": \"MonoBehaviour\", \"fields\": {\"m_GameObject\": "
             << Reference(gameObject) << ", \"m_Enabled\": " << (object.enabled ? 1 : 0) << ", \"m_Script\": " << Reference(object.scriptPathID) << "}}";
    return json.str();
}

// The class name also serves as the asset's name. Two assets may name the same class, as path IDs
// 1 and 6 do with "LifeCycleScript".
std::string DescribeScript(int pathID, const char* className, int executionOrder)
{
    std::ostringstream json;
    json << "{\"pathID\": " << pathID << ", \"class\": \"MonoScript\", \"fields\": {\"m_Name\": \"" << className << "\", \"m_ClassName\": \""
         << className << "\", \"m_Namespace\": \"\", \"m_AssemblyName\": \"" << scenescripts::kScriptImage
         << "\", \"m_ExecutionOrder\": " << executionOrder << "}}";
    return json.str();
}

// The script assets come first: a script component read before its script finds no class.
enum ScriptAsset
{
    // The values up to kOtherProbe run from 1 to 9, and the first scene object, "Plain", starts at
    // 10. One more entry in this run would take Plain's path ID, so later scripts get explicit
    // values in gaps between the objects.
    kLifeCycle = 1,
    kEarly,
    kThrowing,
    kCoroutines,
    kMessages,
    kLifeCycleCopy,
    kSettings,
    kProbe,
    kOtherProbe,
    // Scripts only added at run time: past every scene object.
    kRequiresTransform = 400,
    kRequiresProbes,
    kSingleBase,
    kSingleDerived,
    kMouse,
    // A later scene script: between the scene objects, before its own.
    kDeepThrowing = 149,
};

// A scriptable object of the scene: a script object without a game object, named by itself.
constexpr int kSettingsPathID = 200;

// "Walker" with the child "Arm" and an Animation that plays the legacy clip "Walk" (once; Arm's x
// from 0 to 10 over a second) automatically.
std::string DescribeWalker()
{
    // These IDs lie past the scripts that end at 404. Neither object carries a script component,
    // so ScriptOf fails for both.
    constexpr int kWalker = 500, kWalkerTransform = 501, kAnimation = 502, kArm = 503, kArmTransform = 504, kClip = 505;
    // Both keys use slope 10, which equals the rise from 0 to 10 over one second, so the curve is
    // a straight line: x is 5 at half a second.
    const std::string key = R"("inSlope": {"x": 10, "y": 0, "z": 0}, "outSlope": {"x": 10, "y": 0, "z": 0})";
    return "{\"pathID\": " + std::to_string(kWalker) + R"(, "class": "GameObject", "fields": {"m_Name": "Walker", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(kWalkerTransform) + R"(}, {"first": 111, "second": )" + Reference(kAnimation) + "}]}},\n" +
           "{\"pathID\": " + std::to_string(kWalkerTransform) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + Reference(kWalker) +
           R"(, "m_Children": [)" + Reference(kArmTransform) + R"(], "m_Father": )" + Reference(0) + "}},\n" +
           "{\"pathID\": " + std::to_string(kArm) + R"(, "class": "GameObject", "fields": {"m_Name": "Arm", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(kArmTransform) + "}]}},\n" +
           "{\"pathID\": " + std::to_string(kArmTransform) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + Reference(kArm) +
           R"(, "m_Children": [], "m_Father": )" + Reference(kWalkerTransform) + "}},\n" +
           "{\"pathID\": " + std::to_string(kAnimation) + R"(, "class": "Animation", "fields": {"m_GameObject": )" + Reference(kWalker) +
           R"(, "m_Enabled": 1, "m_Animation": )" + Reference(kClip) + R"(, "m_Animations": [)" + Reference(kClip) + R"(], "m_PlayAutomatically": true}},
)" + "{\"pathID\": " + std::to_string(kClip) + R"(, "class": "AnimationClip", "fields": {"m_Name": "Walk", "m_Legacy": true, "m_WrapMode": 1,
        "m_PositionCurves": [{"path": "Arm", "curve": {"m_Curve": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0}, )" + key +
           R"(}, {"time": 1, "value": {"x": 10, "y": 0, "z": 0}, )" + key + "}]}}]}}";
}

// The scene every test reads: game objects 3 path IDs apart (game object, transform, script).
std::string DescribeLevel()
{
    // Start IDs are at least ten apart, which leaves room for the transform and several scripts. A
    // new object must keep its whole range clear of the script assets, such as 149 just below
    // "DeepThrower", and of the settings object at 200.
    const std::vector<SceneObject> objects = {
        {"Plain", 10, kLifeCycle, true, true, 0, {}},
        {"Disabled", 20, kLifeCycle, true, false, 0, {}},
        {"Inactive", 30, kLifeCycle, false, true, 0, {}},
        {"Thrower", 40, kThrowing, true, true, 0, {}},
        {"Early", 50, kEarly, true, true, 0, {}},
        {"Runner", 60, kCoroutines, true, true, 0, {}},
        {"Receiver", 70, kMessages, true, true, 0, {81, 91}},
        {"HiddenChild", 80, kMessages, false, true, 71, {}},
        {"Child", 90, kMessages, true, true, 71, {}},
        {"Second", 100, kMessages, true, true, 0, {}},
        {"Toggled", 110, kLifeCycle, true, true, 0, {}},
        {"Doomed", 120, kLifeCycle, true, true, 0, {}},
        {"Sleeper", 130, kLifeCycle, false, true, 0, {}},
        {"Destroyer", 140, kMessages, true, true, 0, {}, 2},
        {"DeepThrower", 150, kDeepThrowing, true, false, 0, {}},
        // The query scene: QRoot > (QChild > QGrandchild, QHidden); QTop > QMiddle (inactive) > QBottom.
        {"QRoot", 300, kProbe, true, true, 0, {311, 321}},
        {"QChild", 310, kProbe, true, true, 301, {331}},
        {"QHidden", 320, kProbe, false, true, 301, {}},
        {"QGrandchild", 330, kProbe, true, true, 311, {}},
        {"QTop", 340, kProbe, true, true, 0, {351}},
        {"QMiddle", 350, kOtherProbe, false, true, 341, {361}},
        {"QBottom", 360, kOtherProbe, true, true, 351, {}},
    };
    std::string json = "{\"objects\": [\n";
    json += DescribeScript(kLifeCycle, "LifeCycleScript", 0) + ",\n";
    json += DescribeScript(kEarly, "EarlyScript", -10) + ",\n";
    json += DescribeScript(kThrowing, "ThrowingAwakeScript", 0) + ",\n";
    json += DescribeScript(kCoroutines, "CoroutineScript", 0) + ",\n";
    json += DescribeScript(kMessages, "MessageScript", 0) + ",\n";
    json += DescribeScript(kLifeCycleCopy, "LifeCycleScript", 0) + ",\n";
    json += DescribeScript(kSettings, "StoredSettings", 0) + ",\n";
    json += DescribeScript(kProbe, "ProbeScript", 0) + ",\n";
    json += DescribeScript(kOtherProbe, "OtherProbe", 0) + ",\n";
    json += DescribeScript(kRequiresTransform, "RequiresTransform", 0) + ",\n";
    json += DescribeScript(kRequiresProbes, "RequiresProbes", 0) + ",\n";
    json += DescribeScript(kSingleBase, "SingleBase", 0) + ",\n";
    json += DescribeScript(kSingleDerived, "SingleDerived", 0) + ",\n";
    json += DescribeScript(kMouse, "MouseScript", 0) + ",\n";
    json += DescribeScript(kDeepThrowing, "DeepThrowingScript", 0) + ",\n";
    // This record has no m_GameObject and ends without a comma; the loop below therefore puts the
    // separator in front of each object.
    json += "{\"pathID\": " + std::to_string(kSettingsPathID) + ", \"class\": \"MonoBehaviour\", \"fields\": {\"m_Name\": \"Settings\", \"m_Script\": "
            + Reference(kSettings) + "}}";
    for (const SceneObject& object : objects)
        json += ",\n" + DescribeObject(object);
    return json + ",\n" + DescribeWalker() + "\n]}\n";
}

// The bundle and the engine's hooks, once per process.
class ScriptSceneEnvironment : public ::testing::Environment
{
public:
    // Runs before the first test starts, and so before the listener's first launch, which needs
    // the bundle path.
    void SetUp() override
    {
        s_Bundle = scriptworld::WriteBundle("ScriptScenesBundle", scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"ScriptTests.dll\"]", DescribeLevel()));
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&scenescripts::RegisterScriptTestsImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
    }

    static inline fs::path s_Bundle;
};

// Every test meets the scene as loaded, whatever the tests before it did to theirs: the player
// starts on it before each test and stops after it, in a home of its own and at the clock's first
// time, as it does in a process per test.
class ScriptScenePerTestLaunch : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // The process ID keeps test processes running side by side apart, and the launch count
        // does the same for successive tests in one process.
        m_Home = fs::temp_directory_path() / ("quorl-script-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(++m_Launches));
        setenv("QUORL_HOME", m_Home.c_str(), 1);
        scriptworld::InjectedClockSeconds() = scriptworld::kInjectedClockStartSeconds;
        // Counts and lines are cleared and RecordLine is registered before the player starts;
        // otherwise the startup copies would mix in the previous test's output or miss the first
        // lines.
        s_Stops = 0;
        s_Lines.clear();
        s_LinesBeforeStop.clear();
        scenescripts::Journal().clear();
        GlobalCallbacks::Get().logMessage.Register(&RecordLine);
        scriptworld::StartPlayerInProcess(ScriptSceneEnvironment::s_Bundle, "ScriptingAPI_Scenes_tests", &RecordStop);
        StepFrames(kStartupFrames);
        s_StartupJournal = Journal();
        s_StartupStops = s_Stops;
        s_StartupLines = s_Lines;
        // From here on lines are recorded only while a test holds a HarnessLogCapture, which
        // registers the same callback itself.
        GlobalCallbacks::Get().logMessage.Unregister(&RecordLine);
        // Leaves the test with an empty journal, so EventsOf reports just what happens after
        // startup. The stop count is not reset here.
        ClearJournal();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // The player stops before its home directory is deleted. The error code overload keeps a
        // failed removal from throwing out of the listener.
        scriptworld::StopPlayerInProcess();
        std::error_code ignored;
        fs::remove_all(m_Home, ignored);
    }

private:
    fs::path m_Home;
    int m_Launches = 0;
};

// The variable exists for its initializer, which registers the environment while the program
// loads; googletest owns the object and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ScriptSceneEnvironment);
// Appended at load, before the tests run; the listener list owns it.
const bool s_PerTestLaunch = (::testing::UnitTest::GetInstance()->listeners().Append(new ScriptScenePerTestLaunch), true);
}

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

// Returns the first object whose name matches exactly. The reference return leaves no way to
// report a miss, so an unknown name records a failure and then aborts the whole test process.
GameObject& FindGameObject(const char* name)
{
    std::vector<Object*> gameObjects;
    Object::FindAllObjectsOfClass(GameObject::kClassID, gameObjects, false);
    for (Object* object : gameObjects)
        if (std::string(object->GetName()) == name)
            return *static_cast<GameObject*>(object);
    ADD_FAILURE() << "no game object " << name;
    std::abort();
}

// Takes the first script in component order, so for an object with two, such as "Destroyer", the
// second is not reachable this way. Aborts when there is none.
MonoBehaviour& ScriptOf(const char* gameObjectName)
{
    GameObject& gameObject = FindGameObject(gameObjectName);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentAtIndex(i).IsDerivedFromClass(MonoBehaviour::kClassID))
            return static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
    ADD_FAILURE() << gameObjectName << " has no script";
    std::abort();
}

VObject* ManagedInstanceOf(const char* gameObjectName) { return ScriptOf(gameObjectName).GetInstance(); }

VString* ManagedText(const char* text) { return Vaxo::NewStringUtf8(text); }

// Returns the description of a managed exception, such as "System.NullReferenceException: GetRef",
// or an empty string when the call returns normally. Other C++ exceptions pass through to the
// caller.
std::string RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return std::string();
}

std::vector<std::string>& Journal() { return scenescripts::Journal(); }
void ClearJournal() { scenescripts::Journal().clear(); }

std::vector<std::string> EventsOf(const std::string& gameObjectName)
{
    std::vector<std::string> events;
    // The dot ends the name, so "Child" does not pick up an object whose name merely begins that
    // way, and comparing at position 0 keeps out "HiddenChild". Matching entries lose the prefix
    // and keep their order.
    const std::string prefix = gameObjectName + ".";
    for (const std::string& entry : Journal())
        if (entry.compare(0, prefix.size(), prefix) == 0)
            events.push_back(entry.substr(prefix.size()));
    return events;
}

const std::vector<std::string>& StartupJournal() { return s_StartupJournal; }
int StartupStopCount() { return s_StartupStops; }
const std::vector<CapturedLine>& StartupLogLines() { return s_StartupLines; }

// Finds the asset that shares its class name with the one "Plain" uses, by skipping Plain's own
// script. A miss records a failure and returns a default PPtr, without aborting.
PPtr<MonoScript> SecondLifeCycleScript()
{
    std::vector<Object*> scripts;
    Object::FindAllObjectsOfClass(MonoScript::kClassID, scripts, false);
    for (Object* script : scripts)
        if (static_cast<MonoScript*>(script)->GetClassName() == "LifeCycleScript" && PPtr<MonoScript>(script->GetInstanceID()) != ScriptOf("Plain").GetScript())
            return PPtr<MonoScript>(script->GetInstanceID());
    ADD_FAILURE() << "no second LifeCycleScript asset";
    return PPtr<MonoScript>();
}

// Includes the stops seen during startup until ResetStopCount is called; resetting leaves the
// lines kept for the last stop in place.
int StopCount() { return s_Stops; }
const std::vector<CapturedLine>& LinesLoggedBeforeLastStop() { return s_LinesBeforeStop; }
void ResetStopCount() { s_Stops = 0; }

// Captures share one buffer, so creating a second one discards the lines the first has gathered.
HarnessLogCapture::HarnessLogCapture()
{
    s_Lines.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLine);
}

HarnessLogCapture::~HarnessLogCapture() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }

bool HarnessLogCapture::Contains(const std::string& text) const { return CountContaining(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds 1. The stack trace is not
// searched.
int HarnessLogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    for (const CapturedLine& line : s_Lines)
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

const std::vector<CapturedLine>& HarnessLogCapture::Lines() const { return s_Lines; }
}
