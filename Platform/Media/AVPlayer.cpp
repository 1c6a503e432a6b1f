/*
 * Models playback as arithmetic on the media clock, without decoding anything. The position is a
 * base time plus the clock time since that base, multiplied by the rate; changing the rate,
 * seeking or replacing the item sets a new base. While the rate is non-zero, a repeating run loop
 * check compares the position with the item's duration, then stops the player and informs the
 * item.
 */
#include "Platform/Media/AVPlayer.h"

#include <algorithm>

#include "Platform/App/RunLoop.h"
#include "Platform/Media/MediaClock.h"

namespace
{
// Times are kept in microseconds.
constexpr int32_t kPlayerTimescale = 1000000;
constexpr double kEndCheckInterval = 1.0 / 60.0;
}

AVPlayerItem::AVPlayerItem(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset))
{
    std::string error;
    // Evaluated once, at construction: an asset whose tracks are neither loaded nor failed leaves
    // the item's status Unknown.
    const AVKeyValueStatus status = m_Asset->StatusOfValue("tracks", &error);
    if (status == AVKeyValueStatusFailed)
    {
        m_Status = AVPlayerItemStatusFailed;
        m_Error = error;
    }
    else if (status == AVKeyValueStatusLoaded)
    {
        m_Status = m_Asset->IsPlayable() ? AVPlayerItemStatusReadyToPlay : AVPlayerItemStatusFailed;
        if (m_Status == AVPlayerItemStatusFailed)
            m_Error = "Cannot Open";
    }
}

void AVPlayerItem::SetStatusObserver(Observer observer)
{
    m_StatusObserver = std::move(observer);
    if (m_StatusObserver)
        m_StatusObserver();
}

void AVPlayerItem::NotifyDidPlayToEnd()
{
    if (m_EndObserver)
        m_EndObserver();
}

void AVPlayerItem::Fail(std::string error)
{
    // Status and error are set first so that the observer reads the new values.
    m_Status = AVPlayerItemStatusFailed;
    m_Error = std::move(error);
    if (m_StatusObserver)
        m_StatusObserver();
}

std::shared_ptr<AVPlayer> AVPlayer::Make(std::shared_ptr<AVPlayerItem> item)
{
    std::shared_ptr<AVPlayer> player(new AVPlayer);
    player->m_Item = std::move(item);
    player->m_BaseClock = MediaClockNow();
    return player;
}

void AVPlayer::ReplaceCurrentItem(std::shared_ptr<AVPlayerItem> item)
{
    m_Item = std::move(item);
    // The new item starts at zero but the rate is kept, so a playing player goes straight on with
    // it.
    m_BaseSeconds = 0.0;
    m_BaseClock = MediaClockNow();
    if (m_ItemObserver)
        m_ItemObserver(m_Item.get());
}

void AVPlayer::SetCurrentItemObserver(std::function<void(const AVPlayerItem*)> observer)
{
    m_ItemObserver = std::move(observer);
    if (m_ItemObserver)
        m_ItemObserver(m_Item.get());
}

double AVPlayer::CurrentSeconds() const
{
    double seconds = m_BaseSeconds + (MediaClockNow() - m_BaseClock) * m_Rate;
    // Clamping happens on reading, so the position stops at a known duration even before the end
    // check runs, and a seek below zero reads as zero.
    if (m_Item != nullptr && CMTimeIsNumeric(m_Item->GetDuration()))
        seconds = std::min(seconds, CMTimeGetSeconds(m_Item->GetDuration()));
    return std::max(seconds, 0.0);
}

CMTime AVPlayer::GetCurrentTime() const
{
    return CMTimeMakeWithSeconds(CurrentSeconds(), kPlayerTimescale);
}

void AVPlayer::SetRate(float rate)
{
    // The position must be taken while the old rate and base still apply. After 2 s at rate 1,
    // switching to 0.5 keeps 2 s; with the rate set first it would drop to 1 s.
    m_BaseSeconds = CurrentSeconds();
    m_BaseClock = MediaClockNow();
    m_Rate = rate;
    if (m_Rate != 0.0f)
        ScheduleEndCheck();
}

void AVPlayer::SeekToTime(CMTime time)
{
    m_BaseSeconds = CMTimeGetSeconds(time);
    m_BaseClock = MediaClockNow();
}

void AVPlayer::ScheduleEndCheck()
{
    if (m_EndCheckScheduled)
        return;
    m_EndCheckScheduled = true;
    RunLoop::Main().PerformAfterDelay([weak = weak_from_this()] {
        if (std::shared_ptr<AVPlayer> player = weak.lock())
        {
            // Cleared first because an end observer may call Play, which schedules the next check
            // itself; the call below then does nothing.
            player->m_EndCheckScheduled = false;
            player->CheckForEnd();
            if (player->m_Rate != 0.0f)
                player->ScheduleEndCheck();
        }
    }, kEndCheckInterval);
}

void AVPlayer::CheckForEnd()
{
    if (m_Rate == 0.0f || m_Item == nullptr || m_Item->GetStatus() != AVPlayerItemStatusReadyToPlay)
        return;
    const CMTime duration = m_Item->GetDuration();
    // The position is clamped to the duration, so reaching the end means equality. An item without
    // a numeric duration never ends here.
    if (!CMTimeIsNumeric(duration) || CurrentSeconds() < CMTimeGetSeconds(duration))
        return;
    // Stopping comes before the notification, so an observer that seeks back and plays again is
    // not paused afterwards.
    SetRate(0.0f);
    m_Item->NotifyDidPlayToEnd();
}
