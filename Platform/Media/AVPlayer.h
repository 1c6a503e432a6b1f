#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Media/AVURLAsset.h"

enum AVPlayerItemStatus : int32_t
{
    AVPlayerItemStatusUnknown = 0,
    AVPlayerItemStatusReadyToPlay = 1,
    AVPlayerItemStatusFailed = 2,
};

// One asset's presentation state: ready once its asset loaded and is playable, failed otherwise.
// Observers run on the main thread: the status one at once (initial value) and on every change,
// the end one when the player's clock reaches the item's duration.
class AVPlayerItem
{
public:
    explicit AVPlayerItem(std::shared_ptr<AVURLAsset> asset);

    const std::shared_ptr<AVURLAsset>& GetAsset() const { return m_Asset; }
    AVPlayerItemStatus GetStatus() const { return m_Status; }
    const std::string& GetError() const { return m_Error; }
    CMTime GetDuration() const { return m_Asset->GetDuration(); }
    // Audio mix: one volume for every audio track.
    void SetAudioMixVolume(float volume) { m_AudioMixVolume = volume; }
    float GetAudioMixVolume() const { return m_AudioMixVolume; }

    using Observer = std::function<void()>;
    void SetStatusObserver(Observer observer);
    void SetDidPlayToEndObserver(Observer observer) { m_EndObserver = std::move(observer); }
    // The player's clock reached the end.
    void NotifyDidPlayToEnd();
    // Tests: an item that fails while playing (a stream that breaks off).
    void Fail(std::string error);

private:
    std::shared_ptr<AVURLAsset> m_Asset;
    AVPlayerItemStatus m_Status = AVPlayerItemStatusUnknown;
    std::string m_Error;
    float m_AudioMixVolume = 1.0f;
    Observer m_StatusObserver;
    Observer m_EndObserver;
};

// Plays one item on the media clock: the current time advances by the rate from the moment of the
// last play, seek or pause. While it plays it checks on the run loop, once a refresh, whether the
// item's end was reached; then it stops there and tells the item.
class AVPlayer : public std::enable_shared_from_this<AVPlayer>
{
public:
    static std::shared_ptr<AVPlayer> Make(std::shared_ptr<AVPlayerItem> item);

    const std::shared_ptr<AVPlayerItem>& GetCurrentItem() const { return m_Item; }
    void ReplaceCurrentItem(std::shared_ptr<AVPlayerItem> item);
    // The observer runs at once with the current item and after each replacement.
    void SetCurrentItemObserver(std::function<void(const AVPlayerItem*)> observer);

    float GetRate() const { return m_Rate; }
    void SetRate(float rate);
    void Play() { SetRate(1.0f); }
    void Pause() { SetRate(0.0f); }
    CMTime GetCurrentTime() const;
    void SeekToTime(CMTime time);
    void SetAllowsExternalPlayback(bool allows) { m_AllowsExternalPlayback = allows; }
    bool AllowsExternalPlayback() const { return m_AllowsExternalPlayback; }

    // Checks for the item's end now (the run loop's refresh check calls it).
    void CheckForEnd();

private:
    AVPlayer() = default;
    double CurrentSeconds() const;
    void ScheduleEndCheck();

    std::shared_ptr<AVPlayerItem> m_Item;
    std::function<void(const AVPlayerItem*)> m_ItemObserver;
    float m_Rate = 0.0f;
    double m_BaseSeconds = 0.0;
    double m_BaseClock = 0.0;
    bool m_EndCheckScheduled = false;
    bool m_AllowsExternalPlayback = true;
};
