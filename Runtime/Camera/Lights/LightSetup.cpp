/*
 * Turns lights' shared data into the constants, textures and keywords of a draw pass. One path
 * loads a single light, one loads a forward base pass with its main and vertex lights, and one
 * loads a vertex-lit pass. The first two share the helpers for matrix, keywords, colour and
 * texture; the third works from the precomputed vertex-light records and the view matrix already
 * in the built-ins. The targets belong to the caller and persist, so a value that a path skips
 * keeps what an earlier pass left there.
 */
#include "Runtime/Camera/Lights/LightSetup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextureContents.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// Built-in vector parameters, by their fixed index in the device's table.
enum LightVectorParam : int
{
    // The vertex-light arrays are eight slots apart, so base plus i addresses light i: 8 + 3 = 11
    // is the position of light 3.
    kVertexLightColor0 = 0,
    kVertexLightPosition0 = 8,
    kVertexLightSpotDirection0 = 16,
    kVertexLightAtten0 = 24,
    kVertexLightParams = 32,
    kWorldSpaceLightPos0 = 34,
    kLightColor0 = 35,
    // Each of these four vectors holds one component for four lights at once.
    kFourLightPosX0 = 75,
    kFourLightPosY0 = 76,
    kFourLightPosZ0 = 77,
    kFourLightAtten0 = 78,
};
constexpr int kWorldToLightMatrix = 14;

// The light-type keywords are the first five built-in keywords; vertex lights are keyword 21.
enum LightKeyword : int
{
    // The order differs from LightType: a point light is type 2 but keyword 3, so types are mapped
    // by a switch.
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kKeywordVertexLightOn = 21,
};
constexpr uint64_t kLightTypeKeywordBits = 0x1F;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

const FastPropertyName kLightTexture0("_LightTexture0");

Vector4f Scaled(const Vector4f& v, float scale)
{
    return Vector4f(v.x * scale, v.y * scale, v.z * scale, v.w * scale);
}

// A directional light yields the direction towards it with w 0, the other types their world
// position with w 1.
Vector4f WorldSpaceLightPosition(const SharedLightData& light)
{
    return light.type == kLightDirectional ? Vector4f(light.GetForward() * -1.0f, 0.0f) : Vector4f(light.GetWorldPosition(), 1.0f);
}

// Only the first 64-bit word is touched, so the keyword index must be below 64.
void SetKeyword(ShaderKeywordSet& keywords, int keyword, bool on)
{
    const uint64_t bit = uint64_t(1) << keyword;
    keywords.words[0] = on ? keywords.words[0] | bit : keywords.words[0] & ~bit;
}

// A light without such a matrix leaves the slot with its previous value.
void WriteWorldToLight(const SharedLightData& light, BuiltinShaderState& builtins)
{
    Matrix4x4f worldToLight;
    if (ComputeWorldToLight(light, worldToLight))
        builtins.matrices[kWorldToLightMatrix] = worldToLight;
}

// The cookie is used only if the light's flag is set and a texture was passed. Otherwise point and
// spot lights take their fallback, and a directional light leaves the texture slot alone. The
// record's colour already includes intensity and any linear conversion, so only the fade is
// applied here.
void SetLightColorAndTexture(const SharedLightData& light, const LightPassTarget& target, const ShaderTextureInfo* cookie,
                             const LightFallbackTextures& fallbacks, float fade)
{
    target.builtins.vectors[kLightColor0] = Scaled(light.vertexLight.color, fade);
    const ShaderTextureInfo* texture = light.hasCookie ? cookie : nullptr;
    if (texture == nullptr && light.type == kLightPoint)
        texture = fallbacks.attenuation;
    else if (texture == nullptr && light.type == kLightSpot)
        texture = fallbacks.defaultSpotCookie;
    if (texture != nullptr)
        target.properties.SetTextureFromInfo(kLightTexture0.index, texture);
}

