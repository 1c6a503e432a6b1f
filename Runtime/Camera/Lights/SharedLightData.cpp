/*
 * Keeps a light's settings and matrices, with the values derived from them, in a reference-counted
 * record. Validate has to run and the matrices have to be in place before ComputeDerived, which
 * works out the cookie flag, linear colour, cone factors, area range and vertex-light record.
 * Create and Clone stamp each record with its memory label, and Release frees it under that label.
 */
#include "Runtime/Camera/Lights/SharedLightData.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Lights/LightEventCommands.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
// Together with the minimum below, this keeps the half angle between 0.5 and 89.5 degrees, so the
// derived cotangent and secant stay finite, at most about 114.6.
constexpr float kMaxSpotAngle = 179.0f;
constexpr float kMinSharedSpotAngle = 1.0f;
constexpr float kMaxShadowBias = 10.0f;
constexpr float kMaxShadowNormalBias = 3.0f;
constexpr float kMaxShadowNearPlane = 10.0f;
constexpr float kShadowNearPlaneRangeFraction = 0.01f;
constexpr float kShadowNearPlaneFloor = 0.1f;
// Below this intensity over the lit area an area light lights nothing.
constexpr float kAreaLightCutoff = 0.005f;
// The quadratic attenuation that makes a light fade to almost nothing at its range.
constexpr float kSharedQuadraticAttenuationAtRange = 25.0f;
constexpr int32_t kCubemapClassID = 89;

constexpr float kSpotDegreesToRadians = 3.14159265358979f / 180.0f;

// Accepts only 1, 2 and 4: 3 fails because 3 & 2 is not 0, and 8 lies outside the mask.
bool IsSingleLightmappingBit(int32_t mode)
{
    return (mode & 7) != 0 && (mode & (mode - 1)) == 0;
}

float NonNegative(float value)
{
    return value < 0.0f ? 0.0f : value;
}
}

// The base is default-constructed so that the reference count is not copied, and the command
// buffers are duplicated because each record deletes its own. A field added to the class must be
// added here too, or clones get its default.
SharedLightData::SharedLightData(const SharedLightData& other)
    : ThreadSharedObject(), ownerID(other.ownerID), color(other.color), cullingMask(other.cullingMask), type(other.type),
      intensity(other.intensity), range(other.range), areaSize(other.areaSize), spotAngle(other.spotAngle),
      cookieSize(other.cookieSize), spotCotangent(other.spotCotangent), spotSecant(other.spotSecant),
      renderMode(other.renderMode), lightmapping(other.lightmapping), hasCookie(other.hasCookie), drawHalo(other.drawHalo),
      bakedIndex(other.bakedIndex), cookie(other.cookie), shadows(other.shadows), vertexLight(other.vertexLight),
      linearColor(other.linearColor), areaRange(other.areaRange), localToWorld(other.localToWorld),
      worldToLocal(other.worldToLocal), commandBuffers(other.commandBuffers != nullptr ? other.commandBuffers->Duplicate() : nullptr), m_Label(other.m_Label)
{
}

SharedLightData::~SharedLightData()
{
    QUORL_DELETE(commandBuffers, kMemRenderer);
}

SharedLightData* SharedLightData::Create(MemoryLabel label)
{
    SharedLightData* data = QUORL_NEW(SharedLightData, label);
    data->m_Label = label;
    return data;
}

SharedLightData* SharedLightData::Clone(MemoryLabel label) const
{
    SharedLightData* copy = QUORL_NEW(SharedLightData, label, *this);
    // The copy constructor brought over the source's label; without this line Release would free
    // the copy under a label it was not allocated with.
    copy->m_Label = label;
    return copy;
}

void SharedLightData::Release()
{
    // The record may be gone after this, so a caller must not touch it again.
    if (DropReference())
        QUORL_DELETE(this, m_Label);
}

void SharedLightData::ResetToDefaults()
{
    color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    cullingMask = 0xFFFFFFFFu;
    type = kLightPoint;
    intensity = 1.0f;
    range = 10.0f;
    areaSize = Vector2f(1.0f, 1.0f);
    spotAngle = 30.0f;
    cookieSize = 10.0f;
    // Cotangent and secant of 15 degrees, half the default angle; areaRange below is likewise the
    // result for a 1 x 1 light of intensity 1. A changed default needs its derived literal changed
    // as well.
    spotCotangent = 3.7320507f;
    spotSecant = 1.0352762f;
    renderMode = kLightRenderModeAuto;
    lightmapping = kLightmappingRealtimeOnly;
    hasCookie = false;
    drawHalo = false;
    shadows = LightShadowSettings();
    linearColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    areaRange = 7.0533681f;
}

