#pragma once
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The device's back key (Escape) as one class-wide event for the screen on top. After firing,
// the handler is off for half a second of game time, so that one press never fires twice; a
// press while nobody listens does nothing.
namespace Game
{
struct BackButtonHandler : QuorlEngine::MonoBehaviour
{
    static inline ServiceCallback* onBack = nullptr;

    static constexpr float kLockOutSeconds = 0.5f;

    // The same callback may be added twice and is then called twice; removal takes out its last
    // occurrence, and removing an absent callback changes nothing.
    static void AddListener(ServiceCallback* callback);
    static void RemoveListener(ServiceCallback* callback);

    void Update();
    VIterator ReenableAfter(float seconds);
};

void RegisterBackButtonHandlerClass(const char* image);
}
