/*
 * Starts the game once for the whole test program and gives the boot tests their controls over it.
 * A global test environment steps the first frames through the boot, and the helpers then move the
 * clock on, count or replace resource loads, and read pending messages straight from the
 * dispatcher's arrays. The load counter and the replaced path are static, so they carry over from
 * one test to the next until reset.
 */
#include "BootWorld.h"

#include <gtest/gtest.h>

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Time.h"
#include "tests/TestSupport/GameBundleEnvironment.h"

namespace boottests
{
namespace
{
// Frames for the boot scene's 0.2 s, the stage's two 0.2 s steps and the first mode's 0.35 s.
constexpr int kBootFrames = 90;

int32_t s_Loads = 0;
std::string s_AnsweredPath;
QuorlEngine::Object* s_Answer = nullptr;
// Registers the address of the pointer, not its value, so the root follows each object set later
// by AnswerPathWith.
const Vaxo::StaticRoot kAnswerRoot {&s_Answer};

QuorlEngine::Object* CountLoad(VString* path, QuorlEngine::Object* loaded)
{
    ++s_Loads;
    if (s_Answer != nullptr && Vaxo::StringToUtf8(path) == s_AnsweredPath)
        return s_Answer;
    return loaded;
}

class GameBootWorld : public scriptworld::GameBundleEnvironment
{
public:
    GameBootWorld() : GameBundleEnvironment("Game_Core_Boot_tests", &CountLoad) {}

protected:
    void Started() override { StepFrames(kBootFrames); }
};

// Googletest takes ownership of the environment and deletes it. Registering it in a static
// initialiser puts it in place before the tests run.
const auto* const s_World = ::testing::AddGlobalTestEnvironment(new GameBootWorld);

template<class Visit>
void ForEachPending(const char* text, Visit visit)
{
    using Game::MessageDispatcher;
    if (MessageDispatcher::messages == nullptr)
        return;
    for (int32_t slot = 0; slot < MessageDispatcher::messages->length; ++slot)
    {
        // The two arrays run in parallel: a slot's message counts as pending just while its free
        // flag is false.
        const Game::Message& message = Vaxo::ArrayAt<Game::Message>(MessageDispatcher::messages, slot);
        if (!Vaxo::ArrayAt<bool>(MessageDispatcher::messageFree, slot) && message.text != nullptr && Vaxo::StringToUtf8(message.text) == text)
            visit(message);
    }
}
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

// Tests the condition before each step, so one that already holds costs no frame, and once more
// after the last step. It takes a plain function pointer, so a lambda passed here cannot capture.
bool StepUntil(bool (*condition)(), int maxFrames)
{
    for (int frame = 0; frame < maxFrames && !condition(); ++frame)
        StepFrames(1);
    return condition();
}

int32_t LoadsCounted() { return s_Loads; }
void ResetLoadCount() { s_Loads = 0; }

void AnswerPathWith(const std::string& path, QuorlEngine::Object* object)
{
    s_AnsweredPath = path;
    s_Answer = object;
}

int32_t PendingCount(const char* text)
{
    int32_t count = 0;
    ForEachPending(text, [&count](const Game::Message&) { ++count; });
    return count;
}

float SecondsUntilDue(const char* text)
{
    // Marks that no message has been found yet. With nothing pending the result is -1 minus the
    // current time, for example -11 at 10 s, so check PendingCount first where that matters.
    float due = -1.0f;
    ForEachPending(text, [&due](const Game::Message& message) {
        if (due < 0.0f || message.dueTime < due)
            due = message.dueTime;
    });
    return due - QuorlEngine::Time::get_time();
}
}
