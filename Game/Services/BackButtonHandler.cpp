/*
 * Polls the Escape key in Update and raises the class-wide event, switching its own component off
 * until a coroutine switches it on again. The event is shared by the class but the lock-out
 * belongs to one component, so two enabled handlers would both answer the same press.
 */
#include "Game/Services/BackButtonHandler.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace Game
{
void BackButtonHandler::AddListener(ServiceCallback* callback) { QuorlEngine::AddEventHandler(onBack, callback); }
void BackButtonHandler::RemoveListener(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(onBack, callback); }

void BackButtonHandler::Update()
{
    // With no subscriber the method leaves here, before the lock-out, so a listener added right
    // afterwards does not wait half a second.
    if (!QuorlEngine::Input::GetKeyDown(QuorlEngine::KeyCode::Escape) || onBack == nullptr)
        return;
    set_enabled(false);
    // The list as it stands now runs whole: a subscriber that removes itself (or another) changes
    // only the next presses.
    QuorlEngine::RaiseEvent(onBack);
    // Started after the subscribers have run, so the wait follows their work. The coroutine has to
    // go on while the component is disabled, since it is what enables it again.
    StartCoroutine(ReenableAfter(kLockOutSeconds));
}

VIterator BackButtonHandler::ReenableAfter(float seconds)
{
    co_yield QuorlEngine::WaitForSeconds::New(seconds);
    set_enabled(true);
}

void RegisterBackButtonHandlerClass(const char* image)
{
    using B = BackButtonHandler;
    Vaxo::Class<B, QuorlEngine::MonoBehaviour>(image, "Game", "BackButtonHandler")
        .StaticField<&B::onBack>("onBack")
        VAXO_METHODS(B, AddListener, RemoveListener, Update, ReenableAfter);
}
}
