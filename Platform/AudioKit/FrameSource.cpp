#include "Platform/AudioKit/FrameSource.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
constexpr uint32_t kDecodeChunkFrames = 4096;
}

uint32_t PCMFrameSource::Fetch(uint64_t first, uint32_t count, float* out)
{
    uint32_t done = 0;
    while (done < count && !EndsBefore(first + done))
    {
        // Copy up to the loop's end (or the sound's) in one piece.
        uint64_t frame = m_Loop.Map(first + done);
        uint64_t stop = m_Loop.loop && frame < m_Loop.end ? m_Loop.end : m_Frames;
        if (frame >= stop)
            break;
        uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(count - done, stop - frame));
        std::memcpy(out + static_cast<size_t>(done) * m_Channels, m_Data + frame * m_Channels, sizeof(float) * run * m_Channels);
        done += run;
    }
    return done;
}

const float* PCMFrameSource::Direct(uint64_t first, uint32_t count)
{
    if (EndsBefore(first))
        return nullptr;
    uint64_t frame = m_Loop.Map(first);
    uint64_t stop = m_Loop.loop && frame < m_Loop.end ? m_Loop.end : m_Frames;
    if (frame + count > stop)
        return nullptr;
    return m_Data + frame * m_Channels;
}

DecoderFrameSource::DecoderFrameSource(DecoderPtr decoder, bool decodeInline, uint32_t aheadFrames)
    : m_Decoder(std::move(decoder)), m_Inline(decodeInline), m_AheadFrames(std::max<uint32_t>(aheadFrames, kDecodeChunkFrames))
{
    m_Loop.length = m_Decoder->Format().lengthFrames;
    m_Loop.end = m_Loop.length;
}

void DecoderFrameSource::SetLoop(const LoopRange& loop)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    bool changed = loop.loop != m_Loop.loop || loop.start != m_Loop.start || loop.end != m_Loop.end;
    m_Loop = loop;
    if (!changed)
        return;
    // Frames decoded ahead followed the old loop: decode again from where the voice reads.
    m_WindowStart = m_ReadPosition;
    m_WindowFrames = 0;
    m_EndIndex = UINT64_MAX;
    m_NeedsSeek = true;
    ++m_Generation;
}

void DecoderFrameSource::Restart(uint64_t first)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_ReadPosition = first;
    if (first >= m_WindowStart && first <= m_WindowStart + m_WindowFrames)
        return;
    m_WindowStart = first;
    m_WindowFrames = 0;
    m_EndIndex = UINT64_MAX;
    m_NeedsSeek = true;
    ++m_Generation;
}

bool DecoderFrameSource::EndsBefore(uint64_t index) const
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    return index >= m_EndIndex;
}

void DecoderFrameSource::DropBefore(uint64_t first)
{
    if (first <= m_WindowStart)
        return;
    uint64_t drop = std::min(first - m_WindowStart, m_WindowFrames);
    if (drop < m_WindowFrames / 2 && drop < kDecodeChunkFrames)
        return;
    size_t channels = static_cast<size_t>(Channels());
    m_Window.erase(m_Window.begin(), m_Window.begin() + static_cast<ptrdiff_t>(drop * channels));
    m_WindowStart += drop;
    m_WindowFrames -= drop;
}

bool DecoderFrameSource::DecodeChunk(std::unique_lock<std::mutex>& lock)
{
    uint64_t nextIndex = m_WindowStart + m_WindowFrames;
    if (nextIndex >= m_EndIndex)
        return false;
    uint64_t frame = m_Loop.Map(nextIndex);
    bool seek = m_NeedsSeek || frame != m_DecoderFrame;
    uint32_t chunk = kDecodeChunkFrames;
    if (m_Loop.loop && m_Loop.end > frame)
        chunk = static_cast<uint32_t>(std::min<uint64_t>(chunk, m_Loop.end - frame));
    uint32_t generation = m_Generation;
    size_t channels = static_cast<size_t>(Channels());
    KitVector<float, MEMORY_STREAM_DECODE> decoded(chunk * channels);
    uint32_t got = 0;
    // The stream thread decodes without the lock, so the mixer is never kept waiting on a file.
    if (!m_Inline)
        lock.unlock();
    Result result = seek ? m_Decoder->Seek(frame) : OK;
    if (result == OK || result == ERR_FILE_EOF)
        result = m_Decoder->Read(decoded.data(), chunk, &got);
    if (!m_Inline)
        lock.lock();
    if (generation != m_Generation)
        return true; // a seek came meanwhile: decode again from the new place
    m_NeedsSeek = false;
    m_DecoderFrame = frame + got;
    m_Window.insert(m_Window.end(), decoded.begin(), decoded.begin() + static_cast<ptrdiff_t>(got * channels));
    m_WindowFrames += got;
    if (result == ERR_NOT_READY)
        return false;
    if (result == OK)
        return got > 0;
    // The end of the data (or damaged data, which ends the sound the same way).
    if (m_Loop.loop && m_DecoderFrame > m_Loop.start)
    {
        // The data ended before the loop did: the loop ends where the data does.
        m_Loop.end = std::min(m_Loop.end, m_DecoderFrame);
        m_NeedsSeek = true;
        return true;
    }
    m_EndIndex = m_WindowStart + m_WindowFrames;
    return false;
}

bool DecoderFrameSource::DecodeAhead()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    DropBefore(m_ReadPosition);
    bool any = false;
    while (m_WindowStart + m_WindowFrames < m_ReadPosition + m_AheadFrames)
    {
        if (!DecodeChunk(lock))
            break;
        any = true;
    }
    return any;
}

uint32_t DecoderFrameSource::Fetch(uint64_t first, uint32_t count, float* out)
{
    std::unique_lock<std::mutex> lock(m_Mutex, std::defer_lock);
    if (m_Inline)
        lock.lock();
    else if (!lock.try_lock())
        return 0; // the stream thread is appending: this block starves
    if (first < m_WindowStart || first > m_WindowStart + m_WindowFrames)
    {
        m_WindowStart = first;
        m_WindowFrames = 0;
        m_NeedsSeek = true;
        m_EndIndex = UINT64_MAX;
        ++m_Generation;
    }
    m_ReadPosition = first;
    DropBefore(first);
    if (m_Inline)
        while (m_WindowStart + m_WindowFrames < first + count && DecodeChunk(lock))
        {
        }
    uint64_t available = m_WindowStart + m_WindowFrames - first;
    uint32_t done = static_cast<uint32_t>(std::min<uint64_t>(available, count));
    size_t channels = static_cast<size_t>(Channels());
    if (done > 0)
        std::memcpy(out, m_Window.data() + (first - m_WindowStart) * channels, sizeof(float) * done * channels);
    // The next read begins at first or after it, but not always after these frames: a resampling
    // voice reads a frame or two past where it next starts. Frames from first on stay decoded.
    return done;
}
}
