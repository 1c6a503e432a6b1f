/*
 * Samples a clip's curves at a given time, either all of them into a buffer or one by index.
 * SampleClipCurves and SampleClipCurve split the curve order into streamed, dense and constant
 * groups and pass each group to its own sampler. Only streamed curves depend on earlier calls:
 * SeekStreamedClip moves the cache along the key stream, and the samplers then evaluate the key
 * slots it has filled. A cache therefore belongs to the one clip whose stream it has been reading.
 * Caches and buffers are made by the Create functions and released by the matching Destroy
 * functions, with the same allocator.
 */
#include "Runtime/Kinemo/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kinemo
{
namespace
{
constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;

float WordAsFloat(uint32_t word)
{
    // Copying the bytes reinterprets the word without breaking the aliasing rules.
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

float EvaluateSegment(const CurveSegment& key, float time)
{
    const float x = time - key.time;
    // At x = 0, the key's own time, this is coefficients[3]. Coefficients 0, 0, 2, 1 give 2 * 0.5
    // + 1 = 2 at half a unit after the key.
    return ((key.coefficients[0] * x + key.coefficients[1]) * x + key.coefficients[2]) * x + key.coefficients[3];
}

uint32_t SampledStreamedCount(const StreamedClip& streamed, const ClipSampleCache& cache)
{
    return cache.keys == nullptr ? 0 : std::min(streamed.curveCount, cache.curveCount);
}

// The dense rows that really are stored: a frame count beyond the sample array is not trusted.
uint32_t StoredDenseFrameCount(const DenseClip& dense)
{
    if (dense.m_CurveCount == 0 || dense.m_SampleArray.IsNull() || dense.m_FrameCount <= 0)
        return 0;
    // The division drops an incomplete last row: 30 samples of 4 curves hold 7 rows, even if the
    // frame count says 10. The test above also keeps the divisor from being 0.
    return std::min(uint32_t(dense.m_FrameCount), dense.m_SampleArraySize / dense.m_CurveCount);
}

// The frame index of a whole part, clamped to 0 .. last (NaN counts as 0).
uint32_t ClampFrame(float whole, uint32_t last)
{
    // The range is checked as float before the cast, since converting a negative or too large
    // float to uint32_t is undefined. NaN fails both comparisons and ends at 0.
    if (whole >= float(last))
        return last;
    return whole > 0.0f ? uint32_t(whole) : 0;
}

uint32_t ConstantCount(const ConstantClip& constants)
{
    return constants.data.IsNull() ? 0 : constants.dataSize;
}

template<class T>
T* AllocateZeroed(size_t count, memory::Allocator& allocator)
{
    // Returns null when the allocation fails. Zeroed key slots evaluate to 0 until a key is read
    // into them.
    void* memory = allocator.Allocate(count * sizeof(T), alignof(T));
    if (memory != nullptr)
        std::memset(memory, 0, count * sizeof(T));
    return static_cast<T*>(memory);
}
}

uint32_t ClipCurveCount(const Clip& clip)
{
    return clip.GetCurveCount();
}

uint32_t ClipCurveCount(const ClipMuscleConstant& muscleClip)
{
    return muscleClip.m_Clip.IsNull() ? 0 : ClipCurveCount(*muscleClip.m_Clip);
}

// Overwrites the key pointer without releasing it, so a cache that already holds keys must go
// through FreeStreamedKeys first.
bool InitStreamedCache(const Clip& clip, ClipSampleCache& cache, memory::Allocator& allocator)
{
    const uint32_t count = clip.m_StreamedClip.curveCount;
    cache.keys = count == 0 ? nullptr : AllocateZeroed<CurveSegment>(count, allocator);
    cache.curveCount = cache.keys == nullptr ? 0 : count;
    // Minus infinity lies before any finite time, so the first seek reads forward from the start
    // of the stream.
    cache.time = -std::numeric_limits<float>::infinity();
    cache.readOffset = 0;
    // A clip without streamed curves needs no slots, and having none is then no failure.
    return count == 0 || cache.keys != nullptr;
}

ClipSampleCache* CreateClipSampleCache(const Clip& clip, uint32_t curvesWanted, memory::Allocator& allocator)
{
    auto* cache = allocator.Construct<ClipSampleCache>();
    if (cache == nullptr)
        return nullptr;
    // Only the curves past the streamed and dense ones are constants, and no more than are stored.
    const int64_t constants = int64_t(curvesWanted) - clip.m_StreamedClip.curveCount - clip.m_DenseClip.m_CurveCount;
    // With 10 curves wanted, 3 streamed and 4 dense, 3 constants remain, or fewer if fewer are
    // stored. The signed 64-bit difference goes below 0 instead of wrapping when fewer are wanted,
    // and is clamped to 0.
    cache->constantCount = uint32_t(std::clamp<int64_t>(constants, 0, ConstantCount(clip.m_ConstantClip)));
    if (!InitStreamedCache(clip, *cache, allocator))
    {
        DestroyClipSampleCache(cache, allocator);
        return nullptr;
    }
    return cache;
}

void FreeStreamedKeys(ClipSampleCache& cache, memory::Allocator& allocator)
{
    if (cache.keys != nullptr)
        allocator.Deallocate(cache.keys);
    // A null pointer and a zero count make a repeated call do nothing and make streamed sampling
    // see no curves. The time and read offset stay until InitStreamedCache resets them.
    cache.keys = nullptr;
    cache.curveCount = 0;
}

void DestroyClipSampleCache(ClipSampleCache* cache, memory::Allocator& allocator)
{
    if (cache == nullptr)
        return;
    FreeStreamedKeys(*cache, allocator);
    allocator.Deallocate(cache);
}

ClipSampleBuffer* CreateSampleBuffer(uint32_t count, memory::Allocator& allocator)
{
    auto* buffer = allocator.Construct<ClipSampleBuffer>();
    // A count of 0 still returns a buffer, with null values; a null result means an allocation
    // failed.
    if (buffer == nullptr || count == 0)
        return buffer;
    buffer->values = AllocateZeroed<float>(count, allocator);
    if (buffer->values == nullptr)
    {
        allocator.Deallocate(buffer);
        return nullptr;
    }
    // The count is set only once the values exist, because SampleClipCurves relies on it as the
    // bound for its writes.
    buffer->count = count;
    return buffer;
}

ClipSampleBuffer* CreateClipSampleBuffer(const Clip& clip, memory::Allocator& allocator)
{
    return CreateSampleBuffer(ClipCurveCount(clip), allocator);
}

void DestroyClipSampleBuffer(ClipSampleBuffer* buffer, memory::Allocator& allocator)
{
    if (buffer == nullptr)
        return;
    if (buffer->values != nullptr)
        allocator.Deallocate(buffer->values);
    allocator.Deallocate(buffer);
}

void SeekStreamedClip(const StreamedClip& streamed, ClipSampleCache& cache, float time)
{
    // Sampling several curves at one time reads the stream only for the first of them.
    if (cache.time == time)
        return;
    uint64_t word = cache.readOffset / 4;
    if (cache.time > time)
    {
        // Going back: re-read from the first frame. Slots keep their keys until a frame replaces them.
        cache.time = -std::numeric_limits<float>::infinity();
        word = 0;
    }
    const uint32_t* data = streamed.data.Get();
    const uint64_t wordCount = data == nullptr ? 0 : streamed.dataSize;
    // The size test comes first so that the time and key count are read only if both words are
    // stored. A frame at exactly the wanted time is included.
    while (word + kFrameHeaderWords <= wordCount && WordAsFloat(data[word]) <= time)
    {
        const float frameTime = WordAsFloat(data[word]);
        const uint64_t keyCount = data[word + 1];
        // Computed in 64 bits, so a huge key count cannot wrap past the check below. A frame with
        // 3 keys takes 2 + 5 * 3 = 17 words.
        const uint64_t frameEnd = word + kFrameHeaderWords + kKeyWords * keyCount;
        if (frameEnd > wordCount)
        {
            // A frame that runs past the stored words ends the stream.
            word = wordCount;
            break;
        }
        for (const uint32_t* key = data + word + kFrameHeaderWords; key != data + frameEnd; key += kKeyWords)
        {
            // A key for a curve without a slot is skipped, which covers a cache that has no slots
            // at all.
            if (key[0] >= cache.curveCount)
                continue;
            CurveSegment& slot = cache.keys[key[0]];
            slot.time = frameTime;
            for (int c = 0; c < 4; ++c)
                slot.coefficients[c] = WordAsFloat(key[1 + c]);
        }
        word = frameEnd;
    }
    cache.time = time;
    cache.readOffset = uint32_t(std::min<uint64_t>(word * 4, std::numeric_limits<uint32_t>::max()));
}

void SampleStreamedClip(const StreamedClip& streamed, ClipSampleCache& cache, float* out, float time)
{
    SeekStreamedClip(streamed, cache, time);
    const uint32_t count = SampledStreamedCount(streamed, cache);
    const CurveSegment* keys = cache.keys;
    uint32_t i = 0;
    // Four curves per round, the rest one by one: of 10 curves, 8 and 9 are left to the second
    // loop.
    for (; i + 4 <= count; i += 4)
    {
        out[i] = EvaluateSegment(keys[i], time);
        out[i + 1] = EvaluateSegment(keys[i + 1], time);
        out[i + 2] = EvaluateSegment(keys[i + 2], time);
        out[i + 3] = EvaluateSegment(keys[i + 3], time);
    }
    for (; i < count; ++i)
        out[i] = EvaluateSegment(keys[i], time);
}

float SampleStreamedCurve(const StreamedClip& streamed, ClipSampleCache& cache, uint32_t index, float time)
{
    // The seek updates the slots of all streamed curves, not just this one, and happens even if
    // the index is out of range.
    SeekStreamedClip(streamed, cache, time);
    return index < SampledStreamedCount(streamed, cache) ? EvaluateSegment(cache.keys[index], time) : 0.0f;
}

DenseFrames FindDenseFrames(const DenseClip& dense, float time)
{
    const uint32_t frames = StoredDenseFrameCount(dense);
    if (frames == 0)
        return {};
    // With begin time 1, rate 30 and time 1.05, x is 1.5: rows 1 and 2 with fraction 0.5.
    const float x = (time - dense.m_BeginTime) * dense.m_SampleRate;
    // trunc rounds toward zero, so x = -0.25 gives row 0 with fraction -0.25 and extends the first
    // step backward. From x = -1 down both rows are row 0, and past the end both are the last row,
    // so the value is held.
    const float whole = std::trunc(x);
    const float fraction = x - whole;
    const uint32_t last = frames - 1;
    const float* samples = dense.m_SampleArray.Get();
    DenseFrames found;
    found.row0 = samples + size_t(ClampFrame(whole, last)) * dense.m_CurveCount;
    found.row1 = samples + size_t(ClampFrame(whole + 1.0f, last)) * dense.m_CurveCount;
    // An infinite time makes the fraction NaN; 0 then selects the clamped row itself.
    found.fraction = std::isfinite(fraction) ? fraction : 0.0f;
    return found;
}

void SampleDenseClip(const DenseClip& dense, float* out, float time)
{
    const DenseFrames frames = FindDenseFrames(dense, time);
    if (frames.row0 == nullptr)
    {
        // Zeros are written even without stored rows, so no values of an earlier sampling remain.
        std::fill_n(out, dense.m_CurveCount, 0.0f);
        return;
    }
    for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
        out[c] = frames.row0[c] + frames.fraction * (frames.row1[c] - frames.row0[c]);
}

float SampleDenseCurve(const DenseClip& dense, uint32_t index, float time)
{
    const DenseFrames frames = FindDenseFrames(dense, time);
    if (frames.row0 == nullptr || index >= dense.m_CurveCount)
        return 0.0f;
    return frames.row0[index] + frames.fraction * (frames.row1[index] - frames.row0[index]);
}

void CopyConstantClip(const ConstantClip& constants, uint32_t count, float* out)
{
    // Only stored constants are copied; any entries of out beyond them are left untouched.
    const uint32_t stored = std::min(count, ConstantCount(constants));
    if (stored != 0)
        std::memcpy(out, constants.data.Get(), stored * sizeof(float));
}

float ConstantCurveValue(const ConstantClip& constants, uint32_t index)
{
    return index < ConstantCount(constants) ? constants.data[index] : 0.0f;
}

void SampleClipCurves(const Clip& clip, const float& time, ClipSampleCache& cache, ClipSampleBuffer& buffer)
{
    const uint32_t streamedCount = clip.m_StreamedClip.curveCount;
    const uint32_t denseCount = clip.m_DenseClip.m_CurveCount;
    // A buffer made for fewer curves than the clip has gets no part of a group it cannot hold whole.
    uint64_t position = 0;
    if (streamedCount > 0 && streamedCount <= buffer.count)
        SampleStreamedClip(clip.m_StreamedClip, cache, buffer.values, time);
    // The position advances even when a group was skipped, so later groups keep their curve
    // indices. With 3 streamed, 4 dense and 2 constant curves the groups start at 0, 3 and 7; a
    // buffer of 7 gets the first two and no constants.
    position += streamedCount;
    if (denseCount > 0 && position + denseCount <= buffer.count)
        SampleDenseClip(clip.m_DenseClip, buffer.values + position, time);
    position += denseCount;
    if (cache.constantCount > 0 && position + cache.constantCount <= buffer.count)
        CopyConstantClip(clip.m_ConstantClip, cache.constantCount, buffer.values + position);
}

float SampleClipCurve(const Clip& clip, const float& time, ClipSampleCache& cache, uint32_t index)
{
    const uint32_t streamedCount = clip.m_StreamedClip.curveCount;
    if (index < streamedCount)
        return SampleStreamedCurve(clip.m_StreamedClip, cache, index, time);
    const uint32_t dense = index - streamedCount;
    // With 3 streamed and 4 dense curves, index 8 becomes 5 here and then constant 1. The limit is
    // what the clip stores, not the cache's constantCount.
    if (dense >= clip.m_DenseClip.m_CurveCount)
        return ConstantCurveValue(clip.m_ConstantClip, dense - clip.m_DenseClip.m_CurveCount);
    return SampleDenseCurve(clip.m_DenseClip, dense, time);
}
}
