/*
 * Plays a video either into a view or frame by frame into a texture. LoadVideo loads the asset's
 * values in the background, PrepareAsset then builds the item and player on the main thread, and
 * the delegate hears of readiness once both the item and its status have been observed. Play calls
 * return false before that. For textures a separate asset reader decodes the frames, while the
 * player supplies the clock that CurFrameTexture follows.
 */
#include "Classes/Quorl/VideoPlayer.h"

#include <cmath>

#include "Platform/App/RunLoop.h"
#include "Platform/Media/AVAudioSession.h"
#include "Runtime/Core/Logging/ConsolePrint.h"

namespace
{
// Set by any player once the audio route changed; never cleared.
bool s_AudioRouteChanged = false;
// LoadVideo requests these values and PrepareAsset checks each for failure before using the asset.
const std::vector<std::string> kAssetKeys = {"tracks", "playable"};
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    const std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    return asset != nullptr && asset->IsFileURL();
}

// True when scaling the video by the ratio of the two aspects and rounding up leaves its size
// unchanged. A 1280x720 video on a 1334x750 screen has a ratio of about 0.9995, giving 1279.36 and
// 719.64, which round up to 1280 and 720: true. A 1920x1080 video on a 1024x768 screen gives a
// width of 2560: false.
bool VideoPlayer::CheckScalingModeAspectFill(CGSize videoSize, CGSize screenSize)
{
    const float screenAspect = screenSize.width / screenSize.height;
    const float videoAspect = videoSize.width / videoSize.height;
    const float filledWidth = std::ceil(videoSize.width * videoAspect / screenAspect);
    const float filledHeight = std::ceil(videoSize.height * videoAspect / screenAspect);
    return filledWidth == videoSize.width && filledHeight == videoSize.height;
}

// Clearing the shared pointer first turns a load still queued on the main loop into a no-op. That
// check runs on the main thread, so the player should be destroyed there too.
VideoPlayer::~VideoPlayer()
{
    *m_Self = nullptr;
    UnloadPlayer();
}

float VideoPlayer::DurationSeconds() const
{
    return (m_Duration.flags & kCMTimeFlags_Valid) != 0 ? static_cast<float>(CMTimeGetSeconds(m_Duration)) : 0.0f;
}

// True only means that loading has begun; later success or failure reaches the delegate.
bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    if (asset == nullptr)
        return false;
    // The completion may arrive on any thread: the rest happens on the main thread.
    asset->LoadValuesAsynchronously(kAssetKeys, [self = m_Self, asset] {
        RunLoop::Main().PerformOnLoopThread([self, asset] {
            if (*self != nullptr)
                (*self)->PrepareAsset(asset, kAssetKeys);
        });
    });
    return true;
}

void VideoPlayer::PrepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        std::string reason;
        if (asset->StatusOfValue(key, &reason) == AVKeyValueStatusFailed)
        {
            ReportError(VideoPlayerError{"Cannot Open", reason}, "prepareAsset");
            return;
        }
    }
    if (!asset->IsPlayable())
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    if (m_PlayerItem != nullptr)
    {
        // A late status change of the old item would otherwise run ObserveItemStatus, which reads
        // m_PlayerItem and so would judge the new one.
        m_PlayerItem->SetStatusObserver(nullptr);
        m_PlayerItem->SetDidPlayToEndObserver(nullptr);
        m_PlayerItem = nullptr;
    }
    auto item = std::make_shared<AVPlayerItem>(asset);
    // Stored before the observers are set, because ObserveItemStatus reads the member.
    m_PlayerItem = item;
    item->SetDidPlayToEndObserver([this] { PlayerItemDidReachEnd(); });
    item->SetStatusObserver([this] { ObserveItemStatus(); });
    if (m_Player == nullptr)
    {
        m_Player = AVPlayer::Make(item);
        m_Player->SetCurrentItemObserver([this](const AVPlayerItem* current) { ObserveCurrentItem(current); });
        m_Player->SetAllowsExternalPlayback(false);
        m_RouteChangeObserver = NSNotificationCenter::DefaultCenter().AddObserver(
            AVAudioSessionRouteChangeNotification, [](const NSNotification&) { s_AudioRouteChanged = true; });
    }
    else if (m_Player->GetCurrentItem() != item)
        m_Player->ReplaceCurrentItem(item);
    else
        m_Player->SeekToTime(kCMTimeZero);
}

