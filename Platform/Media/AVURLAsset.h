#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/App/CGGeometry.h"
#include "Platform/Media/CMTime.h"

struct FFmpegLibrary;

// Loading status of one of an asset's values.
enum AVKeyValueStatus : int32_t
{
    AVKeyValueStatusUnknown = 0,
    AVKeyValueStatusLoading = 1,
    AVKeyValueStatusLoaded = 2,
    AVKeyValueStatusFailed = 3,
    AVKeyValueStatusCancelled = 4,
};

// A movie at a URL: a file path, a "file://" URL or a network address FFmpeg can open. Its
// values ("tracks", "playable", the duration and the first video track's size) are probed on a
// loading thread of its own; the completion runs on that thread.
class AVURLAsset
{
public:
    // Null for an empty URL.
    static std::shared_ptr<AVURLAsset> Make(const std::string& url);
    ~AVURLAsset();
    AVURLAsset(const AVURLAsset&) = delete;
    AVURLAsset& operator=(const AVURLAsset&) = delete;

    const std::string& GetURL() const { return m_URL; }
    // A path on this machine (plain, or "file://").
    bool IsFileURL() const;
    // What FFmpeg opens: the path without "file://", else the URL.
    std::string GetInputName() const;

    // Starts probing once; the keys "tracks" and "playable" (and any other) load together, on a
    // loading thread, or before the call returns on the run loop's stepped clock.
    void LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion);
    // Waits for a load in progress (tests and shutdown).
    void WaitForLoading();
    AVKeyValueStatus StatusOfValue(const std::string& key, std::string* error) const;

    // Valid once loaded.
    bool IsPlayable() const;
    bool HasVideoTrack() const;
    int GetAudioTrackCount() const;
    CGSize GetNaturalSize() const;
    // Indefinite for a live stream.
    CMTime GetDuration() const;

private:
    explicit AVURLAsset(std::string url) : m_URL(std::move(url)) {}
    void Probe();
    void ProbeAndComplete();
    template <typename Read>
    auto ReadFacts(Read read) const
    {
        std::lock_guard lock(m_Mutex);
        return read(m_Facts);
    }

    struct Facts
    {
        bool loaded = false;
        bool failed = false;
        std::string error;
        bool playable = false;
        bool hasVideo = false;
        int audioTracks = 0;
        CGSize naturalSize;
        CMTime duration = kCMTimeIndefinite;
    };
    void ProbeStreams(const FFmpegLibrary& ffmpeg, Facts& facts) const;

    std::string m_URL;
    mutable std::mutex m_Mutex;
    Facts m_Facts;
    std::vector<std::string> m_Keys;
    bool m_LoadStarted = false;
    std::function<void()> m_Completion;
    std::thread m_Loader;
};
