/*
 * Turns an engine light into the record the GI kit takes and queues it on the update manager.
 * UpdateLight first rejects lights the kit gets nothing for, then fills the record with the small
 * conversion functions here: colour, forward axis and, for a spot, the two cone angles. The
 * falloff table is filled separately by FillGIFalloffTable and passed in. No state is kept between
 * calls.
 */
#include "Runtime/GI/Enlighten/GILightRecords.h"

#include <cmath>
#include <cstring>

#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
// tan(inner / 2) = kSpotInnerTangentScale x tan(outer / 2).
constexpr float kSpotInnerTangentScale = 0.71875f;
// The falloff fades out between these squared distances over the range.
constexpr float kFalloffFadeStart = 0.64000005f;
// 0.64 plus 0.36 is 1, so dividing by the negative length turns the fade into a factor from 1 down
// to 0: at 0.82 it is 0.18 / -0.36 + 1 = 0.5.
constexpr float kFalloffFadeLength = -0.35999995f;

// On false kitType is left as it was.
bool KitTypeOf(int32_t engineType, int32_t& kitType)
{
    switch (engineType)
    {
        case kLightSpot: kitType = GIKit::InputLight::kSpot; return true;
        case kLightDirectional: kitType = GIKit::InputLight::kDirectional; return true;
        case kLightPoint: kitType = GIKit::InputLight::kPoint; return true;
        default: return false;
    }
}

// A light without an owner or transform gets the identity, so it shines along (0, 0, 1).
Quaternionf WorldRotationOf(const Light& light)
{
    const GameObject* owner = light.GetGameObjectPtr();
    const Component* transform = owner != nullptr ? owner->FindTransformComponent() : nullptr;
    return transform != nullptr ? static_cast<const Transform*>(transform)->GetWorldRotation() : Quaternionf::Identity();
}
}

ColorRGBAf ComputeGIBounceColour(const ColorRGBAf& colour, float intensity, float bounceIntensity)
{
    // The scale goes in before the gamma conversion; that curve is not linear, so scaling
    // afterwards would give another colour.
    const float scale = intensity * bounceIntensity;
    return ColorRGBAf(GammaToLinearSpace(colour.r * scale), GammaToLinearSpace(colour.g * scale), GammaToLinearSpace(colour.b * scale),
                      colour.a * scale);
}

Vector3f ComputeGIForwardAxis(const Quaternionf& q)
{
    // This is the third column of the quaternion's rotation matrix, which holds for unit
    // quaternions only.
    return Vector3f(2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}

float ComputeGISpotOuterAngle(float spotAngleDegrees)
{
    return spotAngleDegrees * 2.0f * kPi / 360.0f;
}

float ComputeGISpotInnerAngle(float spotAngleDegrees)
{
    // Tangents take half angles, hence the halving and the doubling: 90 degrees gives tan 45 = 1,
    // atan(0.71875) is about 35.7 degrees, so the inner cone is about 71.4 degrees, returned in
    // radians.
    return 2.0f * std::atan(kSpotInnerTangentScale * std::tan(ComputeGISpotOuterAngle(spotAngleDegrees) * 0.5f));
}

float ComputeGIFalloffAttenuation(float squaredDistance)
{
    if (squaredDistance > 1.0f)
        return 0.0f;
    float attenuation = LightAttenuation(squaredDistance, 1.0f);
    if (squaredDistance >= kFalloffFadeStart)
        attenuation *= (squaredDistance - kFalloffFadeStart) / kFalloffFadeLength + 1.0f;
    return attenuation;
}

void FillGIFalloffTable(GIKit::LightFalloffTable& table)
{
    float* values = table.GetValues();
    values[0] = values[1] = 0.0f;
    for (int i = 2; i < GIKit::LightFalloffTable::kSize - 1; ++i)
    {
        const float d = GIKit::LightFalloffTable::SampleDistance(i);
        // The table is sampled by distance but the attenuation takes its square.
        values[i] = ComputeGIFalloffAttenuation(d * d);
    }
}

bool UpdateLight(const GILightRecord& record, const Light& light, const GIKit::LightFalloffTable& falloff,
                 GIKit::MultithreadCpuUpdateManager* updateManager)
{
    const SharedLightData& data = light.GetSharedData();
    GIKit::InputLight kitLight;
    // KitTypeOf also writes the record's type as part of this test.
    if (updateManager == nullptr || !KitTypeOf(data.type, kitLight.m_Type) || light.GetBounceIntensity() == 0.0f)
        return false;
    // The content hash serves as the kit's GUID, so removing the light later needs no more than
    // its old hash.
    std::memcpy(kitLight.m_Guid.u64, record.hash.u64, 16);
    const ColorRGBAf colour = ComputeGIBounceColour(data.color, data.intensity, light.GetBounceIntensity());
    const float channels[4] = { colour.r, colour.g, colour.b, colour.a };
    std::memcpy(kitLight.m_Colour, channels, sizeof(channels));
    const Vector3f position = data.GetWorldPosition();
    const Vector3f forward = ComputeGIForwardAxis(WorldRotationOf(light));
    const float positionValues[3] = { position.x, position.y, position.z };
    const float forwardValues[3] = { forward.x, forward.y, forward.z };
    std::memcpy(kitLight.m_Position, positionValues, sizeof(positionValues));
    std::memcpy(kitLight.m_Direction, forwardValues, sizeof(forwardValues));
    kitLight.m_Range = data.range;
    if (data.type == kLightSpot)
    {
        kitLight.m_OuterAngle = ComputeGISpotOuterAngle(data.spotAngle);
        kitLight.m_InnerAngle = ComputeGISpotInnerAngle(data.spotAngle);
    }
    kitLight.m_Falloff = falloff;
    updateManager->EnqueueUpdateLight(kitLight);
    return true;
}
