#include "Runtime/Camera/Lights/LightPropertyBinding.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
enum LightAttribute : int
{
    kColorR = 0,
    kColorG,
    kColorB,
    kColorA,
    kCookieSize,
    kDrawHalo,
    kIntensity,
    kRange,
    kShadowStrength,
    kShadowBias,
    kShadowNormalBias,
    kShadowNearPlane,
    kSpotAngle,
};

constexpr const char* kAttributePaths[LightPropertyBinding::kAttributeCount] = {
    "m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a", "m_CookieSize", "m_DrawHalo", "m_Intensity",
    "m_Range", "m_Shadows.m_Strength", "m_Shadows.m_Bias", "m_Shadows.m_NormalBias", "m_Shadows.m_NearPlane", "m_SpotAngle",
};

LightPropertyBinding* s_Binding = nullptr;

float* ColorChannel(ColorRGBAf& color, int attribute)
{
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    return channels[attribute - kColorR];
}

Light& LightOf(const BoundProperty& bound)
{
    return *static_cast<Light*>(bound.targetObject);
}
}

LightPropertyBinding::LightPropertyBinding()
{
    for (int i = 0; i < kAttributeCount; ++i)
        m_Hashes[i] = HashAttribute(kAttributePaths[i]);
}

void LightPropertyBinding::Register()
{
    IAnimation* animation = GetKinemoAnimationModule();
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = QUORL_NEW(LightPropertyBinding, kMemAnimation);
    animation->RegisterPropertyBinding(Light::kClassID, kLightPropertyBinding, s_Binding);
}

void LightPropertyBinding::Unregister()
{
    QUORL_DELETE(s_Binding, kMemAnimation);
    s_Binding = nullptr;
}

uint32_t LightPropertyBinding::HashAttribute(const char* path)
{
    return CrcFinalize(CrcUpdate(CrcInit(), path, std::strlen(path)));
}

int LightPropertyBinding::FindAttribute(uint32_t hash) const
{
    const uint32_t* found = std::find(m_Hashes, m_Hashes + kAttributeCount, hash);
    return found == m_Hashes + kAttributeCount ? -1 : static_cast<int>(found - m_Hashes);
}

float LightPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    const SharedLightData& data = LightOf(bound).GetSharedData();
    const int attribute = FindAttribute(static_cast<uint32_t>(bound.target));
    switch (attribute)
    {
        case kColorR: return data.color.r;
        case kColorG: return data.color.g;
        case kColorB: return data.color.b;
        case kColorA: return data.color.a;
        case kCookieSize: return data.cookieSize;
        case kDrawHalo: return data.drawHalo ? 1.0f : 0.0f;
        case kIntensity: return data.intensity;
        case kRange: return data.type == kLightArea ? data.areaRange : data.range;
        case kShadowStrength: return data.shadows.strength;
        case kShadowBias: return data.shadows.bias;
        case kShadowNormalBias: return data.shadows.normalBias;
        case kShadowNearPlane: return data.shadows.nearPlane;
        case kSpotAngle: return data.spotAngle;
        default: return 0.0f;
    }
}

void LightPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    Light& light = LightOf(bound);
    const int attribute = FindAttribute(static_cast<uint32_t>(bound.target));
    if (attribute < 0)
        return;
    SharedLightData& data = light.GetWritableData();
    switch (attribute)
    {
        case kColorR:
        case kColorG:
        case kColorB:
        case kColorA:
        {
            ColorRGBAf color = data.color;
            *ColorChannel(color, attribute) = value;
            light.SetColor(color);
            break;
        }
        case kCookieSize:
        case kSpotAngle:
            (attribute == kCookieSize ? data.cookieSize : data.spotAngle) = value;
            light.CheckConsistency();
            light.RefreshDerived();
            break;
        case kDrawHalo:
            data.drawHalo = value != 0.0f;
            light.UpdateHalo();
            break;
        case kIntensity:
            light.SetIntensity(value);
            break;
        case kRange:
            data.range = std::max(value, 0.0f);
            light.RefreshDerived();
            break;
        // The shadow values are stored as animated, without validation.
        case kShadowStrength: data.shadows.strength = value; break;
        case kShadowBias: data.shadows.bias = value; break;
        case kShadowNormalBias: data.shadows.normalBias = value; break;
        case kShadowNearPlane: data.shadows.nearPlane = value; break;
        default: break;
    }
}

void LightPropertyBinding::WriteReference(const BoundProperty&, InstanceID) const
{
}

InstanceID LightPropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

bool LightPropertyBinding::MatchAttribute(const std::string& attributeName, bool, GenericBinding& binding) const
{
    binding.attribute = HashAttribute(attributeName.c_str());
    return FindAttribute(binding.attribute) >= 0;
}

int32_t LightPropertyBinding::BindTarget(Object&, const GenericBinding& binding, BoundProperty& bound) const
{
    if (binding.isPPtrCurve != 0)
        return kUnboundValueType;
    const int attribute = FindAttribute(binding.attribute);
    if (attribute < 0)
        return kUnboundValueType;
    bound.target = binding.attribute;
    return attribute == kDrawHalo ? kBoolValueType : kFloatValueType;
}

std::string LightPropertyBinding::AttributeFromPropertyPath(Object&, const char*) const
{
    return std::string();
}

std::string LightPropertyBinding::PropertyPathFromBound(const BoundProperty&) const
{
    return std::string();
}