// One half of readiness; ObserveItemStatus is the other. They may come in either order, and the
// later one calls BecomeReady. Both flags stay set until UnloadPlayer.
void VideoPlayer::ObserveCurrentItem(const AVPlayerItem* item)
{
    if (item == nullptr)
        return;
    m_ItemReady = true;
    if (m_AssetReady)
        BecomeReady();
}

void VideoPlayer::ObserveItemStatus()
{
    if (m_PlayerItem->GetStatus() == AVPlayerItemStatusReadyToPlay)
    {
        // An asset without a video track has no picture size to take, so m_VideoSize keeps its
        // value.
        if (m_PlayerItem->GetAsset()->HasVideoTrack())
            m_VideoSize = m_PlayerItem->GetAsset()->GetNaturalSize();
        m_Duration = m_PlayerItem->GetDuration();
        m_AssetReady = true;
        if (m_ItemReady)
            BecomeReady();
    }
    else if (m_PlayerItem->GetStatus() == AVPlayerItemStatusFailed)
        ReportError(VideoPlayerError{"Cannot Open", m_PlayerItem->GetError()}, "prepareAsset");
}

void VideoPlayer::BecomeReady()
{
    m_PlayerReady = true;
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerReady();
}

// The delegate gets a pointer to the caller's error, often a temporary, so it must copy what it
// wants to keep.
void VideoPlayer::ReportError(const VideoPlayerError& error, const char* category)
{
    PrintConsoleError("[%s]Error: %s\n", category, error.description.c_str());
    PrintConsole("%s\n", error.failureReason.c_str());
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerError(&error);
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category)
{
    PrintConsoleError("[%s]Error: %s\n", category, text);
    // There is no error object in this case, so delegates must accept null.
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerError(nullptr);
}

// Shared start of the three play calls. The prepare step is not run before the player is ready,
// and if it fails nothing starts. Both frame timestamps go back to zero before playback begins.
template <typename Prepare>
bool VideoPlayer::PlayWithPrepareBlock(Prepare prepare)
{
    if (!m_PlayerReady || !prepare())
        return false;
    m_CurFrameTimestamp = m_LastFrameTimestamp = kCMTimeZero;
    m_Player->Play();
    return true;
}

bool VideoPlayer::PlayToView(VideoPlayerView* view)
{
    return PlayWithPrepareBlock([&] {
        view->SetPlayer(m_Player);
        return true;
    });
}

bool VideoPlayer::PlayToTexture()
{
    return PlayWithPrepareBlock([this] { return PrepareReader(); });
}

bool VideoPlayer::PlayVideoPlayer()
{
    return PlayWithPrepareBlock([] { return true; });
}

bool VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return false;
    // Dropped before the URL check, so a refused URL leaves no reader and CurFrameTexture returns
    // 0.
    CleanupAssetReader();
    const std::shared_ptr<AVURLAsset>& asset = m_PlayerItem->GetAsset();
    if (!asset->IsFileURL())
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    std::string openError;
    m_Reader = AVAssetReader::Make(asset, &openError);
    if (!openError.empty())
        ReportError(VideoPlayerError{"Cannot Open", openError}, "prepareReader");
    m_Reader->SetTimeRange(kCMTimeZero, asset->GetDuration());
    if (!m_Reader->CanAddVideoOutput(kCVPixelFormatType_32BGRA))
    {
        ReportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    // The output has to be added before reading starts.
    m_Reader->AddVideoOutput(kCVPixelFormatType_32BGRA);
    if (!m_Reader->StartReading())
    {
        ReportError(VideoPlayerError{"Cannot Decode", m_Reader->GetError()}, "prepareReader");
        return false;
    }
    // Textures and the sample of an earlier run are released before sampling is set up anew.
    CleanupCVTextureCache();
    InitVideoSampling(&m_VideoSampling);
    return true;
}

bool VideoPlayer::IsPlaying() const
{
    return m_PlayerReady && m_Player->GetRate() != 0.0f;
}

void VideoPlayer::Pause()
{
    if (m_PlayerReady && m_Player->GetRate() != 0.0f)
        m_Player->Pause();
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Player->GetRate() == 0.0f)
        m_Player->Play();
}

