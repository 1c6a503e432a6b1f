#pragma once
#include <memory>
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"
#include "Platform/Media/AVAssetReader.h"
#include "Platform/Media/AVPlayer.h"

// Video gravities: how the picture fills the view.
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";

// The picture of a player: the frame of its current item that is due at its clock, the gravity it
// is shown with and the colour around it. The shell draws it (there is no compositor under the
// views); frames are decoded here, on the main thread, as the clock asks for them.
class AVPlayerLayer
{
public:
    const std::shared_ptr<AVPlayer>& GetPlayer() const { return m_Player; }
    void SetPlayer(std::shared_ptr<AVPlayer> player);
    const std::string& GetVideoGravity() const { return m_VideoGravity; }
    void SetVideoGravity(std::string gravity) { m_VideoGravity = std::move(gravity); }
    const UIColor& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const UIColor& colour) { m_BackgroundColor = colour; }

    // The last frame whose time is not after the player's current time (BGRA), or null before the
    // first one and when the item cannot be read here (a network movie shows only the background).
    // A clock that went back starts reading again.
    CMSampleBufferRef CurrentFrame();

private:
    bool StartReading(const std::shared_ptr<AVPlayerItem>& item);

    std::shared_ptr<AVPlayer> m_Player;
    std::string m_VideoGravity = AVLayerVideoGravityResizeAspect;
    UIColor m_BackgroundColor;
    // What is being read: the item, its reader, the frame shown and the one read ahead.
    std::shared_ptr<AVPlayerItem> m_ReadItem;
    std::unique_ptr<AVAssetReader> m_Reader;
    CMSampleBufferRef m_Shown;
    CMSampleBufferRef m_Ahead;
};

// A view whose content is a player's picture.
class AVPlayerLayerView : public UIView
{
public:
    using UIView::UIView;
    AVPlayerLayer& GetPlayerLayer() { return m_PlayerLayer; }
    const AVPlayerLayer& GetPlayerLayer() const { return m_PlayerLayer; }

private:
    AVPlayerLayer m_PlayerLayer;
};

// The frontmost visible view under `root` (itself included) that shows a player, or null.
AVPlayerLayerView* FrontmostPlayerLayerView(UIView* root);
