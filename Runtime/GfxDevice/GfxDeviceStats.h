#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The further counter that pass application counts into.
constexpr int kStatsPassApplications = 0;

// Per-frame statistics of a graphics device. The draw paths of every backend add to the device's
// live record; the shell reads it once per presented frame.
class GfxDeviceStats
{
public:
    GfxDeviceStats();
    virtual ~GfxDeviceStats() = default;
    GfxDeviceStats(const GfxDeviceStats&) = default;
    GfxDeviceStats& operator=(const GfxDeviceStats&) = default;

    // Stores the size always and each byte count only when it is not negative, then estimates
    // the screen memory from the stored values.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t multisampledColorBytes, int32_t resolvedColorBytes,
                                 int32_t depthBytes, int32_t samples);
    // Called on the live record before a worker thread takes a snapshot of it.
    virtual void BeforeSnapshot() {}

    // The draw group: every draw counter; the screen group and the timers are kept.
    void ResetDrawStats();
    // The client group: shadow casters, the two values after them and the main thread's time.
    void ResetClientStats();
    void CopyDrawStats(const GfxDeviceStats& from);
    void CopyClientStats(const GfxDeviceStats& from);

    void BeginFrameTiming();
    void EndFrameTiming();
    void EndRenderThreadTiming();

    // One draw range of `count` vertices (or indices) drawn `instanceCount` times (0 counts as 1).
    void AddDrawRange(GfxPrimitiveType topology, uint32_t count, uint32_t vertexCount, uint32_t instanceCount);

    int32_t renderTargetChanges = 0;
    int32_t vertexBufferUploads = 0;
    int32_t vertexBufferUploadBytes = 0;
    int32_t indexBufferUploads = 0;
    int32_t indexBufferUploadBytes = 0;
    int32_t drawCalls = 0;
    int32_t drawRanges = 0;
    int32_t primitives = 0;
    int32_t primitivesAlt = 0;
    int32_t vertices = 0;
    int32_t dynamicBatches = 0;
    int32_t dynamicBatchedDraws = 0;
    int32_t dynamicBatchedPrimitives = 0;
    int32_t dynamicBatchedVertices = 0;
    int32_t furtherCounters[8] = {};  // the first four reach the shell with the dynamic-batch counters
    int32_t batches = 0;
    uint64_t batchValue = 0;  // reaches the shell
    uint64_t dynamicBatchTicks = 0;
    uint64_t reservedValue = 0;
    int32_t shadowCasters = 0;
    uint64_t clientValues[2] = {};  // the second: time of camera clears drawn with a quad

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t resolvedColorBytesPerPixel = 0;
    int32_t multisampledColorBytesPerPixel = 0;
    int32_t depthBytesPerPixel = 0;
    int32_t antiAliasingSamples = 0;
    int64_t screenBytes = 0;
    uint64_t screenValue = 0;

    uint8_t extraCounters[64] = {};  // reset and copied with the draw counters

    double frameStartSeconds = 0.0;
    float mainThreadFrameTime = 0.0f;
    float renderThreadFrameTime = 0.0f;
    bool timerRunning = false;
};

// Primitives drawn by one range of `count` vertices (indices, for indexed ranges).
int32_t PrimitiveCountOf(GfxPrimitiveType topology, uint32_t count);
