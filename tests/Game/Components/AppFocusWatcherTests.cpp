/*
 * Checks that the shell's four focus and pause messages become one suspend or resume event per
 * real change of foreground. Recorder callbacks append their names to a shared list, which is
 * compared with the expected order after each case. The cases share one watcher, so each has to
 * leave the application in the foreground for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ComponentsWorld.h"
#include "Game/Components/AppFocusWatcher.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"

namespace componenttests
{
namespace
{
using Game::AppFocusWatcher;

std::vector<std::string> s_Events;

// Wraps a lambda as a callback. The caller keeps the pointer, because the same one is passed again
// to remove the listener.
Game::ServiceCallback* Recorder(const char* name)
{
    return static_cast<Game::ServiceCallback*>(Vaxo::Closure<Game::ServiceCallback>([name] { s_Events.emplace_back(name); }));
}

// The engine's focus and pause messages, as the application shell sends them.
const std::function<void()> kFocusLost = [] { ShellSetFocus(false); };
const std::function<void()> kFocusGained = [] { ShellSetFocus(true); };
const std::function<void()> kPaused = [] { ShellSetPause(true); };
const std::function<void()> kUnpaused = [] { ShellSetPause(false); };

TEST(GameComponentsFocus, EachChangeOfForegroundFiresOnce)
{
    // Messages are sent in order, and events lists what the watcher should raise for them; an
    // empty list means no change of foreground.
    struct Case
    {
        const char* name;
        std::vector<std::function<void()>> messages;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"focus lost then paused", {kFocusLost, kPaused}, {"suspend"}},
        {"resume without suspend", {kFocusGained, kUnpaused}, {}},
        {"paused and back", {kPaused, kUnpaused, kFocusGained}, {"suspend", "resume"}},
        {"twice away", {kFocusLost, kFocusGained, kPaused, kUnpaused}, {"suspend", "resume", "suspend", "resume"}},
    };
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text("Focus Watcher"));
    holder->AddComponent<AppFocusWatcher>();
    Game::ServiceCallback* suspend = Recorder("suspend");
    Game::ServiceCallback* resume = Recorder("resume");
    AppFocusWatcher::AddSuspendListener(suspend);
    AppFocusWatcher::AddResumeListener(resume);
    StepFrame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Events.clear();
        for (const auto& message : c.messages)
            message();
        EXPECT_EQ(s_Events, c.events);
        // Brings the application back to the foreground, which a case such as "focus lost then
        // paused" has left. Events raised here are cleared before the next comparison.
        ShellSetPause(false);
        ShellSetFocus(true);
    }
    AppFocusWatcher::RemoveSuspendListener(suspend);
    AppFocusWatcher::RemoveResumeListener(resume);
    // The same pair of messages gave suspend and resume while the listeners were registered, so an
    // empty list shows both were removed.
    s_Events.clear();
    kFocusLost();
    kFocusGained();
    EXPECT_TRUE(s_Events.empty());
    QuorlEngine::Object::DestroyImmediate(holder);
}
}
}
