#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIViewController.h"
#include "Platform/Media/AVPlayer.h"

// Video gravities: how the picture fills the view.
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";

// A full-screen controller that shows a player with optional playback controls. Presenting it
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

    const std::shared_ptr<AVPlayer>& GetPlayer() const { return m_Player; }
    void SetPlayer(std::shared_ptr<AVPlayer> player) { m_Player = std::move(player); }
    bool ShowsPlaybackControls() const { return m_ShowsPlaybackControls; }
    void SetShowsPlaybackControls(bool shows) { m_ShowsPlaybackControls = shows; }
    const std::string& GetVideoGravity() const { return m_VideoGravity; }
    void SetVideoGravity(std::string gravity) { m_VideoGravity = std::move(gravity); }
    const UIColor& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const UIColor& colour) { m_BackgroundColor = colour; }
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
    std::unique_ptr<UIView> m_OwnView;
    std::shared_ptr<AVPlayer> m_Player;
    bool m_ShowsPlaybackControls = true;
    std::string m_VideoGravity = AVLayerVideoGravityResizeAspect;
    UIColor m_BackgroundColor;
    std::function<void(UIViewController*)> m_DismissedDelegate;
    UIViewController* m_Presenter = nullptr;
    bool m_BeingPresented = false;
    bool m_BeingDismissed = false;
};
