/*
 * Ties one cached delegate to the back-button handler, whose call runs through OnBack to
 * HandleBack and quits the application. Arm does not add that delegate, Register does; Disarm
 * takes it out and drops the back action.
 */
#include "Game/Flow/Menu/BackKeyQuit.h"

#include "Game/Content/GameTexts.h"
#include "Game/Services/BackButtonHandler.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Application.h"

namespace Game
{
namespace
{
template<auto Method>
ServiceCallback* StaticBackKeyCallback() { return Vaxo::Bind<ServiceCallback, Method>(nullptr); }
}

void BackKeyQuit::Arm()
{
    // Arming again before a Disarm does nothing, so the back action is set and run once per
    // arming.
    if (armed)
        return;
    armed = true;
    if (doNothing == nullptr)
        doNothing = StaticBackKeyCallback<&BackKeyQuit::Nothing>();
    backAction = doNothing;
    Vaxo::InvokeDelegate<void>(backAction);
}

void BackKeyQuit::Disarm()
{
    armed = false;
    backAction = nullptr;
    BackButtonHandler::RemoveListener(BackKeyEntry());
}

void BackKeyQuit::Register()
{
    BackButtonHandler::RemoveListener(BackKeyEntry());
    BackButtonHandler::AddListener(BackKeyEntry());
}

void BackKeyQuit::OnBack() { HandleBack(GameText<BackKeyQuitText>()); }

void BackKeyQuit::HandleBack(VString* text)
{
    // The quit text wins whatever the armed state; another text runs the back action, which is
    // null before Arm and after Disarm.
    if (Vaxo::StringEquals(text, GameText<BackKeyQuitText>()))
    {
        QuorlEngine::Application::Quit();
        return;
    }
    if (backAction != nullptr)
        Vaxo::InvokeDelegate<void>(backAction);
}

ServiceCallback* BackKeyQuit::BackKeyEntry()
{
    if (backKeyEntry == nullptr)
        backKeyEntry = StaticBackKeyCallback<&BackKeyQuit::OnBack>();
    return backKeyEntry;
}

void RegisterBackKeyQuitClass(const char* image)
{
    using T = BackKeyQuit;
    Vaxo::Class<T>(image, "Game", "BackKeyQuit")
        VAXO_STATIC_FIELDS(T, backAction, armed, doNothing, backKeyEntry)
        VAXO_METHODS(T, Arm, Disarm, Register, OnBack, HandleBack, Nothing, BackKeyEntry);
}
}
