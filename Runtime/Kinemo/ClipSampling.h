#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Clip.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

// Sampling a muscle clip's curves at a clip time: streamed curves (cubic keys in one time-ordered
// stream of frames), dense curves (rows sampled at a fixed rate) and constant curves. Curve
// indices number the streamed curves first, then the dense ones, then the constants.
//
// A key stream frame is: frame time (float), key count n (u32), then n keys of five words each:
// curve index (u32) and the cubic's c0..c3 (floats). A key read from a frame of time T defines its
// curve from T on: ((c0 x + c1) x + c2) x + c3 with x = t - T.
namespace kinemo
{
// The key a streamed curve holds now. All zero until the curve's first key, so it samples as 0.
struct CurveSegment
{
    float time;
    float coefficients[4];
};

// Where one clip user's playback stands in the key stream, so forward playback reads each frame
// once; sampling an earlier time restarts from the first frame.
struct ClipSampleCache
{
    CurveSegment* keys = nullptr;
    uint32_t curveCount = 0;
    float time = 0.0f;
    // Byte offset of the first frame not yet read.
    uint32_t readOffset = 0;
    // How many constant curves a full sampling copies.
    uint32_t constantCount = 0;
};

// The sampled value of every curve, in curve order.
struct ClipSampleBuffer
{
    float* values = nullptr;
    uint32_t count = 0;
};

// The two dense rows around a time and the fraction between them (negative before the first row).
struct DenseFrames
{
    const float* row0 = nullptr;
    const float* row1 = nullptr;
    float fraction = 0.0f;
};

uint32_t ClipCurveCount(const Clip& clip);
uint32_t ClipCurveCount(const ClipMuscleConstant& muscleClip);

// curvesWanted below the streamed and dense curves copies no constants; above all curves, every one.
ClipSampleCache* CreateClipSampleCache(const Clip& clip, uint32_t curvesWanted, memory::Allocator& allocator);
bool InitStreamedCache(const Clip& clip, ClipSampleCache& cache, memory::Allocator& allocator);
void FreeStreamedKeys(ClipSampleCache& cache, memory::Allocator& allocator);
void DestroyClipSampleCache(ClipSampleCache* cache, memory::Allocator& allocator);

ClipSampleBuffer* CreateClipSampleBuffer(const Clip& clip, memory::Allocator& allocator);
ClipSampleBuffer* CreateSampleBuffer(uint32_t count, memory::Allocator& allocator);
void DestroyClipSampleBuffer(ClipSampleBuffer* buffer, memory::Allocator& allocator);

// Writes the streamed, dense and constant values in curve order, never past the buffer's count.
void SampleClipCurves(const Clip& clip, const float& time, ClipSampleCache& cache, ClipSampleBuffer& buffer);
// One curve; a streamed one advances the cache. 0 for an index past every curve.
float SampleClipCurve(const Clip& clip, const float& time, ClipSampleCache& cache, uint32_t index);

void SeekStreamedClip(const StreamedClip& streamed, ClipSampleCache& cache, float time);
// Seeks, then writes the streamed curves' values (as many as both the clip and the cache hold).
void SampleStreamedClip(const StreamedClip& streamed, ClipSampleCache& cache, float* out, float time);
float SampleStreamedCurve(const StreamedClip& streamed, ClipSampleCache& cache, uint32_t index, float time);

// Rows beyond the stored samples do not count as frames; without any, both rows are null.
DenseFrames FindDenseFrames(const DenseClip& dense, float time);
void SampleDenseClip(const DenseClip& dense, float* out, float time);
float SampleDenseCurve(const DenseClip& dense, uint32_t index, float time);

void CopyConstantClip(const ConstantClip& constants, uint32_t count, float* out);
float ConstantCurveValue(const ConstantClip& constants, uint32_t index);
}
