#include <gtest/gtest.h>

#include <cstdint>

#include "MesaGfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"

// A camera frame made as a GL texture of the capture's own reaches the OpenGL ES device as the
// camera texture's native texture: the device then answers the capture's GL name for it, and a
// later frame replaces it.
TEST(CameraFrameGLESMesa, ACapturedGLTextureBecomesTheCameraTexturesNativeTexture)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    GfxDevice* previous = GetMainGfxDeviceUnchecked();
    SetMainGfxDevice(device.device);
    GlApi& api = device->GetGlApi();
    GLuint frames[2] = {};
    api.glGenTextures(2, frames);
    for (GLuint frame : frames)
    {
        api.glBindTexture(GL_TEXTURE_2D, frame);
        api.glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
    }

    CameraCaptureTextureRecord record;
    record.engineTexture = device->CreateTextureId();
    for (GLuint frame : frames)
    {
        CameraCaptureFrameReceived(static_cast<intptr_t>(frame), &record);
        EXPECT_TRUE(record.hasNewFrame);
        EXPECT_EQ(record.nativeTexture, static_cast<intptr_t>(frame));
        EXPECT_EQ(device->GetNativeTexturePointer(record.engineTexture), reinterpret_cast<void*>(static_cast<uintptr_t>(frame)));
    }
    EXPECT_EQ(record.framesReceived, 2u);

    device->DeleteTexture(record.engineTexture);
    EXPECT_EQ(device->GetNativeTexturePointer(record.engineTexture), nullptr);
    api.glDeleteTextures(2, frames);
    SetMainGfxDevice(previous);
}
