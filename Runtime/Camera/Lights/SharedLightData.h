#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/PPtr.h"

class LightEventCommands;
class Texture;

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

// Baking mode bits; exactly one is set.
enum LightmappingMode : int32_t
{
    kLightmappingRealtimeAndBaked = 1,
    kLightmappingBakedOnly = 2,
    kLightmappingRealtimeOnly = 4,
};

// A light's shadow settings, stored as "ShadowSettings".
struct LightShadowSettings
{
    static const char* GetTypeString() { return "ShadowSettings"; }

    int32_t type = 0;
    int32_t resolution = -1;
    float strength = 1.0f;
    float bias = 0.05f;
    float normalBias = 0.4f;
    float nearPlane = 0.2f;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(type, "m_Type", 0x800);
        transfer.Transfer(resolution, "m_Resolution");
        transfer.Transfer(strength, "m_Strength");
        transfer.Transfer(bias, "m_Bias");
        transfer.Transfer(normalBias, "m_NormalBias");
        transfer.Transfer(nearPlane, "m_NearPlane");
    }
};

// The per-light values of vertex and fixed-function lighting, derived from the light's settings.
struct VertexLightRecord
{
    Vector4f position = Vector4f(0.0f, 0.0f, 0.0f, 1.0f); // world position (w 1) or forward direction (w 0)
    Vector4f spotDirection = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    Vector4f color = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    float range = 0.0f;
    float quadraticAttenuation = 0.0f;
    float spotAngle = 0.0f;
    int32_t type = kLightDirectional;
};

// All of a light's render data. Culling and render jobs hold a reference and read it on worker
// threads; the light copies the record before changing one that someone else still holds, so a
// holder always sees one consistent snapshot.
class SharedLightData : public ThreadSharedObject
{
public:
    SharedLightData() = default;
    // A copy of every field with a fresh reference count of its own.
    SharedLightData(const SharedLightData& other);
    ~SharedLightData() override;

    // Destroys the record under the label it was made with once the last holder lets go.
    void Release() override;
    static SharedLightData* Create(MemoryLabel label);
    SharedLightData* Clone(MemoryLabel label) const;

    // The values of a new light: a white point light of range 10.
    void ResetToDefaults();
    // Clamps the settings into their ranges and drops cookies of the wrong kind.
    void Validate();
    // Recomputes every derived field from the settings and the matrices.
    void ComputeDerived();
    void SetTransformMatrices(const Matrix4x4f& localToWorld, const Matrix4x4f& worldToLocal);

    Vector3f GetWorldPosition() const { return localToWorld.GetPosition(); }
    Vector3f GetForward() const { return localToWorld.GetAxis(2); }
    // The texture the cookie reference resolves to; null when none.
    Texture* GetCookieTexture() const;
    // I x (0.3 r + 0.59 g + 0.11 b).
    float GetLuminance() const;

    InstanceID ownerID = kInstanceIDNone;
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    uint32_t cullingMask = 0xFFFFFFFFu;
    int32_t type = kLightPoint;
    float intensity = 1.0f;
    float range = 10.0f;
    Vector2f areaSize = Vector2f(1.0f, 1.0f);
    float spotAngle = 30.0f;
    float cookieSize = 10.0f;
    float spotCotangent = 3.7320507f;
    float spotSecant = 1.0352762f;
    int32_t renderMode = kLightRenderModeAuto;
    int32_t lightmapping = kLightmappingRealtimeOnly;
    bool hasCookie = false;
    bool drawHalo = false;
    int32_t bakedIndex = -1;
    PPtr<Texture> cookie;
    LightShadowSettings shadows;
    VertexLightRecord vertexLight;
    ColorRGBAf linearColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float areaRange = 7.0533681f;
    Matrix4x4f localToWorld = Matrix4x4f::Identity();
    Matrix4x4f worldToLocal = Matrix4x4f::Identity();
    // The buffers the shadow map and the screen-space mask run at the light's events (owned; a
    // copy of the record holds duplicates); null while none was attached.
    LightEventCommands* commandBuffers = nullptr;

private:
    void FillVertexLightRecord();

    MemoryLabel m_Label = kMemVertexData;
};

// The world range of an area light of that size and intensity; 0 below the intensity at which the
// light reaches nothing.
float ComputeAreaLightRange(const Vector2f& areaSize, float intensity);
