/*
 * Puts GameKit's screens over the game and reports the loss and return of focus around them. Show
 * places an owner in the caller's slot, which acts as the screen's delegate; when GameKit reports
 * the screen finished, that owner moves itself out of the slot, takes the screen away and is
 * destroyed along with its controller.
 */
#include "Runtime/Social/GameCenterScreens.h"

#include "Platform/App/UIViewController.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Social/GameKitClasses.h"

namespace
{
UIViewController* s_GameCenterRootViewController = nullptr;

// A controller set by hand wins; otherwise the first key window is asked at each presentation, so
// a replaced window is picked up. Null when there is no key window.
UIViewController* GetGameCenterRootViewController()
{
    if (s_GameCenterRootViewController != nullptr)
        return s_GameCenterRootViewController;
    const std::vector<UIWindow*> windows = UIWindow::KeyWindows();
    return windows.empty() ? nullptr : windows.front()->GetRootViewController();
}
}

void SetGameCenterRootViewController(UIViewController* controller) { s_GameCenterRootViewController = controller; }

void PresentGameCenterScreen(UIViewController& screen)
{
    if (UIViewController* root = GetGameCenterRootViewController())
        root->PresentViewController(&screen);
    SendApplicationFocusMessage(false);
}

void DismissGameCenterScreen(UIViewController& screen)
{
    screen.DismissViewController();
    SendApplicationFocusMessage(true);
}

void GameCenterScreenOwner::Show(std::unique_ptr<GameCenterScreenOwner>& slot, int64_t viewState)
{
    if (slot == nullptr)
    {
        slot = std::make_unique<GameCenterScreenOwner>();
        // The finish call empties the slot through this address, so the slot must stay in place
        // for as long as the owner lives.
        slot->m_Slot = &slot;
    }
    // Without the class no screen opens and no focus message goes out; the owner stays in the slot
    // and the next Show reuses it.
    if (GetGKGameCenterViewControllerClass() == nullptr)
        return;
    slot->m_Controller = std::make_unique<GKGameCenterViewController>();
    // The delegate is set before presenting, since its finish call is what releases the owner and
    // restores focus.
    slot->m_Controller->setGameCenterDelegate(slot.get());
    slot->m_Controller->setViewState(viewState);
    PresentGameCenterScreen(*slot->m_Controller);
}

void GameCenterScreenOwner::gameCenterViewControllerDidFinish(GKGameCenterViewController* controller)
{
    // This owner goes last: nothing of it is used once the screen is gone.
    std::unique_ptr<GameCenterScreenOwner> owner = std::move(*m_Slot);
    DismissGameCenterScreen(*controller);
}