float VertexLightFade(const ForwardLightsBlock& block, int i)
{
    if (i == 0 && block.lastPixelLightFade != 1.0f)
        return 1.0f - block.lastPixelLightFade;
    return i == block.vertexLightCount - 1 ? block.lastVertexLightFade : 1.0f;
}
}

bool ComputeWorldToLight(const SharedLightData& light, Matrix4x4f& out)
{
    Matrix4x4f scale;
    switch (light.type)
    {
        case kLightPoint:
            // Dividing by the range puts the light's edge at length 1: for range 10, a local point
            // 5 units away maps to length 0.5.
            scale.SetScale(Vector3f(1.0f / light.range, 1.0f / light.range, 1.0f / light.range));
            MultiplyMatrices4x4(&scale, &light.worldToLocal, &out);
            return true;
        case kLightDirectional:
        {
            if (!light.hasCookie)
                return false;
            // Divides local x and y by the cookie size, then shifts them so that the light's axis
            // hits the cookie's centre. With size 10, x = -5 maps to 0 and x = 5 to 1; z is
            // flattened to 0.
            Matrix4x4f tile;
            tile.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
            scale.SetScale(Vector3f(1.0f / light.cookieSize, 1.0f / light.cookieSize, 0.0f));
            Matrix4x4f tiled;
            MultiplyMatrices4x4(&tile, &scale, &tiled);
            MultiplyMatrices4x4(&tiled, &light.worldToLocal, &out);
            return true;
        }
        case kLightSpot:
        {
            // The last row makes w = 2 z tan(half angle), so x / w runs from -0.5 to 0.5 across
            // the cone. For 30 degrees the entry is 2 / 3.732 = 0.536; at z = 1 the edge lies at x
            // = 0.268, and 0.268 / 0.536 = 0.5.
            Matrix4x4f projection = Matrix4x4f::Identity();
            projection.Get(3, 2) = 2.0f / light.spotCotangent;
            projection.Get(3, 3) = 0.0f;
            scale.SetScale(Vector3f(1.0f / light.range, 1.0f / light.range, 1.0f / light.range));
            Matrix4x4f projected;
            MultiplyMatrices4x4(&projection, &scale, &projected);
            MultiplyMatrices4x4(&projected, &light.worldToLocal, &out);
            return true;
        }
        default:
            return false;
    }
}

// Clearing first keeps the five keywords exclusive when the set still holds an earlier light's; an
// area light ends with none.
void SetLightTypeKeywords(const SharedLightData& light, ShaderKeywordSet& keywords)
{
    keywords.words[0] &= ~kLightTypeKeywordBits;
    switch (light.type)
    {
        case kLightSpot: SetKeyword(keywords, kKeywordSpot, true); break;
        case kLightDirectional: SetKeyword(keywords, light.hasCookie ? kKeywordDirectionalCookie : kKeywordDirectional, true); break;
        case kLightPoint: SetKeyword(keywords, light.hasCookie ? kKeywordPointCookie : kKeywordPoint, true); break;
        default: break;
    }
}

void SetupLightForPass(const SharedLightData& light, const LightPassTarget& target, const ShaderTextureInfo* cookie,
                       const LightFallbackTextures& fallbacks, float fade)
{
    target.builtins.vectors[kWorldSpaceLightPos0] = WorldSpaceLightPosition(light);
    WriteWorldToLight(light, target.builtins);
    SetLightTypeKeywords(light, target.keywords);
    SetLightColorAndTexture(light, target, cookie, fallbacks, fade);
}

