#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"
#include "Platform/Media/AVPlayerLayer.h"

// Notifications the movie controller posts on the default centre, with itself as the object.
inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
inline constexpr const char* MPMovieSourceTypeAvailableNotification = "MPMovieSourceTypeAvailableNotification";
inline constexpr const char* MPMovieMediaTypesAvailableNotification = "MPMovieMediaTypesAvailableNotification";
inline constexpr const char* MPMovieNaturalSizeAvailableNotification = "MPMovieNaturalSizeAvailableNotification";

enum MPMovieSourceType : int64_t
{
    MPMovieSourceTypeUnknown = 0,
    MPMovieSourceTypeFile = 1,
    MPMovieSourceTypeStreaming = 2,
};
// Media type bits; 0 none.
constexpr int64_t MPMovieMediaTypeMaskVideo = 1 << 0;
constexpr int64_t MPMovieMediaTypeMaskAudio = 1 << 1;
enum MPMovieScalingMode : int64_t
{
    MPMovieScalingModeNone = 0,
    MPMovieScalingModeAspectFit = 1,
    MPMovieScalingModeAspectFill = 2,
    MPMovieScalingModeFill = 3,
};

// How a scaling mode shows the picture; without scaling the picture is fitted as well (a
// full-screen movie has no natural-size placement of its own here).
const char* VideoGravityForScalingMode(int64_t scalingMode);

// The older movie controller, over the same loader and player clock as AVPlayer. Once prepared
// it reports the source type, the media types and the natural size (unknown source and no media
// types when the URL cannot be opened), then starts playing on its own; the end of the movie
// posts the finish notification.
class MPMoviePlayerController
{
public:
    // Null for an empty URL.
    static std::unique_ptr<MPMoviePlayerController> Make(const std::string& url);
    ~MPMoviePlayerController();

    // Shows the movie once it plays.
    AVPlayerLayerView* GetView() { return &m_View; }
    void SetBackgroundColor(const UIColor& colour) { m_View.GetPlayerLayer().SetBackgroundColor(colour); }
    const UIColor& GetBackgroundColor() const { return m_View.GetPlayerLayer().GetBackgroundColor(); }
    void SetControlStyle(int64_t style) { m_ControlStyle = style; }
    int64_t GetControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int64_t mode);
    int64_t GetScalingMode() const { return m_ScalingMode; }

    void PrepareToPlay();
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_Player != nullptr && m_Player->GetRate() != 0.0f; }

    MPMovieSourceType GetMovieSourceType() const { return m_SourceType; }
    int64_t GetMovieMediaTypes() const { return m_MediaTypes; }
    CGSize GetNaturalSize() const { return m_NaturalSize; }

private:
    explicit MPMoviePlayerController(std::shared_ptr<AVURLAsset> asset);
    void AssetLoaded();

    AVPlayerLayerView m_View;
    int64_t m_ControlStyle = 1;
    int64_t m_ScalingMode = MPMovieScalingModeAspectFit;
    std::shared_ptr<AVURLAsset> m_Asset;
    std::shared_ptr<AVPlayer> m_Player;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    MPMovieSourceType m_SourceType = MPMovieSourceTypeUnknown;
    int64_t m_MediaTypes = 0;
    CGSize m_NaturalSize;
    bool m_Prepared = false;
    bool m_Stopped = false;
};
