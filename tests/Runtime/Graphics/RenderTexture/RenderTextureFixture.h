/*
 * Replaces the process-wide main graphics device and its capabilities for the length of one test.
 * SetUp copies the current capabilities, overwrites the ones render textures depend on and then
 * installs the device; a test can change them further before it creates a texture. Make hands out
 * textures and remembers their ids. TearDown destroys those textures while their device still
 * exists, then the device, and puts the copied capabilities back last.
 */
#pragma once
// A recording device as the main device that also tracks the bound render targets, with
// capabilities for render textures the tests adjust, and the textures a test makes destroyed
// afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TextureFixture.h"

class RenderTargetRecordingDevice : public RecordingTestDevice
{
public:
    using RecordingTestDevice::RecordingTestDevice;

    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        // Only color slot 0 is remembered, so a setup with several color targets is tracked by its
        // first.
        m_ActiveColor = setup.color[0];
        m_ActiveDepth = setup.depth;
    }
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override
    {
        // Nothing bound, or an index other than 0, reads as the back buffer, so callers get a
        // surface even before the first SetRenderTargets.
        return index == 0 && m_ActiveColor != nullptr ? m_ActiveColor : GetBackBufferColorSurface();
    }
    RenderSurfaceRef* GetActiveRenderDepthSurface() override
    {
        return m_ActiveDepth != nullptr ? m_ActiveDepth : GetBackBufferDepthSurface();
    }
    void DestroyRenderSurface(RenderSurfaceRef** slot) override
    {
        // A destroyed surface must be forgotten here, or the getters would go on returning a dead
        // pointer. The comparison comes before the base call because that call receives the slot
        // itself and could change it.
        if (*slot == m_ActiveColor)
            m_ActiveColor = nullptr;
        if (*slot == m_ActiveDepth)
            m_ActiveDepth = nullptr;
        ++destroyedSurfaceCount;
        RecordingTestDevice::DestroyRenderSurface(slot);
    }
    RenderSurfaceRef* CreateRenderColorSurface(GpuTextureId id, int32_t width, int32_t height, int32_t samples, int32_t depth,
                                               TextureDimension dimension, int32_t format, uint32_t flags) override
    {
        ++createdSurfaceCount;
        return RecordingTestDevice::CreateRenderColorSurface(id, width, height, samples, depth, dimension, format, flags);
    }
    void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // The request is only recorded and no pixels are copied, so tests check the rectangle and
        // not the contents.
        grabs.push_back({surface, x, y, width, height});
    }

    struct Grab
    {
        RenderSurfaceRef* surface;
        int32_t x, y, width, height;
    };
    std::vector<Grab> grabs;
    int createdSurfaceCount = 0;
    int destroyedSurfaceCount = 0;

private:
    RenderSurfaceRef* m_ActiveColor = nullptr;
    RenderSurfaceRef* m_ActiveDepth = nullptr;
};

class RenderTextureFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterTextureClasses(); }

    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.maxRenderBufferSize = 1024;
        caps.maxCubeMapSize = 1024;
        caps.npotRenderTargets = 1;
        caps.hasMultisampledRenderbuffers = true;
        caps.hasMultisampledRenderToTexture = false;
        caps.hasDepthTexture = true;
        std::fill(std::begin(caps.renderTextureFormatSupported), std::end(caps.renderTextureFormatSupported), true);
        // -1 has every bit set, so no sample count is masked out for a format.
        std::fill(std::begin(caps.msaaSampleMasks), std::end(caps.msaaSampleMasks), -1);
        device = QUORL_NEW(RenderTargetRecordingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }

    void TearDown() override
    {
        for (InstanceID id : m_Made)
            DestroyObjectByInstanceID(id);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    RenderTexture& Make(int32_t width = 256, int32_t height = 256)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // The id is kept and not the pointer, so the list holds nothing dangling if a test
        // destroys the texture itself.
        m_Made.push_back(texture->GetInstanceID());
        texture->SetWidth(width);
        texture->SetHeight(height);
        return *texture;
    }

    static bool Logged(const ConsoleCapture& console, const std::string& text)
    {
        // Matches any part of a line, so callers can leave out whatever surrounds the message.
        for (const std::string& line : console.Texts())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    RenderTargetRecordingDevice* device = nullptr;

private:
    std::vector<InstanceID> m_Made;
    DeviceCapabilities m_SavedCaps;
};
