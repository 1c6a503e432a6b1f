#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogType.h"
#include "SceneTestScripts.h"

#include "Runtime/Objects/PPtr.h"

class GameObject;
class MonoBehaviour;
class MonoScript;

// The script-scene harness: the engine started for each test, headless, on a bundle the data builder
// writes (a MonoManager listing "QuorlEngine.dll" and "ScriptTests.dll", a level0 of game objects
// carrying the test scripts), with an injected clock. Tests step the real player loop and read
// the journal the scripts write. Unhandled exceptions are counted instead of stopping the process.
namespace scenetests
{
// The frames the harness runs after loading level0, before each test.
constexpr int kStartupFrames = 3;
// The journal and the unhandled-exception stops of loading and those frames.
const std::vector<std::string>& StartupJournal();
int StartupStopCount();
// The scene's second script asset of LifeCycleScript.
PPtr<MonoScript> SecondLifeCycleScript();

// Runs one player-loop frame after moving the clock forward by the seconds.
void StepFrame(double seconds = 0.02);
void StepFrames(int count, double seconds = 0.02);

GameObject& FindGameObject(const char* name);
MonoBehaviour& ScriptOf(const char* gameObjectName);
// The managed instance of the game object's script component, as its script class.
VObject* ManagedInstanceOf(const char* gameObjectName);
template<class Script>
Script* ManagedScriptOf(const char* gameObjectName)
{
    return static_cast<Script*>(ManagedInstanceOf(gameObjectName));
}

// A new managed string of the text.
VString* ManagedText(const char* text);
// The managed exception a call raises, described as "Class: message"; empty when none.
std::string RaisedBy(const std::function<void()>& call);

// The journal entries of one game object ("Plain.Awake" -> "Awake"), in order.
std::vector<std::string> EventsOf(const std::string& gameObjectName);
// The whole journal since the last clear.
std::vector<std::string>& Journal();
void ClearJournal();

int StopCount();
void ResetStopCount();

// The log lines written while the capture lives.
struct CapturedLine
{
    LogType type;
    std::string text;
    std::string stackTrace;   // the stripped trace the log callbacks get
};
class HarnessLogCapture
{
public:
    HarnessLogCapture();
    ~HarnessLogCapture();
    HarnessLogCapture(const HarnessLogCapture&) = delete;
    HarnessLogCapture& operator=(const HarnessLogCapture&) = delete;
    bool Contains(const std::string& text) const;
    int CountContaining(const std::string& text) const;
    const std::vector<CapturedLine>& Lines() const;
};

// The log lines of loading and the start-up frames.
const std::vector<CapturedLine>& StartupLogLines();
// What a capture held when the run was last stopped for an unhandled exception.
const std::vector<CapturedLine>& LinesLoggedBeforeLastStop();
}
