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
        Vaxo::Virtual<&IGameScreen::Update>::Call(current);
    if (!allowSwitch || pending == nullptr)
        return;
    if (current != nullptr)
    {
        Vaxo::Virtual<&IGameScreen::Exit>::Call(current);
        QuorlEngine::Resources::UnloadUnusedAssets();
    }
    current = pending;
    Vaxo::Virtual<&IGameScreen::Enter>::Call(current);
    justEntered = true;
    pending = nullptr;
}

void ScreenSwitcher::LateStep()
{
    if (current != nullptr && !justEntered)
        Vaxo::Virtual<&IGameScreen::LateUpdate>::Call(current);
    justEntered = false;
}

void ScreenSwitcher::ExitCurrent()
{
    if (current == nullptr)
        return;
    Vaxo::Virtual<&IGameScreen::Exit>::Call(current);
    current = nullptr;
}

void RegisterScreenSwitcherClasses(const char* image)
{
    Vaxo::Interface<IGameScreen>(image, "Game", "IGameScreen")
        .Abstract<&IGameScreen::get_Name>("get_Name")
        .Abstract<&IGameScreen::set_Name>("set_Name")
        .Abstract<&IGameScreen::Enter>("Enter")
        .Abstract<&IGameScreen::Start>("Start")
        .Abstract<&IGameScreen::Update>("Update")
        .Abstract<&IGameScreen::LateUpdate>("LateUpdate")
        .Abstract<&IGameScreen::Exit>("Exit");
    Vaxo::Class<ScreenSwitcher>(image, "Game", "ScreenSwitcher")
        .Field<&ScreenSwitcher::justEntered>("justEntered", kVFieldAttrPrivate)
        .Field<&ScreenSwitcher::current>("current", kVFieldAttrPrivate)
        .Field<&ScreenSwitcher::pending>("pending", kVFieldAttrPrivate)
        .Method<&ScreenSwitcher::SetNext>("SetNext")
        .Method<&ScreenSwitcher::Current>("Current")
        .Method<&ScreenSwitcher::Step>("Step")
        .Method<&ScreenSwitcher::StepAndSwitch>("StepAndSwitch")
        .Method<&ScreenSwitcher::LateStep>("LateStep")
        .Method<&ScreenSwitcher::ExitCurrent>("ExitCurrent");
}
}
