#pragma once
#include <cstdint>
#include <memory>

#include "Platform/GameKit/GKGameCenterViewController.h"

class UIViewController;

// GameKit's screens shown over the application: while one is up the game has lost focus.
// Screens are presented on the key window's root view controller, or on the one set here.
void SetGameCenterRootViewController(UIViewController* controller);
// Presents on the root view controller (when there is one), then sends the focus message false.
void PresentGameCenterScreen(UIViewController& screen);
// Takes the screen away, then sends the focus message true.
void DismissGameCenterScreen(UIViewController& screen);

// The owner of GameKit's Game Center screen while it is open: made by the first Show, kept in the
// caller's slot, and released when the player closes the screen.
class GameCenterScreenOwner : public GKGameCenterControllerDelegate
{
public:
    // Presents a new screen on the page of the view state (0 leaderboards, 1 achievements).
    static void Show(std::unique_ptr<GameCenterScreenOwner>& slot, int64_t viewState);
    void gameCenterViewControllerDidFinish(GKGameCenterViewController* controller) override;

private:
    std::unique_ptr<GameCenterScreenOwner>* m_Slot = nullptr;
    std::unique_ptr<GKGameCenterViewController> m_Controller;
};
