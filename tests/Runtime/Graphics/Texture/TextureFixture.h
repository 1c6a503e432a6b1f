/*
 * Gives texture tests a main graphics device and removes it again together with the textures made
 * on it. One fixture records uploads under fixed capabilities, the other draws on a real OpenGL ES
 * context. Both save the global capabilities in SetUp and put them back last in TearDown, once
 * textures and device are gone.
 */
#pragma once
// A recording device as the main device, the texture classes registered, and the capabilities a
// test changes restored afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/RecordingTestDevice.h"

// Once per test program: every suite of the folder shares the registrations.
inline void RegisterTextureClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Initialisation comes last, once these three calls have registered their classes.
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterGraphicsClasses();
    ClassRegistry::InitializeAllClasses();
}

class TextureClassFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterTextureClasses(); }

    void SetUp() override
    {
        // Saved before the fixed values go in; a test may then change them further.
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.npotSupport = 2;
        caps.maxTextureSize = 4096;
        caps.maxTextureArrayLayers = 256;
        caps.has3DTexture = true;
        caps.has2DArrayTexture = true;
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }

    void TearDown() override
    {
        // Textures go first, while the device they uploaded to still exists.
        for (InstanceID id : m_Made)
            DestroyObjectByInstanceID(id);
        Texture::SetMasterTextureLimit(0, false);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    template<class T>
    T& Make()
    {
        // The new object's ID is remembered so that TearDown can destroy it; the returned
        // reference must not be used after that.
        T* texture = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(texture->GetInstanceID());
        return *texture;
    }

    RecordingTestDevice* device = nullptr;

private:
    std::vector<InstanceID> m_Made;
    DeviceCapabilities m_SavedCaps;
};

// The OpenGL ES device on Mesa as the main device (the test is skipped without a context), and
// the one texture a test makes destroyed afterwards.
class MesaTextureFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterTextureClasses(); }

    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        // Captures console text until SetUp returns, including what a failed Init prints.
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        gles = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (!gles->Init(kGlContextLevelES30))
        {
            // Not yet the main device, so it is deleted here. The null pointer then keeps
            // TearDown, which runs after a skip too, from destroying a main device.
            QUORL_DELETE(gles, kMemGfxDevice);
            gles = nullptr;
            GTEST_SKIP() << "no OpenGL ES context";
        }
        SetMainGfxDevice(gles);
    }

    void TearDown() override
    {
        if (texture != nullptr)
            DestroyObjectByInstanceID(texture->GetInstanceID());
        if (gles != nullptr)
            DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    GfxDeviceGLES* gles = nullptr;
    // Set by the test; stays null if the test made none or was skipped.
    Texture2D* texture = nullptr;

private:
    DeviceCapabilities m_SavedCaps;
};
