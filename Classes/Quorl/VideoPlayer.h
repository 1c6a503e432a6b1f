#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Platform/App/CGGeometry.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/UIView.h"
#include "Platform/Media/AVAssetReader.h"
#include "Platform/Media/AVPlayer.h"
#include "Platform/Media/AVPlayerLayer.h"

// A failure of loading or reading: the localized description and the reason under it.
struct VideoPlayerError
{
    std::string description;
    std::string failureReason;
};

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;
    // Null when the failure has only a text.
    virtual void OnPlayerError(const VideoPlayerError* error) = 0;
};

// A view that shows a player.
class VideoPlayerView : public AVPlayerLayerView
{
public:
    using AVPlayerLayerView::AVPlayerLayerView;
    const std::shared_ptr<AVPlayer>& GetPlayer() const { return GetPlayerLayer().GetPlayer(); }
    void SetPlayer(std::shared_ptr<AVPlayer> player) { GetPlayerLayer().SetPlayer(std::move(player)); }
};

// One video: loaded asynchronously, reported ready, ended or failed to its delegate, played into
// a view or into a texture. Texture playback reads the decoded frames in step with the player's
// clock and keeps the first frame whose time lies after the playback time. Main thread.
class VideoPlayer
{
public:
    static bool CanPlayToTexture(const std::string& url);
    // True when filling instead of fitting changes neither dimension by a whole pixel.
    static bool CheckScalingModeAspectFill(CGSize videoSize, CGSize screenSize);

    VideoPlayer() = default;
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }
    const std::shared_ptr<AVPlayer>& GetPlayer() const { return m_Player; }

    // False when no asset can be made for the URL; otherwise the outcome reaches the delegate.
    bool LoadVideo(const std::string& url);
    bool ReadyToPlay() const { return m_PlayerReady; }
    CGSize GetVideoSize() const { return m_VideoSize; }
    CMTime GetDuration() const { return m_Duration; }
    float DurationSeconds() const;

    bool PlayToView(VideoPlayerView* view);
    bool PlayToTexture();
    bool PlayVideoPlayer();
    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind();
    // Whole seconds: the seconds are rounded.
    void SeekTo(float seconds);
    void SeekToTimestamp(CMTime time);
    // The texture of the frame due at the player's time, or the last one; 0 without a reader or
    // once the frames are used up.
    intptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);
    void UnloadPlayer();

private:
    void PrepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys);
    bool PrepareReader();
    template <typename Prepare>
    bool PlayWithPrepareBlock(Prepare prepare);
    void ReportError(const VideoPlayerError& error, const char* category);
    void ReportErrorWithString(const char* text, const char* category);
    void ObserveItemStatus();
    void ObserveCurrentItem(const AVPlayerItem* item);
    void BecomeReady();
    void PlayerItemDidReachEnd();
    void CleanupCVTextureCache();
    void CleanupAssetReader();
    void CleanupPlayer();

    VideoPlayerDelegate* m_Delegate = nullptr;
    std::shared_ptr<AVPlayerItem> m_PlayerItem;
    std::shared_ptr<AVPlayer> m_Player;
    std::unique_ptr<AVAssetReader> m_Reader;
    CMSampleBufferRef m_CMSampleBuffer;
    CMVideoSampling m_VideoSampling;
    CMTime m_Duration = kCMTimeZero;
    CMTime m_CurTime = kCMTimeZero;
    CMTime m_CurFrameTimestamp = kCMTimeZero;
    CMTime m_LastFrameTimestamp = kCMTimeZero;
    CGSize m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    NSNotificationCenter::ObserverToken m_RouteChangeObserver = 0;
    // Shared with the pending load completion, which must not reach a destroyed player.
    std::shared_ptr<VideoPlayer*> m_Self = std::make_shared<VideoPlayer*>(this);
};
