/*
 * Finds out what a movie contains by opening it once with FFmpeg and keeping the results in
 * m_Facts. The first load request starts the probe, which fills a local Facts without the lock and
 * publishes it whole under m_Mutex, then runs the completion. The getters and StatusOfValue take
 * the same mutex, so they see either the defaults or a finished probe.
 */
#include "Platform/Media/AVURLAsset.h"

#include "Platform/App/RunLoop.h"
#include "Platform/Media/FFmpegLibrary.h"

#include <algorithm>

namespace
{
constexpr const char kFileScheme[] = "file://";
}

std::shared_ptr<AVURLAsset> AVURLAsset::Make(const std::string& url)
{
    if (url.empty())
        return nullptr;
    return std::shared_ptr<AVURLAsset>(new AVURLAsset(url));
}

AVURLAsset::~AVURLAsset()
{
    // The completion may hold the last reference and so end the asset on its own thread.
    if (m_Loader.joinable() && m_Loader.get_id() == std::this_thread::get_id())
        m_Loader.detach();
    WaitForLoading();
}

bool AVURLAsset::IsFileURL() const
{
    // Text without "://" counts as a plain path, so "movies/a.mp4" is a file.
    return m_URL.starts_with(kFileScheme) || m_URL.find("://") == std::string::npos;
}

std::string AVURLAsset::GetInputName() const
{
    return m_URL.starts_with(kFileScheme) ? m_URL.substr(sizeof(kFileScheme) - 1) : m_URL;
}

void AVURLAsset::LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion)
{
    {
        std::lock_guard lock(m_Mutex);
        if (m_LoadStarted)
            return;
        m_LoadStarted = true;
        m_Keys = keys;
        m_Completion = std::move(completion);
        // On the run loop's stepped clock a run must repeat: the probe ends before the call
        // returns, so the completion does not depend on when a loading thread gets its turn.
        if (!RunLoop::UsesSteppedClock())
        {
            // The lock is still held here and Probe needs it to publish, so m_Loader is assigned
            // before the completion can run.
            m_Loader = std::thread([this] { ProbeAndComplete(); });
            return;
        }
    }
    // Runs after the lock is released, since Probe locks the same non-recursive mutex.
    ProbeAndComplete();
}

void AVURLAsset::ProbeAndComplete()
{
    Probe();
    // Moved to a local because the completion may release the last reference to the asset; no
    // member is touched after it runs.
    std::function<void()> completion = std::move(m_Completion);
    if (completion)
        completion();
}

void AVURLAsset::WaitForLoading()
{
    // A thread cannot join itself, so a call from within the completion returns at once.
    if (m_Loader.joinable() && m_Loader.get_id() != std::this_thread::get_id())
        m_Loader.join();
}

void AVURLAsset::Probe()
{
    Facts facts;
    if (const FFmpegLibrary* ffmpeg = GetFFmpegLibrary(&facts.error))
        ProbeStreams(*ffmpeg, facts);
    else
        facts.failed = true;
    // Set on failure too; otherwise StatusOfValue would report Loading for ever.
    facts.loaded = true;
    std::lock_guard lock(m_Mutex);
    m_Facts = facts;
}

void AVURLAsset::ProbeStreams(const FFmpegLibrary& ffmpeg, Facts& facts) const
{
    AVFormatContext* format = nullptr;
    int status = ffmpeg.avformat_open_input(&format, GetInputName().c_str(), nullptr, nullptr);
    if (status >= 0)
        status = ffmpeg.avformat_find_stream_info(format, nullptr);
    if (status < 0)
    {
        facts.failed = true;
        facts.error = ffmpeg.ErrorText(status);
    }
    else
    {
        for (unsigned i = 0; i < format->nb_streams; ++i)
        {
            const AVCodecParameters* parameters = format->streams[i]->codecpar;
            const bool decodable = ffmpeg.avcodec_find_decoder(parameters->codec_id) != nullptr;
            // The first video stream with a known width gives the size, and later ones are
            // ignored. One decodable stream, picture or sound, is enough to make the asset
            // playable.
            if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && !facts.hasVideo && parameters->width > 0)
            {
                facts.hasVideo = true;
                facts.naturalSize = CGSize{static_cast<float>(parameters->width), static_cast<float>(parameters->height)};
                facts.playable = facts.playable || decodable;
            }
            else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO)
            {
                ++facts.audioTracks;
                facts.playable = facts.playable || decodable;
            }
        }
        // FFmpeg counts the duration in AV_TIME_BASE units, a million to the second: 2.5 s arrives
        // as 2500000. With no known duration the indefinite default stays.
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            facts.duration = CMTimeMake(format->duration, AV_TIME_BASE);
    }
    // Also reached when opening failed: FFmpeg has then freed the context and left the pointer
    // null, which closing accepts.
    ffmpeg.avformat_close_input(&format);
}

AVKeyValueStatus AVURLAsset::StatusOfValue(const std::string& key, std::string* error) const
{
    std::lock_guard lock(m_Mutex);
    // Only requested keys have a status, and they all share the outcome of the one probe.
    if (std::find(m_Keys.begin(), m_Keys.end(), key) == m_Keys.end())
        return AVKeyValueStatusUnknown;
    if (!m_Facts.loaded)
        return AVKeyValueStatusLoading;
    if (m_Facts.failed)
    {
        if (error != nullptr)
            *error = m_Facts.error;
        return AVKeyValueStatusFailed;
    }
    return AVKeyValueStatusLoaded;
}

bool AVURLAsset::IsPlayable() const
{
    return ReadFacts([](const Facts& facts) { return facts.playable; });
}

bool AVURLAsset::HasVideoTrack() const
{
    return ReadFacts([](const Facts& facts) { return facts.hasVideo; });
}

int AVURLAsset::GetAudioTrackCount() const
{
    return ReadFacts([](const Facts& facts) { return facts.audioTracks; });
}

CGSize AVURLAsset::GetNaturalSize() const
{
    return ReadFacts([](const Facts& facts) { return facts.naturalSize; });
}

CMTime AVURLAsset::GetDuration() const
{
    return ReadFacts([](const Facts& facts) { return facts.duration; });
}
