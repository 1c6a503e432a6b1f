/*
 * Keeps a frame's rendering counters, timings and an estimate of screen memory. The counters fall
 * into a draw group and a client group, each with its own copy method, so one object can be
 * assembled from two sources. Timing runs from BeginFrameTiming to one of two end methods, which
 * add the elapsed time to the main-thread or render-thread total.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"

GfxDeviceStats::GfxDeviceStats()
{
    // The byte sizes are set first because the -1 arguments below keep them. With 0 samples
    // counted as one, screenBytes starts at 64 * 64 * (4 + 4 + 4) = 49152.
    resolvedColorBytesPerPixel = 4;
    multisampledColorBytesPerPixel = 4;
    depthBytesPerPixel = 4;
    SetScreenParams(64, 64, -1, -1, -1, 0);
    screenValue = 0;
}

// Width and height are always replaced; a negative value for any other argument keeps the current
// one.
void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t multisampledColorBytes, int32_t resolvedColorBytes,
                                     int32_t depthBytes, int32_t samples)
{
    screenWidth = width;
    screenHeight = height;
    if (multisampledColorBytes >= 0)
        multisampledColorBytesPerPixel = multisampledColorBytes;
    if (resolvedColorBytes >= 0)
        resolvedColorBytesPerPixel = resolvedColorBytes;
    if (depthBytes >= 0)
        depthBytesPerPixel = depthBytes;
    if (samples >= 0)
        antiAliasingSamples = samples;
    // One resolved colour value plus colour and depth for each sample. At 4 bytes each and 4
    // samples that is 4 + 4 * 8 = 36 bytes per pixel, so 1920 x 1080 takes 74,649,600 bytes. The
    // products are computed in 64 bits so that large screens do not overflow.
    const int64_t perPixel = resolvedColorBytesPerPixel +
                             int64_t(std::max(antiAliasingSamples, 1)) * (multisampledColorBytesPerPixel + depthBytesPerPixel);
    screenBytes = int64_t(screenWidth) * screenHeight * perPixel;
}

// Also clears the shadow caster count and client values, but leaves the screen parameters and both
// frame times.
void GfxDeviceStats::ResetDrawStats()
{
    renderTargetChanges = vertexBufferUploads = vertexBufferUploadBytes = indexBufferUploads = indexBufferUploadBytes = 0;
    drawCalls = drawRanges = primitives = primitivesAlt = vertices = 0;
    dynamicBatches = dynamicBatchedDraws = dynamicBatchedPrimitives = dynamicBatchedVertices = 0;
    std::fill(std::begin(furtherCounters), std::end(furtherCounters), 0);
    batches = 0;
    batchValue = dynamicBatchTicks = reservedValue = 0;
    shadowCasters = 0;
    clientValues[0] = clientValues[1] = 0;
    std::memset(extraCounters, 0, sizeof(extraCounters));
}

void GfxDeviceStats::ResetClientStats()
{
    shadowCasters = 0;
    clientValues[0] = clientValues[1] = 0;
    mainThreadFrameTime = 0.0f;
}

// Leaves the destination's shadowCasters, clientValues and mainThreadFrameTime alone;
// CopyClientStats transfers those. The two can therefore run in either order without overwriting
// each other.
void GfxDeviceStats::CopyDrawStats(const GfxDeviceStats& from)
{
    renderTargetChanges = from.renderTargetChanges;
    vertexBufferUploads = from.vertexBufferUploads;
    vertexBufferUploadBytes = from.vertexBufferUploadBytes;
    indexBufferUploads = from.indexBufferUploads;
    indexBufferUploadBytes = from.indexBufferUploadBytes;
    drawCalls = from.drawCalls;
    drawRanges = from.drawRanges;
    primitives = from.primitives;
    primitivesAlt = from.primitivesAlt;
    vertices = from.vertices;
    dynamicBatches = from.dynamicBatches;
    dynamicBatchedDraws = from.dynamicBatchedDraws;
    dynamicBatchedPrimitives = from.dynamicBatchedPrimitives;
    dynamicBatchedVertices = from.dynamicBatchedVertices;
    std::copy(std::begin(from.furtherCounters), std::end(from.furtherCounters), furtherCounters);
    batches = from.batches;
    batchValue = from.batchValue;
    dynamicBatchTicks = from.dynamicBatchTicks;
    reservedValue = from.reservedValue;
    std::memcpy(extraCounters, from.extraCounters, sizeof(extraCounters));
    renderThreadFrameTime = from.renderThreadFrameTime;
}

void GfxDeviceStats::CopyClientStats(const GfxDeviceStats& from)
{
    shadowCasters = from.shadowCasters;
    clientValues[0] = from.clientValues[0];
    clientValues[1] = from.clientValues[1];
    mainThreadFrameTime = from.mainThreadFrameTime;
}

// Both end methods measure from this one start time, so a second call before the end restarts the
// measurement.
void GfxDeviceStats::BeginFrameTiming()
{
    timerRunning = true;
    frameStartSeconds = GetGfxDeviceHostFacts().GetSeconds();
}

void GfxDeviceStats::EndFrameTiming()
{
    timerRunning = false;
    // Added to the total, so several timed stretches sum up until ResetClientStats. The
    // subtraction is done in double, because a large clock value in float would lose the short
    // difference.
    mainThreadFrameTime += static_cast<float>(GetGfxDeviceHostFacts().GetSeconds() - frameStartSeconds);
}

void GfxDeviceStats::EndRenderThreadTiming()
{
    timerRunning = false;
    // This total travels with CopyDrawStats, not with the client values.
    renderThreadFrameTime += static_cast<float>(GetGfxDeviceHostFacts().GetSeconds() - frameStartSeconds);
}

// An instance count of 0 is counted as one. Triangles with 36 indices, 24 vertices and 10
// instances add one range, 120 primitives and 240 vertices; drawCalls is not touched.
void GfxDeviceStats::AddDrawRange(GfxPrimitiveType topology, uint32_t count, uint32_t vertexCount, uint32_t instanceCount)
{
    const int32_t instances = static_cast<int32_t>(std::max<uint32_t>(instanceCount, 1));
    const int32_t rangePrimitives = PrimitiveCountOf(topology, count) * instances;
    ++drawRanges;
    primitives += rangePrimitives;
    primitivesAlt += rangePrimitives;
    vertices += static_cast<int32_t>(vertexCount) * instances;
}

// Incomplete primitives are not counted: 8 triangle indices give 2.
int32_t PrimitiveCountOf(GfxPrimitiveType topology, uint32_t count)
{
    const int32_t n = static_cast<int32_t>(count);
    switch (topology)
    {
        case kPrimitiveTriangles: return n / 3;
        // The lower bound keeps strips too short for a triangle at 0 instead of a negative number.
        // Degenerate joins count as well: a strip of 10 indices gives 8.
        case kPrimitiveTriangleStrip: return std::max(n - 2, 0);
        // Quads count as two triangles each, so 10 indices give 10 / 4 * 2 = 4.
        case kPrimitiveQuads: return n / 4 * 2;
        case kPrimitiveLines: return n / 2;
        case kPrimitiveLineStrip: return std::max(n - 1, 0);
        case kPrimitivePoints: return n;
        default: return 0;
    }
}
