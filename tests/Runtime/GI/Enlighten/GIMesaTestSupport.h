#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/RenderLoops/SkyboxRendering.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "TestSupport/ConsoleCapture.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace GIMesaTest
{
// The OpenGL ES device on Mesa, or the Metal device drawing through it, as the main device while
// alive (the suite's null device after); Available() is false without a context. Objects made
// through it are destroyed with it.
class MesaDeviceAndObjects
{
public:
    explicit MesaDeviceAndObjects(GfxRendererKind renderer = kGfxRendererOpenGLES3x)
    {
        m_SavedCaps = GetDeviceCapabilities();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        GfxDevice* device = renderer == kGfxRendererMetal ? CreateMetalDevice() : CreateOpenGLESDevice();
        if (device == nullptr)
        {
            GetDeviceCapabilities() = m_SavedCaps;
            return;
        }
        DestroyMainGfxDevice();
        SetMainGfxDevice(device);
        m_Available = true;
    }
    ~MesaDeviceAndObjects()
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            Object::DestroyAndFree(*it);
        if (!m_Available)
            return;
        ReleaseSkyboxBuffers();
        GetRenderBufferManager().GarbageCollect(0);
        DestroyMainGfxDevice();
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        GetDeviceCapabilities() = m_SavedCaps;
    }
    bool Available() const { return m_Available; }

    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object);
        return object;
    }

    // Destroyed with the device.
    template<class T>
    T* Keep(T* object)
    {
        m_Made.push_back(object);
        return object;
    }

    // A material of the demo's solid-colour shader (whose meta pass lays geometry out by its first UVs).
    Material* SolidColourMaterial(const ColorRGBAf& colour)
    {
        if (m_Shader == nullptr)
        {
            m_Shader = Make<Shader>();
            std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader");
            EXPECT_TRUE(m_Shader->SetScriptAndParse(EngineString(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()).c_str())));
        }
        Material* material = Material::CreateForShader(m_Shader, 0);
        m_Made.push_back(material);
        material->SetColor(FastPropertyName::GetOrCreateID("_Color"), colour);
        return material;
    }

    // A renderer of a unit quad whose UVs cover the unit square, drawn with the material.
    MeshRenderer* QuadRenderer(Material* material)
    {
        if (m_Quad == nullptr)
        {
            m_Quad = Make<Mesh>();
            const Vector3f positions[4] = { Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0) };
            const float uvs[8] = { 0, 0, 1, 0, 0, 1, 1, 1 };
            const uint16_t indices[6] = { 0, 1, 2, 2, 1, 3 };
            m_Quad->AssignPositions(positions, 4);
            m_Quad->AssignTexCoords(0, uvs, 2, 4);
            m_Quad->AssignSubMeshIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        }
        MeshRenderer* renderer = Make<MeshRenderer>();
        renderer->SetMesh(m_Quad->GetInstanceID());
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material->GetInstanceID());
        return renderer;
    }

private:
    static GfxDevice* CreateOpenGLESDevice()
    {
        auto* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (device->Init(kGlContextLevelES30))
            return device;
        QUORL_DELETE(device, kMemGfxDevice);
        return nullptr;
    }
    static GfxDevice* CreateMetalDevice()
    {
        MTLRef<MTLDevice> metal = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
        if (!metal)
            return nullptr;
        metal->MakeCurrent();
        FillMetalCapabilities(GetDeviceCapabilities(), *metal);
        // A small back buffer: the GI draws into render textures of its own.
        return QUORL_NEW(GfxDeviceMetal, kMemGfxDevice, metal.get(), 64, 64);
    }

    DeviceCapabilities m_SavedCaps;
    bool m_Available = false;
    Shader* m_Shader = nullptr;
    Mesh* m_Quad = nullptr;
    std::vector<Object*> m_Made;
};
}
