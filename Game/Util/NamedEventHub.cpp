#include "Game/Util/NamedEventHub.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Object.h"

namespace Game
{
NamedEventHub* NamedEventHub::get_Instance()
{
    if (QuorlEngine::Object::op_Implicit(instance))
        return instance;
    instance = QuorlEngine::Object::FindObjectOfType<NamedEventHub>();
    if (!QuorlEngine::Object::op_Implicit(instance))
    {
        QuorlEngine::Debug::LogError(kMissingEventHubText);
        return nullptr;
    }
    instance->Init();
    return instance;
}

namespace
{
// The hub for listening and triggering: its absence is the null-reference failure.
NamedEventHub* RequiredHub()
{
    NamedEventHub* hub = NamedEventHub::get_Instance();
    Vaxo::CheckNotNull(hub);
    return hub;
}
}

void NamedEventHub::Init()
{
    if (events == nullptr)
        events = Vaxo::NewDictionary<VString*, QuorlEngine::ScriptEvent*>();
}

void NamedEventHub::StartListening(VString* name, QuorlEngine::ScriptAction* callback)
{
    EventMap* events = RequiredHub()->events;
    QuorlEngine::ScriptEvent* event = nullptr;
    if (!events->TryGetValue(name, event))
    {
        event = QuorlEngine::ScriptEvent::New();
        events->Add(name, event);
    }
    event->AddListener(callback);
}

void NamedEventHub::StopListening(VString* name, QuorlEngine::ScriptAction* callback)
{
    if (!QuorlEngine::Object::op_Implicit(instance))
        return;
    QuorlEngine::ScriptEvent* event = nullptr;
    if (instance->events->TryGetValue(name, event))
        event->RemoveListener(callback);
}

void NamedEventHub::TriggerEvent(VString* name)
{
    QuorlEngine::ScriptEvent* event = nullptr;
    if (RequiredHub()->events->TryGetValue(name, event))
        event->Invoke();
}

void RegisterNamedEventHubClass(const char* image)
{
    using H = NamedEventHub;
    Vaxo::Class<H, QuorlEngine::MonoBehaviour>(image, "Game", "NamedEventHub")
        .Field<&H::events>("events")
        .StaticField<&H::instance>("instance")
        VAXO_METHODS(H, get_Instance, Init, StartListening, StopListening, TriggerEvent);
}
}