void SetupForwardBaseLights(const ForwardLightsBlock& block, const LightPassTarget& target, const LightFallbackTextures& fallbacks)
{
    BuiltinShaderState& builtins = target.builtins;
    const int count = std::min(block.vertexLightCount, static_cast<int32_t>(ForwardLightsBlock::kMaxForwardVertexLights));
    if (count > 0)
    {
        // Slots past the count keep position 0 and attenuation 1 and are switched off by their
        // black colour. With no vertex lights these vectors are not written at all, and the
        // keyword below goes off instead.
        float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, attenuation[4] = {1, 1, 1, 1};
        const ActiveLight* const* lights = block.GetVertexLights();
        for (int i = 0; i < 4; ++i)
        {
            if (i >= count)
            {
                builtins.vectors[kVertexLightColor0 + i] = Vector4f();
                continue;
            }
            const SharedLightData& light = *lights[i]->light;
            const Vector3f position = light.GetWorldPosition();
            x[i] = position.x;
            y[i] = position.y;
            z[i] = position.z;
            attenuation[i] = kQuadraticAttenuationAtRange / (light.range * light.range);
            builtins.vectors[kVertexLightColor0 + i] = Scaled(light.vertexLight.color, VertexLightFade(block, i));
        }
        builtins.vectors[kFourLightPosX0] = Vector4f(x[0], x[1], x[2], x[3]);
        builtins.vectors[kFourLightPosY0] = Vector4f(y[0], y[1], y[2], y[3]);
        builtins.vectors[kFourLightPosZ0] = Vector4f(z[0], z[1], z[2], z[3]);
        builtins.vectors[kFourLightAtten0] = Vector4f(attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
    }
    SetKeyword(target.keywords, kKeywordVertexLightOn, count > 0);

    if (block.mainLight == nullptr)
    {
        // Only the colour is reset; position, matrix, texture and type keywords stay as they were.
        builtins.vectors[kLightColor0] = Vector4f();
        return;
    }
    const ActiveLight& main = *block.mainLight;
    builtins.vectors[kWorldSpaceLightPos0] = Vector4f(main.light->GetForward() * -1.0f, 0.0f);
    WriteWorldToLight(*main.light, builtins);
    SetLightTypeKeywords(*main.light, target.keywords);
    // The occlusion takes the place of the fade: 0.25 leaves a quarter of the light's colour.
    SetLightColorAndTexture(*main.light, target, main.hasCookie ? &main.cookie : nullptr, fallbacks, block.mainLightOcclusion);
}

// The view matrix must be in matrix slot 0 before the call, since positions and directions are
// converted with it here. Lights past the limit are dropped.
void SetupVertexLitLights(int count, const ActiveLight* const* lights, BuiltinShaderState& builtins, ShaderKeywordSet& keywords)
{
    count = std::clamp(count, 0, static_cast<int>(ForwardLightsBlock::kMaxVertexLitLights));
    const Matrix4x4f& view = builtins.matrices[0];
    bool anySpot = false, anyNonDirectional = false;
    for (int i = 0; i < count; ++i)
    {
        const VertexLightRecord& record = lights[i]->light->vertexLight;
        const float fade = lights[i]->fade;
        builtins.vectors[kVertexLightColor0 + i] = Vector4f(fade * record.color.x, fade * record.color.y, fade * record.color.z, 1.0f);
        const Vector3f position(record.position.x, record.position.y, record.position.z);
        // A directional record keeps its forward direction in the position field; negated, it
        // points towards the light. It is transformed as a vector so that the view's translation
        // does not shift it.
        if (record.type == kLightDirectional)
            builtins.vectors[kVertexLightPosition0 + i] = Vector4f(view.MultiplyVector3(position) * -1.0f, 0.0f);
        else
            builtins.vectors[kVertexLightPosition0 + i] = Vector4f(view.MultiplyPoint3(position), 1.0f);
        const float rangeSquared = record.range * record.range;
        if (record.spotAngle > 0.0f)
        {
            const Vector3f spot(record.spotDirection.x, record.spotDirection.y, record.spotDirection.z);
            builtins.vectors[kVertexLightSpotDirection0 + i] = Vector4f(view.MultiplyVector3(spot) * -1.0f, 0.0f);
            const float angle = record.spotAngle * kDegreesToRadians;
            // For the cosine c of the angle off the axis, (c - halfCos) * spread is 0 at the
            // cone's edge and 1 at half that angle. For 30 degrees the cosines are 0.9659 and
            // 0.9914, which gives a spread of about 39.2.
            const float halfCos = std::cos(angle * 0.5f);
            const float quarterCos = std::cos(angle * 0.25f);
            // For a tiny angle both cosines can round to the same float; the 1 then avoids a
            // division by zero.
            const float spread = quarterCos != halfCos ? 1.0f / (quarterCos - halfCos) : 1.0f;
            builtins.vectors[kVertexLightAtten0 + i] = Vector4f(halfCos, spread, record.quadraticAttenuation, rangeSquared);
            anySpot = true;
        }
        else
        {
            builtins.vectors[kVertexLightSpotDirection0 + i] = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
            // With -1 and 1 the same formula gives c + 1, which is never negative, so no direction
            // falls outside a cone.
            builtins.vectors[kVertexLightAtten0 + i] = Vector4f(-1.0f, 1.0f, record.quadraticAttenuation, rangeSquared);
        }
        anyNonDirectional = anyNonDirectional || record.type != kLightDirectional;
    }
    // Overwrites the colours and positions left by an earlier call with more lights.
    for (int i = count; i < ForwardLightsBlock::kMaxVertexLitLights; ++i)
    {
        builtins.vectors[kVertexLightColor0 + i] = Vector4f();
        builtins.vectors[kVertexLightPosition0 + i] = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    }
    builtins.vectors[kVertexLightParams] = Vector4f(static_cast<float>(count), 0.0f, 1.0f, 0.0f);
    // Here the type keywords describe the whole set: one spot light is enough for the spot
    // keyword, otherwise one non-directional light selects the point keyword, and directional
    // lights alone set none.
    keywords.words[0] &= ~kLightTypeKeywordBits;
    if (anySpot)
        SetKeyword(keywords, kKeywordSpot, true);
    else if (anyNonDirectional)
        SetKeyword(keywords, kKeywordPoint, true);
}

void SetLightScissorRect(const Rectf screenRects[2], const Rectf& viewport, uint32_t flags, GfxDevice& device)
{
    const Rectf& r = screenRects[0];
    const bool relative = (flags & 1) != 0;
    const float x = r.x * viewport.width + (relative ? 0.0f : viewport.x);
    const float y = r.y * viewport.height + (relative ? 0.0f : viewport.y);
    GfxRectInt pixels;
    pixels.x = static_cast<int32_t>(std::round(x));
    pixels.y = static_cast<int32_t>(std::round(y));
    // Rounds the right edge and subtracts the rounded left one, so rectangles that share an edge
    // meet without a gap. With x = 10.4 and width 20.3 the edges are 10 and 31, giving 21;
    // rounding the width alone would give 20.
    pixels.width = static_cast<int32_t>(std::round(x + r.width * viewport.width)) - pixels.x;
    pixels.height = static_cast<int32_t>(std::round(y + r.height * viewport.height)) - pixels.y;
    device.SetScissorRect(pixels);
}

void ClearLightScissor(bool keepRect, const GfxRectInt& rect, GfxDevice& device)
{
    if (keepRect)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}

// Each pointer is set only once its texture exists and has resolved, so null is the one sign of a
// missing fallback. Absent render settings count as no default cookie.
LightFallbackTextures ResolveLightFallbackTextures(ShaderTextureInfo& attenuation, ShaderTextureInfo& defaultSpotCookie)
{
    LightFallbackTextures fallbacks;
    if (const Texture2D* texture = BuiltinTextures::GetAttenuation(); texture != nullptr && ResolveSavedTexture(texture->GetInstanceID(), attenuation))
        fallbacks.attenuation = &attenuation;
    const RenderSettings* settings = RenderSettings::Get();
    if (const Texture2D* cookie = settings != nullptr ? settings->GetSpotCookie() : nullptr;
        cookie != nullptr && ResolveSavedTexture(cookie->GetInstanceID(), defaultSpotCookie))
        fallbacks.defaultSpotCookie = &defaultSpotCookie;
    return fallbacks;
}
