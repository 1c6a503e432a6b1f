#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Camera/Effects/EffectVertex.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Material;
struct ShaderPassContext;

// A glowing disc at a light's position.
struct Halo
{
    Vector3f position;
    Vector3f viewPosition; // written while rendering
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 255);
    float size = 1.0f;
    int32_t handle = 0;
    int32_t layerMask = 1;
};


// The halos of the lights that draw one; every camera draws them after its scene.
class HaloManager
{
public:
    static constexpr int32_t kBuiltinMaterialHideFlags = 61;

    static constexpr int kVerticesPerHalo = 21;
    static constexpr int kHalosPerJob = 64;

    static HaloManager* Get();
    static void Create();
    static void Destroy();

    // The handle of a new default halo: one more than the last halo's, 1 when there is none.
    int32_t AddHalo();
    // Nothing for a handle without a halo.
    void UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, int32_t layerMask, float size);
    void DeleteHalo(int32_t handle);

    const std::vector<Halo>& GetHalos() const { return m_Halos; }
    // Computes every halo's view-space position and collects those the camera draws: in front by at
    // least their size and on a layer it sees.
    void CollectVisible(const Matrix4x4f& worldToCamera, uint32_t cullingMask, std::vector<const Halo*>& out);

    // Draws the halos the camera sees (by its world-to-camera matrix and culling mask) in one strip
    // with the built-in light-halo shader; nothing under a replacement shader.
    void Render(const Matrix4x4f& worldToCamera, uint32_t cullingMask, ShaderPassContext& context, bool replacementShader);

private:
    Halo* Find(int32_t handle);

    std::vector<Halo> m_Halos;
    Material* m_Material = nullptr;
};

// The 21 strip vertices of one halo, faded when the camera comes closer than twice its size.
void BuildHaloVertices(const Halo& halo, EffectVertex* out);
