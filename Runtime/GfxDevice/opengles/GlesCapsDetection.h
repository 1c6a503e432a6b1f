#pragma once
#include "Runtime/GfxDevice/opengles/GlContextLevel.h"

class GlApi;
struct DeviceCapabilities;

// Finds out what the driver of the current context can do and writes it into caps and its GlesCaps.
// level: the requested level on entry, the negotiated one on return.
void DetectGlesCaps(GlApi& api, DeviceCapabilities& caps, GlContextLevel& level);

// The level a driver reporting GL major.minor gives a request (the smaller of the two).
GlContextLevel NegotiateGlContextLevel(GlContextLevel requested, int major, int minor);
// The video memory estimate for an amount of physical memory: the next power of two over 4.
float EstimateVideoMemoryMB(int physicalMemoryMB);

// Tests shared with the translation tables and the format support tables.
bool HasRgTextures(const GlApi& api, int level, bool clamped);
bool HasMultisampledRenderToTexture(const GlApi& api, bool clamped);
bool HasS3tc(const GlApi& api, bool clamped);
bool HasTextureStorage(const GlApi& api, const DeviceCapabilities& caps, int level, bool clamped);
bool HasDrawBuffers(const GlApi& api, int level);
bool HasDisjointTimerQuery(const GlApi& api, const DeviceCapabilities& caps, bool clamped);