void VideoPlayer::Rewind()
{
    SeekToTimestamp(kCMTimeZero);
}

void VideoPlayer::SeekTo(float seconds)
{
    // A timescale of 1 holds whole seconds only, so 2.25 becomes 2.
    SeekToTimestamp(CMTimeMakeWithSeconds(seconds, 1));
}

void VideoPlayer::SeekToTimestamp(CMTime time)
{
    if (m_Player != nullptr)
        m_Player->SeekToTime(time);
    // With both equal, CurFrameTexture samples nothing new until it has read a frame later than
    // this time.
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

intptr_t VideoPlayer::CurFrameTexture()
{
    if (m_Reader == nullptr)
        return 0;
    intptr_t result = GetLastSampledTexture(&m_VideoSampling);
    const CMTime currentTime = m_Player != nullptr ? m_Player->GetCurrentTime() : kCMTimeZero;
    // A route change does not leave texture playback stopped.
    if (s_AudioRouteChanged && m_Player != nullptr && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
    // If the clock has not moved, or the reader is no longer reading, the last texture is still
    // the right answer.
    if (CMTimeCompare(currentTime, m_CurTime) == 0 || m_Reader->GetStatus() != AVAssetReaderStatusReading)
        return result;

    m_CurTime = currentTime;
    // Reads on until a frame lies after the playback time, dropping the ones passed. With frames
    // at 0, 33, 67 and 100 ms and a clock at 50 ms, it stops at 67 ms and that frame is sampled.
    // At 60 ms the loop ends at once and the same texture is returned.
    while (m_Reader->GetStatus() == AVAssetReaderStatusReading)
    {
        if (CMTimeCompare(m_CurFrameTimestamp, m_CurTime) > 0)
            break;
        m_CMSampleBuffer = m_Reader->CopyNextSampleBuffer();
        // No further sample: the textures are released, so 0 is returned and not the last texture,
        // which is gone.
        if (m_CMSampleBuffer == nullptr)
        {
            CleanupCVTextureCache();
            return 0;
        }
        m_CurFrameTimestamp = m_CMSampleBuffer->presentationTime;
    }
    if (CMTimeCompare(m_LastFrameTimestamp, m_CurFrameTimestamp) >= 0)
        return result;
    m_LastFrameTimestamp = m_CurFrameTimestamp;
    size_t width = 0, height = 0;
    result = SampleVideoBuffer(&m_VideoSampling, m_CMSampleBuffer, &width, &height);
    // From here on the size is that of the decoded frame, replacing the asset's natural size.
    m_VideoSize = CGSize{static_cast<float>(width), static_cast<float>(height)};
    return result;
}

bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    m_PlayerItem->SetAudioMixVolume(volume);
    return true;
}

void VideoPlayer::PlayerItemDidReachEnd()
{
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerDidFinishPlayingVideo();
}

void VideoPlayer::CleanupCVTextureCache()
{
    m_CMSampleBuffer = nullptr;
    ReleaseVideoSampling(&m_VideoSampling);
}

void VideoPlayer::CleanupAssetReader()
{
    if (m_Reader != nullptr)
        m_Reader->CancelReading();
    m_Reader = nullptr;
}

void VideoPlayer::CleanupPlayer()
{
    // An observer id of 0 stands for none registered.
    if (m_RouteChangeObserver != 0)
        NSNotificationCenter::DefaultCenter().RemoveObserver(m_RouteChangeObserver);
    m_RouteChangeObserver = 0;
    if (m_Player != nullptr)
    {
        // The callbacks set on the player and the item capture this object, so they are removed
        // before the references are let go.
        m_Player->SetCurrentItemObserver(nullptr);
        m_Player->Pause();
        m_Player = nullptr;
    }
    if (m_PlayerItem != nullptr)
    {
        m_PlayerItem->SetStatusObserver(nullptr);
        m_PlayerItem->SetDidPlayToEndObserver(nullptr);
        m_PlayerItem = nullptr;
    }
}

// Returns the object to its unloaded state: with the ready flags cleared, the play calls, Pause,
// Resume and SetAudioVolume do nothing until another load completes.
void VideoPlayer::UnloadPlayer()
{
    CleanupCVTextureCache();
    CleanupAssetReader();
    CleanupPlayer();
    m_VideoSize = CGSize{};
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = kCMTimeZero;
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}