Texture* SharedLightData::GetCookieTexture() const
{
    Object* object = PPtrBase::Dereference(cookie.GetInstanceID());
    // The reference may resolve to an object of another class, so the class is checked before the
    // cast.
    return object != nullptr && object->IsDerivedFromClass(Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}

float SharedLightData::GetLuminance() const
{
    return intensity * (0.3f * color.r + 0.59f * color.g + 0.11f * color.b);
}

void SharedLightData::Validate()
{
    if (const Texture* texture = GetCookieTexture())
    {
        const bool isCube = texture->GetClassID() == kCubemapClassID;
        // A point light takes only a cubemap and the other types take anything but one; either
        // mismatch drops the cookie.
        if ((type == kLightPoint) != isCube)
            cookie = PPtr<Texture>();
        else if (type == kLightSpot && texture->GetDataWidth() != texture->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", ownerID);
            cookie = PPtr<Texture>();
        }
    }
    type = std::clamp(type, static_cast<int32_t>(kLightSpot), static_cast<int32_t>(kLightArea));
    if (!IsSingleLightmappingBit(lightmapping))
        lightmapping = kLightmappingRealtimeOnly;
    range = NonNegative(range);
    areaSize = Vector2f(NonNegative(areaSize.x), NonNegative(areaSize.y));
    cookieSize = NonNegative(cookieSize);
    spotAngle = std::max(std::min(spotAngle, kMaxSpotAngle), kMinSharedSpotAngle);
    shadows.bias = std::clamp(shadows.bias, 0.0f, kMaxShadowBias);
    shadows.normalBias = std::clamp(shadows.normalBias, 0.0f, kMaxShadowNormalBias);
    // Needs the range already clamped above. Range 5 gives a floor of 0.05, so a near plane of
    // 0.02 becomes 0.05; from range 10 up the floor stays at 0.1.
    const float nearFloor = std::min(kShadowNearPlaneRangeFraction * range, kShadowNearPlaneFloor);
    shadows.nearPlane = shadows.nearPlane < nearFloor ? nearFloor : std::min(shadows.nearPlane, kMaxShadowNearPlane);
    shadows.strength = std::clamp(shadows.strength, 0.0f, 1.0f);
}

void SharedLightData::ComputeDerived()
{
    hasCookie = PPtrBase::Dereference(cookie.GetInstanceID()) != nullptr;
    // Intensity is multiplied in before the conversion, so it goes through the gamma curve too;
    // alpha is only scaled.
    linearColor = ColorRGBAf(GammaToLinearSpace(intensity * color.r), GammaToLinearSpace(intensity * color.g),
                             GammaToLinearSpace(intensity * color.b), intensity * color.a);
    const float halfAngle = spotAngle * 0.5f * kSpotDegreesToRadians;
    spotCotangent = std::cos(halfAngle) / std::sin(halfAngle);
    spotSecant = 1.0f / std::cos(halfAngle);
    // The area range first: the vertex-light record of an area light carries it.
    areaRange = ComputeAreaLightRange(areaSize, intensity);
    FillVertexLightRecord();
}

void SharedLightData::FillVertexLightRecord()
{
    vertexLight.type = type;
    // Attenuation times squared distance comes to 25 at the light's range: range 10 gives 0.25. A
    // range of 0 gives 0 instead of a division by zero.
    const float attenuation = range > 0.0f ? kSharedQuadraticAttenuationAtRange / (range * range) : 0.0f;
    switch (type)
    {
        case kLightSpot:
            vertexLight.position = Vector4f(GetWorldPosition(), 1.0f);
            vertexLight.spotDirection = Vector4f(GetForward(), 0.0f);
            vertexLight.spotAngle = spotAngle;
            vertexLight.quadraticAttenuation = attenuation;
            break;
        case kLightDirectional:
            // The position field holds the forward direction here, and SetupVertexLitLights
            // negates it. The angle of -1 marks a light without a cone.
            vertexLight.position = Vector4f(GetForward(), 0.0f);
            vertexLight.spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
            vertexLight.quadraticAttenuation = 0.0f;
            vertexLight.spotAngle = -1.0f;
            break;
        case kLightPoint:
            vertexLight.position = Vector4f(GetWorldPosition(), 1.0f);
            vertexLight.spotDirection = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
            vertexLight.spotAngle = -1.0f;
            vertexLight.quadraticAttenuation = attenuation;
            break;
        case kLightArea:
            break;
        default:
            ErrorStringObject("Unsupported light type", ownerID);
            break;
    }
    Vector4f lit(intensity * color.r, intensity * color.g, intensity * color.b, intensity * color.a);
    // This colour is converted only in linear colour space, while linearColor is converted in
    // either.
    if (IsLinearColorSpace())
        lit = Vector4f(GammaToLinearSpace(lit.x), GammaToLinearSpace(lit.y), GammaToLinearSpace(lit.z), lit.w);
    vertexLight.color = lit;
    vertexLight.range = type == kLightArea ? areaRange : range;
}

// The vertex-light record keeps the old position and direction until ComputeDerived runs again.
void SharedLightData::SetTransformMatrices(const Matrix4x4f& newLocalToWorld, const Matrix4x4f& newWorldToLocal)
{
    localToWorld = newLocalToWorld;
    worldToLocal = newWorldToLocal;
}

float ComputeAreaLightRange(const Vector2f& areaSize, float intensity)
{
    // Below the cutoff the square root's argument is negative: such a light reaches nothing.
    const float reach = intensity / kAreaLightCutoff - 1.0f;
    // This is the distance d at which intensity / (1 + (d / h)^2) drops to the cutoff, h being
    // half the longer side. A 1 x 1 light of intensity 1 gives 0.5 * sqrt(199), about 7.05.
    return reach > 0.0f ? std::max(areaSize.x, areaSize.y) * 0.5f * std::sqrt(reach) : 0.0f;
}
