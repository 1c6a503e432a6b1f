/*
 * Plays one movie through the asset, item and player classes, driven by an asynchronous load.
 * PrepareToPlay starts that load, and its completion is moved to the main run loop, where
 * AssetLoaded fills in the movie's properties, posts notifications, then creates the player and
 * starts it. Until then m_Player is null and the transport calls only touch flags. The shared
 * m_Alive flag lets pending callbacks find out that the controller has been destroyed.
 */
#include "Platform/Media/MPMoviePlayerController.h"

#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/RunLoop.h"

const char* VideoGravityForScalingMode(int64_t scalingMode)
{
    if (scalingMode == MPMovieScalingModeAspectFill)
        return AVLayerVideoGravityResizeAspectFill;
    // MPMovieScalingModeNone, MPMovieScalingModeAspectFit and unknown values all end up as
    // ResizeAspect.
    return scalingMode == MPMovieScalingModeFill ? AVLayerVideoGravityResize : AVLayerVideoGravityResizeAspect;
}

std::unique_ptr<MPMoviePlayerController> MPMoviePlayerController::Make(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    if (asset == nullptr)
        return nullptr;
    return std::unique_ptr<MPMoviePlayerController>(new MPMoviePlayerController(std::move(asset)));
}

MPMoviePlayerController::MPMoviePlayerController(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset))
{
    // Hands the default mode to the layer, so that m_ScalingMode and the layer's gravity agree
    // before the first setter call.
    SetScalingMode(m_ScalingMode);
}

void MPMoviePlayerController::SetScalingMode(int64_t mode)
{
    m_ScalingMode = mode;
    m_View.GetPlayerLayer().SetVideoGravity(VideoGravityForScalingMode(mode));
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    *m_Alive = false;
    if (m_Player != nullptr)
        m_Player->Pause();
}

void MPMoviePlayerController::PrepareToPlay()
{
    if (m_Prepared)
        return;
    // Nothing resets this, so a controller loads its asset at most once.
    m_Prepared = true;
    // The controller may be gone when the load completes.
    m_Asset->LoadValuesAsynchronously({"tracks", "playable"}, [this, alive = m_Alive] {
        // The flag is tested inside the loop task rather than in the load callback, since the
        // controller can still go away between the two.
        RunLoop::Main().PerformOnLoopThread([this, alive] {
            if (*alive)
                AssetLoaded();
        });
    });
}

void MPMoviePlayerController::AssetLoaded()
{
    auto item = std::make_shared<AVPlayerItem>(m_Asset);
    const bool usable = item->GetStatus() == AVPlayerItemStatusReadyToPlay;
    // The properties are stored before the first notification, so observers that query the
    // controller already see the new values. A usable file with picture and sound gives
    // MPMovieSourceTypeFile and media types 1 | 2 = 3.
    m_SourceType = !usable ? MPMovieSourceTypeUnknown : (m_Asset->IsFileURL() ? MPMovieSourceTypeFile : MPMovieSourceTypeStreaming);
    m_MediaTypes = !usable ? 0
                           : (m_Asset->HasVideoTrack() ? MPMovieMediaTypeMaskVideo : 0) |
                                 (m_Asset->GetAudioTrackCount() > 0 ? MPMovieMediaTypeMaskAudio : 0);
    m_NaturalSize = m_Asset->GetNaturalSize();
    NSNotificationCenter& centre = NSNotificationCenter::DefaultCenter();
    // Each observer may finish (and destroy) the controller: stop as soon as it is gone.
    const std::shared_ptr<bool> alive = m_Alive;
    centre.PostNotification(MPMovieSourceTypeAvailableNotification, this);
    // Tested through the local copy: m_Alive is a member and is gone once an observer has
    // destroyed the controller.
    if (!*alive)
        return;
    centre.PostNotification(MPMovieMediaTypesAvailableNotification, this);
    if (!*alive || !usable)
        return;
    centre.PostNotification(MPMovieNaturalSizeAvailableNotification, this);
    // Also covers a Stop made during the load or by an observer: no player is created and nothing
    // starts.
    if (!*alive || m_Stopped)
        return;
    m_Player = AVPlayer::Make(item);
    m_View.GetPlayerLayer().SetPlayer(m_Player);
    // Set before Play so that the end of a very short movie is reported too. The captured flag
    // keeps the observer from using a destroyed controller.
    item->SetDidPlayToEndObserver([this, alive] {
        if (*alive)
            NSNotificationCenter::DefaultCenter().PostNotification(MPMoviePlayerPlaybackDidFinishNotification, this);
    });
    m_Player->Play();
}

void MPMoviePlayerController::Play()
{
    // Withdraws an earlier Stop, so prepare, Stop, Play before the load completes still starts the
    // movie.
    m_Stopped = false;
    if (m_Player != nullptr)
        m_Player->Play();
}

void MPMoviePlayerController::Pause()
{
    if (m_Player != nullptr)
        m_Player->Pause();
}

void MPMoviePlayerController::Stop()
{
    // Recorded even without a player, because AssetLoaded reads it to decide whether to start.
    m_Stopped = true;
    if (m_Player != nullptr)
    {
        m_Player->Pause();
        m_Player->SeekToTime(kCMTimeZero);
    }
}
