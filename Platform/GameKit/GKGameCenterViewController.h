#pragma once
#include <cstdint>

#include "Platform/App/UIViewController.h"

class GKGameCenterViewController;

// Told when the player closes the Game Center screen.
class GKGameCenterControllerDelegate
{
public:
    virtual ~GKGameCenterControllerDelegate() = default;
    virtual void gameCenterViewControllerDidFinish(GKGameCenterViewController* controller) = 0;
};

// GameKit's own screen of leaderboards (view state 0) or achievements (1).
class GKGameCenterViewController : public UIViewController
{
public:
    GKGameCenterControllerDelegate* gameCenterDelegate() const { return m_Delegate; }
    void setGameCenterDelegate(GKGameCenterControllerDelegate* delegate) { m_Delegate = delegate; }
    int64_t viewState() const { return m_ViewState; }
    void setViewState(int64_t state) { m_ViewState = state; }

    // The player closes the screen (its Done button).
    void Finish()
    {
        if (m_Delegate != nullptr)
            m_Delegate->gameCenterViewControllerDidFinish(this);
    }

private:
    GKGameCenterControllerDelegate* m_Delegate = nullptr;
    int64_t m_ViewState = -1;
};
