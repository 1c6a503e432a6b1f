#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// The seven phases of the arena target's round, each an actor state of the target's machine. Time
// is the game clock; the owner is the target.
//   play        global while in the arena: drag, and the knock-out once out of it after 1.8 s;
//               leaving it credits the last hitter and clears the edge props
//   knocked out global after the knock-out: the model tumbles, pushed outwards once
//   bounce      after the knock-out: 1.5 s later the sprite goes and the mode is told
//   idle        resting: the idle clip whenever nothing plays
//   recoil      after a contact as the second body: the music layer fades out, and back in on leaving
//   spin        while it holds the focus: -4 / +4 degrees a frame by turns, an edge prop now and then
//   intro       after spawning: the intro clip (held and let go by the game's pause), then spin
namespace Game
{
struct ArenaTarget;

struct TargetPlayState : VObject
{
    static constexpr float kGraceSeconds = 1.8f;
    static constexpr float kCreditSeconds = 3.0f;

    ArenaTarget* owner;
    float deadline;

    void Enter(VObject* target);
    void Execute();
    void Exit();
    void Credit();
};

struct TargetKnockedOutState : VObject
{
    static constexpr float kTumbleRange = 5.0f;
    static constexpr float kOutwardPush = 0.05f;

    ArenaTarget* owner;
    QuorlEngine::Vector3 tumble;

    void Enter(VObject* target);
    void Execute();
    void Exit() {}
};

struct TargetBounceState : VObject
{
    static constexpr float kReleaseSeconds = 1.5f;

    ArenaTarget* owner;
    float start;
    bool done;

    void Enter(VObject* target);
    void Execute();
    void Exit() {}
};

struct TargetIdleState : VObject
{
    ArenaTarget* owner;

    void Enter(VObject* target);
    void Execute();
    void Exit() {}
};

struct TargetRecoilState : VObject
{
    static constexpr float kFadeSeconds = 0.4f;

    ArenaTarget* owner;
    float start;

    void Enter(VObject* target);
    void Execute();
    void Exit();
};

struct TargetSpinState : VObject
{
    static constexpr float kPropGapMin = 0.8f;
    static constexpr float kPropGapMax = 1.35f;

    ArenaTarget* owner;
    float spinSpeed;
    QuorlEngine::Vector3 rotation;
    float nextPropTime;

    void Enter(VObject* target);
    void Execute();
    void Exit() {}

private:
    void DrawNextPropTime();
};

struct TargetIntroState : VObject
{
    static constexpr int32_t kActionChannel = 2;

    ArenaTarget* owner;
    float deadline;
    float savedSpeed;

    // The clip actions it tells apart, built on the first action.
    static inline TextCaseTable* actionCases = nullptr;

    void Enter(VObject* target);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);
    void PauseClip();
    void ResumeClip();
};

// Declares the seven states and the target itself.
void RegisterArenaTargetStates(const char* image);

// The seven states of a new target, in its field order.
void CreateArenaTargetStates(ArenaTarget* target);
}
