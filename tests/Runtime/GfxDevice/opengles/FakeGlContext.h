#pragma once
#include "Runtime/GfxDevice/opengles/GlContextRecord.h"
#include "TestSupport/ConsoleCapture.h"
#include "FakeGl.h"

// A GlApi initialised on the fake GL at a level, with small limits (two texture units, two
// vertex attributes, one binding point of each kind) so call sequences stay short, and its state
// cache reset; the calls of Init and the reset are forgotten.
struct FakeGlContext
{
    explicit FakeGlContext(GlContextLevel level, std::vector<std::string> extensions = {})
    {
        fake.extensions = std::move(extensions);
        fake.version = IsDesktopLevel(level) ? "4.5 (Core Profile) Fake" : "OpenGL ES 3.2 Fake";
        fake.integers[GL_MAJOR_VERSION] = IsDesktopLevel(level) ? 4 : 3;
        fake.integers[GL_MINOR_VERSION] = IsDesktopLevel(level) ? 5 : 2;
        fake.integers[GL_MAX_SAMPLES] = 4;
        fake.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = 2;
        fake.integers[GL_MAX_VERTEX_ATTRIBS] = 2;
        fake.integers[GL_MAX_UNIFORM_BUFFER_BINDINGS] = 1;
        fake.integers[GL_MAX_TRANSFORM_FEEDBACK_BUFFERS] = 1;
        fake.integers[GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS] = 1;
        fake.integers[GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS] = 1;
        fake.integers[GL_MAX_COLOR_ATTACHMENTS] = 4;
        ConsoleCapture quiet;
        fake.InitApi(api, level);
        record.defaultFramebuffer = 0;
        record.vertexArray = 7;
    }
    void Reset()
    {
        api.ResetState(record);
        fake.calls.clear();
    }
    GlesCaps& Gles() { return GetDeviceCapabilities().gles; }

    FakeGl fake;
    GlApi api;
    GlContextRecord record;
};
