#include "Game/Flow/Menu/BackKeyQuit.h"

#include "Game/Core/GameTexts.h"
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
        .StaticField<&T::backAction>("backAction")
        .StaticField<&T::armed>("armed")
        .StaticField<&T::doNothing>("doNothing")
        .StaticField<&T::backKeyEntry>("backKeyEntry")
        .Method<&T::Arm>("Arm")
        .Method<&T::Disarm>("Disarm")
        .Method<&T::Register>("Register")
        .Method<&T::OnBack>("OnBack")
        .Method<&T::HandleBack>("HandleBack")
        .Method<&T::Nothing>("Nothing")
        .Method<&T::BackKeyEntry>("BackKeyEntry");
}
}
