/*
 * Creates the process-wide Game Center state on first use and holds the local player's photo for
 * it through a GC handle. The root domain is null until GetGameCenterState has run once, so that
 * call must come before a result is delivered from a foreign thread.
 */
#include "Runtime/Social/GameCenterState.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Social/GameKitClasses.h"

namespace
{
GameCenterState* s_GameCenterState = nullptr;
ManagedDomainPtr s_GameCenterRootDomain = nullptr;
}

ManagedObjectPtr GameCenterState::GetLocalPlayerImage() const
{
    return m_LocalPlayerImage != 0 ? Vaxo::GetGCHandleTarget(m_LocalPlayerImage) : nullptr;
}

void GameCenterState::SetLocalPlayerImage(ManagedObjectPtr image)
{
    // The previous handle is released first, otherwise it would keep the old image alive for good.
    // The normal handle taken next keeps the new one from being collected; 0 stands for no image.
    Vaxo::FreeGCHandle(m_LocalPlayerImage);
    m_LocalPlayerImage = image != nullptr ? Vaxo::NewGCHandle(image, kGCHandleNormal) : 0;
}

GameCenterState& GetGameCenterState()
{
    if (s_GameCenterState != nullptr)
        return *s_GameCenterState;
    auto* state = QUORL_NEW(GameCenterState, kMemScriptingNativeRuntime);
    if (s_GameCenterRootDomain == nullptr)
        s_GameCenterRootDomain = GetManagedRootDomain();
    s_GameCenterState = state;
    state->m_Available = GetGKLocalPlayerClass() != nullptr;
    return *state;
}

ManagedDomainPtr GetGameCenterRootDomain() { return s_GameCenterRootDomain; }

void ResetGameCenterStateForTests()
{
    // The class has no destructor that frees the handle, so the image is dropped before the state
    // is deleted. The root domain is kept.
    if (s_GameCenterState != nullptr)
        s_GameCenterState->SetLocalPlayerImage(nullptr);
    QUORL_DELETE(s_GameCenterState, kMemScriptingNativeRuntime);
    s_GameCenterState = nullptr;
    ResetGameKitClassesForTests();
}
