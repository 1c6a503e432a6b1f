#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIViewController.h"
#include "Platform/Media/AVPlayerLayer.h"

// A full-screen controller whose view shows a player with optional playback controls. Presenting it
// covers the presenter's view with its own; dismissing it removes it and tells the transitioning
// delegate which controller was dismissed.
class AVPlayerViewController : public UIViewController
{
public:
    // Whether the class is there (a build without the player view stands in for older systems).
    static bool IsAvailable();
    static void SetAvailable(bool available);
    // The orientations every instance answers; installed at class set-up.
    using OrientationsMethod = std::function<uint32_t()>;
    static void SetSupportedInterfaceOrientationsMethod(OrientationsMethod method);

    AVPlayerViewController();
    ~AVPlayerViewController() override;

    const std::shared_ptr<AVPlayer>& GetPlayer() const { return PlayerLayer().GetPlayer(); }
    void SetPlayer(std::shared_ptr<AVPlayer> player) { PlayerLayer().SetPlayer(std::move(player)); }
    bool ShowsPlaybackControls() const { return m_ShowsPlaybackControls; }
    void SetShowsPlaybackControls(bool shows) { m_ShowsPlaybackControls = shows; }
    const std::string& GetVideoGravity() const { return PlayerLayer().GetVideoGravity(); }
    void SetVideoGravity(std::string gravity) { PlayerLayer().SetVideoGravity(std::move(gravity)); }
    const UIColor& GetBackgroundColor() const { return PlayerLayer().GetBackgroundColor(); }
    void SetBackgroundColor(const UIColor& colour) { PlayerLayer().SetBackgroundColor(colour); }
    // Runs when a controller is dismissed (this one).
    void SetTransitioningDelegate(std::function<void(UIViewController*)> dismissed) { m_DismissedDelegate = std::move(dismissed); }

    bool IsBeingPresented() const { return m_BeingPresented; }
    bool IsBeingDismissed() const { return m_BeingDismissed; }
    UIViewController* GetPresentingViewController() const { return m_Presenter; }
    void PresentFrom(UIViewController& presenter);
    // Safe when not presented. Nothing of the controller is used after the delegate returns.
    void Dismiss();

    uint32_t SupportedInterfaceOrientations() const override;

private:
    AVPlayerLayer& PlayerLayer() { return m_OwnView->GetPlayerLayer(); }
    const AVPlayerLayer& PlayerLayer() const { return m_OwnView->GetPlayerLayer(); }

    std::unique_ptr<AVPlayerLayerView> m_OwnView;
    bool m_ShowsPlaybackControls = true;
    std::function<void(UIViewController*)> m_DismissedDelegate;
    UIViewController* m_Presenter = nullptr;
    bool m_BeingPresented = false;
    bool m_BeingDismissed = false;
};
