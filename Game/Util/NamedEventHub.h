#pragma once
#include "Platform/Vaxo/VaxoDictionary.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/ScriptEvent.h"

// Parameterless events by name, kept by the one hub component placed in a scene. The hub is found
// in the loaded scenes on first use, never created: without one, every lookup logs an error and
// listening or triggering fails with a null reference.
namespace Game
{
inline constexpr const char* kMissingEventHubText = "Named events: no NamedEventHub component in the loaded scenes";

struct NamedEventHub : QuorlEngine::MonoBehaviour
{
    using EventMap = VDictionary<VString*, QuorlEngine::ScriptEvent*>;

    EventMap* events;

    static inline NamedEventHub* instance = nullptr;

    static NamedEventHub* get_Instance();
    void Init();
    static void StartListening(VString* name, QuorlEngine::ScriptAction* callback);
    // Nothing without a live hub: stopping never searches the scenes.
    static void StopListening(VString* name, QuorlEngine::ScriptAction* callback);
    static void TriggerEvent(VString* name);
};

void RegisterNamedEventHubClass(const char* image);
}
