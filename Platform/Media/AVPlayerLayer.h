#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"
#include "Platform/Media/AVAssetReader.h"
#include "Platform/Media/AVPlayer.h"
#include "Platform/Media/BackgroundFrameReader.h"

// Video gravities: how the picture fills the view.
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";

// The picture of a player: the frame of its current item that is due at its clock, the gravity it
// is shown with and the colour around it. The shell draws it (there is no compositor under the
// views). A local file's frames are decoded here, on the main thread, as the clock asks for them;
// a network movie's on a reading thread a few frames ahead, so the main thread never waits on the
// network (a frame that has not arrived yet leaves the previous one on screen).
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
    // first one and when the item cannot be read. A clock that went back starts reading again.
    CMSampleBufferRef CurrentFrame();
    // For a network movie: waits until its reading thread has a frame for CurrentFrame to take, or
    // has stopped; false when `bound` passed first. True at once for a local file.
    bool WaitForDecodedFrame(std::chrono::milliseconds bound);

private:
    bool StartReading(const std::shared_ptr<AVPlayerItem>& item);
    CMSampleBufferRef ReadNextFrame();

    std::shared_ptr<AVPlayer> m_Player;
    std::string m_VideoGravity = AVLayerVideoGravityResizeAspect;
    UIColor m_BackgroundColor;
    // What is being read: the item, its reader, the frame shown and the one read ahead.
    std::shared_ptr<AVPlayerItem> m_ReadItem;
    std::unique_ptr<AVAssetReader> m_Reader;
    std::unique_ptr<BackgroundFrameReader> m_NetworkReader;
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
