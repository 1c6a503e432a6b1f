/*
 * Keeps one current screen and swaps it for a requested one. SetNext only stores the request; Step
 * updates the current screen and then makes the change, and LateStep clears justEntered. A new
 * screen therefore gets its first Update in the first Step after a LateStep.
 */
#include "Game/Flow/Startup/ScreenSwitcher.h"

#include "Game/Flow/Startup/IGameScreen.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
ScreenSwitcher* ScreenSwitcher::New() { return Vaxo::New<ScreenSwitcher>(); }

void ScreenSwitcher::Step(bool allowSwitch)
{
    if (current != nullptr && !justEntered)
        Vaxo::Via<IGameScreen>(current)->Update();
    // A request waits here while switching is not allowed. One made by the Update above is taken
    // in this same step.
    if (!allowSwitch || pending == nullptr)
        return;
    if (current != nullptr)
    {
        Vaxo::Via<IGameScreen>(current)->Exit();
        QuorlEngine::Resources::UnloadUnusedAssets();
    }
    // pending is read after Exit, so a request made while the old screen leaves decides which
    // screen enters.
    current = pending;
    Vaxo::Via<IGameScreen>(current)->Enter();
    justEntered = true;
    pending = nullptr;
}

void ScreenSwitcher::LateStep()
{
    if (current != nullptr && !justEntered)
        Vaxo::Via<IGameScreen>(current)->LateUpdate();
    justEntered = false;
}

void ScreenSwitcher::ExitCurrent()
{
    if (current == nullptr)
        return;
    Vaxo::Via<IGameScreen>(current)->Exit();
    // With no current screen, the next switch enters the pending one without an Exit or an asset
    // unload before it.
    current = nullptr;
}

void RegisterScreenSwitcherClasses(const char* image)
{
    Vaxo::Interface<IGameScreen>(image, "Game", "IGameScreen")
        .Abstract<&IGameScreen::get_NameSlot>("get_Name")
        .Abstract<&IGameScreen::set_NameSlot>("set_Name")
        .Abstract<&IGameScreen::EnterSlot>("Enter")
        .Abstract<&IGameScreen::StartSlot>("Start")
        .Abstract<&IGameScreen::UpdateSlot>("Update")
        .Abstract<&IGameScreen::LateUpdateSlot>("LateUpdate")
        .Abstract<&IGameScreen::ExitSlot>("Exit");
    Vaxo::Class<ScreenSwitcher>(image, "Game", "ScreenSwitcher")
        .Field<&ScreenSwitcher::justEntered>("justEntered", kVFieldAttrPrivate)
        .Field<&ScreenSwitcher::current>("current", kVFieldAttrPrivate)
        .Field<&ScreenSwitcher::pending>("pending", kVFieldAttrPrivate)
        VAXO_METHODS(ScreenSwitcher, SetNext, Current, Step, StepAndSwitch, LateStep, ExitCurrent);
}
}
