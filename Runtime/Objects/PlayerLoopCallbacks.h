#pragma once

// The hook slots through which optional modules take part in every frame. Each slot is written
// once by the module that owns it when the module registers, never cleared, and called by the
// player loop at its fixed point of the frame; a null slot is skipped. Hooks 42 and 43 receive
// the display index; every other hook takes no argument.
using PlayerLoopHook = void (*)();
using PlayerLoopDisplayHook = void (*)(int displayIndex);

// (slot, name, type) in record order. The numbering is part of the record's contract: a slot
// keeps its number whether or not a module fills it. Slots named after their point in the frame
// (BeforeFrameBegin, BeforePhysicsSimulate, PreRenderEarly, ...) are free for a module that joins
// the frame there.
#define QUORL_PLAYER_LOOP_HOOKS(X)                      \
    X(0, FrameBegin, PlayerLoopHook)                    \
    X(1, BeforeFrameBegin, PlayerLoopHook)              \
    X(2, AfterFrameBegin, PlayerLoopHook)               \
    X(3, CloudServicesUpdate, PlayerLoopHook)           \
    X(4, BeforeWebRequestsUpdate, PlayerLoopHook)       \
    X(5, WebRequestsUpdate, PlayerLoopHook)             \
    X(6, AfterTempBufferCollectHook, PlayerLoopHook)    \
    X(7, PhysicsPausedUpdate, PlayerLoopHook)           \
    X(8, DirectorPrepareFrame, PlayerLoopHook)          \
    X(9, DirectorFixedTime, PlayerLoopHook)             \
    X(10, PhysicsFirstFixedStep, PlayerLoopHook)        \
    X(11, DirectorFixedUpdate, PlayerLoopHook)          \
    X(12, LegacyAnimationFixedUpdate, PlayerLoopHook)   \
    X(13, BeforePhysicsSimulate, PlayerLoopHook)        \
    X(14, PhysicsSimulate, PlayerLoopHook)              \
    X(15, AfterPhysicsSimulate, PlayerLoopHook)         \
    X(16, DirectorFixedUpdatePost, PlayerLoopHook)      \
    X(17, PhysicsInterpolate, PlayerLoopHook)           \
    X(18, AfterFixedLoopHook, PlayerLoopHook)           \
    X(19, GUIProcessEvents, PlayerLoopHook)             \
    X(20, BeforeBehaviourUpdate, PlayerLoopHook)        \
    X(21, TreeWindUpdate, PlayerLoopHook)               \
    X(22, DirectorUpdate, PlayerLoopHook)               \
    X(23, AfterUpdateHook, PlayerLoopHook)              \
    X(24, DirectorPreAnimation, PlayerLoopHook)         \
    X(25, LegacyAnimationUpdate, PlayerLoopHook)        \
    X(26, DirectorPostAnimation, PlayerLoopHook)        \
    X(27, AfterNetworkingHook, PlayerLoopHook)          \
    X(28, ParticlesBeginUpdate, PlayerLoopHook)         \
    X(29, SocialEndOfFrame, PlayerLoopHook)             \
    X(30, AfterLateDelayedCalls, PlayerLoopHook)        \
    X(31, AfterInputHook, PlayerLoopHook)               \
    X(32, DirectorLateUpdate, PlayerLoopHook)           \
    X(33, LegacyParticlesUpdate, PlayerLoopHook)        \
    X(34, PhysicsRenderUpdate, PlayerLoopHook)          \
    X(35, ParticlesEndUpdate, PlayerLoopHook)           \
    X(36, GIUpdate, PlayerLoopHook)                     \
    X(37, DirectorPreRender, PlayerLoopHook)            \
    X(38, BeforeJobKickHook, PlayerLoopHook)            \
    X(39, PreRenderEarly, PlayerLoopHook)               \
    X(40, PreRenderLate, PlayerLoopHook)                \
    X(41, AfterJobKickHook, PlayerLoopHook)             \
    X(42, DisplayRenderedHook, PlayerLoopDisplayHook)   \
    X(43, GUIRepaintDisplay, PlayerLoopDisplayHook)     \
    X(44, AfterAudioUpdate, PlayerLoopHook)             \
    X(45, EndOfFrameHook, PlayerLoopHook)               \
    X(46, FrameEndHook, PlayerLoopHook)                 \
    X(47, FontCacheCleanup, PlayerLoopHook)

struct PlayerLoopCallbacks
{
#define QUORL_DECLARE_PLAYER_LOOP_HOOK(slot, name, type) type name = nullptr;
    QUORL_PLAYER_LOOP_HOOKS(QUORL_DECLARE_PLAYER_LOOP_HOOK)
#undef QUORL_DECLARE_PLAYER_LOOP_HOOK
};

inline constexpr int kPlayerLoopHookSlotCount = 48;
static_assert(sizeof(PlayerLoopCallbacks) == kPlayerLoopHookSlotCount * sizeof(PlayerLoopHook));

PlayerLoopCallbacks& GetPlayerLoopCallbacks();

// Calls a slot when it is set.
inline void CallPlayerLoopHook(PlayerLoopHook hook)
{
    if (hook != nullptr)
        hook();
}

inline void CallPlayerLoopHook(PlayerLoopDisplayHook hook, int displayIndex)
{
    if (hook != nullptr)
        hook(displayIndex);
}

// The hook groups that screenshot tiles call for each tile, and a camera rendered on its own
// before it renders.
void CallPreRenderHooks();
void CallAfterJobKickHook();
void CallDisplayRenderedHook(int displayIndex);
void CallDisplayOverlayHook(int displayIndex);
