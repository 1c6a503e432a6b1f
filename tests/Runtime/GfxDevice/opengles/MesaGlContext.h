#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlContextRecord.h"
#include "TestSupport/ConsoleCapture.h"

// A GlApi initialised on a real Mesa context (surfaceless EGL, no display needed) at a requested
// level, with its state cache reset; the context is released and destroyed at the end. The
// driver report that Init prints is kept off the test output unless the test captures it itself.
class MesaGlContext
{
public:
    explicit MesaGlContext(GlContextLevel requested, bool quietInit = true)
    {
        std::optional<ConsoleCapture> quiet;
        if (quietInit)
            quiet.emplace();
        GetDeviceCapabilities().Reset();
        const GlesRenderingApi renderingApi = IsDesktopLevel(requested) ? kGlesRenderingApiDesktopCore
                                              : requested == kGlContextLevelES20 ? kGlesRenderingApiES2
                                                                             : kGlesRenderingApiES3;
        m_Handle = CreateGlesContext(renderingApi);
        if (m_Handle == 0 || !MakeGlesContextCurrent(m_Handle))
            return;
        level = requested;
        api.Init(level);
        if (GetDeviceCapabilities().gles.hasVertexArrayObject)
            record.vertexArray = api.GenVertexArray();
        record.handle = m_Handle;
        api.ResetState(record);
    }
    ~MesaGlContext()
    {
        if (m_Handle != 0)
            DestroyGlesContext(m_Handle);
        CurrentGlApi = nullptr;
    }
    bool IsReady() const { return m_Handle != 0 && CurrentGlApi == &api; }

    GlApi api;
    GlContextLevel level = kGlContextLevelNone;
    GlContextRecord record;

private:
    int m_Handle = 0;
};

inline const char* LevelName(GlContextLevel level)
{
    switch (level)
    {
    case kGlContextLevelES20: return "ES20";
    case kGlContextLevelES30: return "ES30";
    case kGlContextLevelES31: return "ES31";
    case kGlContextLevelGL45: return "GL45";
    default: return "Other";
    }
}
