/*
 * Computes the shader time and colour-space vectors and stores them in a block of built-in
 * vectors. A refresh gathers its input from the time manager and the active colour space, then
 * hands it to the setter, which does the arithmetic and writes by name. The overload without a
 * block picks the main device's block and otherwise follows the same path.
 */
#include "Runtime/Shaders/BuiltinTimeVectors.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/Time/TimeManager.h"

namespace
{
constexpr float kPi = 3.1415927f;

// The colour-space constants as the shaders expect them, bit for bit.
struct ColorSpaceConstants
{
    float grey;
    float doubled;
    float dielectricSpec;
    Vector3f luminance;
};
constexpr ColorSpaceConstants kGammaConstants { 0.5f, 2.0f, 0.220916301f, Vector3f(0.219999999f, 0.707000017f, 0.0710000023f) };
constexpr ColorSpaceConstants kLinearConstants { 0.214041144f, 4.5947938f, 0.0399999842f,
                                                 Vector3f(0.0396819152f, 0.45802179f, 0.00609653955f) };

// The lower bound also keeps the reciprocals finite: a delta of 0 becomes 0.005, whose inverse is
// 200.
float ClampDelta(float delta)
{
    return std::clamp(delta, 0.005f, 0.2f);
}

void SetVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value)
{
    int32_t index = -1;
    // A name without a vector slot is skipped silently.
    if (FindVectorParam(name, index))
        builtins.vectors[index] = value;
}
}

void SetBuiltinTimeVectors(BuiltinShaderState& builtins, const ShaderTimeInput& input)
{
    float t = float(input.time);
    SetVector(builtins, "_Time", Vector4f(t * 0.05f, t, t * 2.0f, t * 3.0f));
    Vector4f sines, cosines;
    // Slowest first, so the last component is the sine or cosine of t itself.
    const float fractions[4] = { t / 8.0f, t / 4.0f, t / 2.0f, t };
    for (int i = 0; i < 4; ++i)
    {
        sines[i] = sinf(fractions[i]);
        cosines[i] = cosf(fractions[i]);
    }
    SetVector(builtins, "_SinTime", sines);
    SetVector(builtins, "_CosTime", cosines);
    // Each multiple of t is wrapped to below pi; t = 2 gives about 2, 0.858, 2.858 and 1.717.
    SetVector(builtins, "_PiTime", Vector4f(fmodf(t, kPi), fmodf(2.0f * t, kPi), fmodf(3.0f * t, kPi), fmodf(4.0f * t, kPi)));
    float delta = ClampDelta(input.deltaTime);
    float smooth = ClampDelta(input.smoothDeltaTime);
    SetVector(builtins, "quorl_DeltaTime", Vector4f(delta, 1.0f / delta, smooth, 1.0f / smooth));

    const ColorSpaceConstants& c = input.linearColorSpace ? kLinearConstants : kGammaConstants;
    SetVector(builtins, "quorl_ColorSpaceGrey", Vector4f(c.grey, c.grey, c.grey, 0.5f));
    SetVector(builtins, "quorl_ColorSpaceDouble", Vector4f(c.doubled, c.doubled, c.doubled, 2.0f));
    SetVector(builtins, "quorl_ColorSpaceDielectricSpec",
              Vector4f(c.dielectricSpec, c.dielectricSpec, c.dielectricSpec, 1.0f - c.dielectricSpec));
    // The fourth component tells shaders which space is active: 1 for linear, 0 for gamma.
    SetVector(builtins, "quorl_ColorSpaceLuminance", Vector4f(c.luminance, input.linearColorSpace ? 1.0f : 0.0f));
}

void RefreshBuiltinTimeVectors(float explicitTime)
{
    // Without a main device there is no block to fill, and the call does nothing.
    if (GfxDevice* device = GetMainGfxDeviceUnchecked())
        RefreshBuiltinTimeVectors(device->GetBuiltinState(), explicitTime);
}

void RefreshBuiltinTimeVectors(BuiltinShaderState& builtins, float explicitTime)
{
    // Without a time manager the zero defaults stay, and the setter raises both deltas to 0.005.
    ShaderTimeInput input;
    if (const TimeManager* time = TimeManager::Get())
    {
        input.time = time->GetCurTime();
        input.deltaTime = time->GetDeltaTime();
        input.smoothDeltaTime = time->GetSmoothDeltaTime();
    }
    // Replaces only the time; the deltas still come from the time manager. The default of -1
    // leaves everything as gathered.
    if (explicitTime >= 0.0f)
        input.time = explicitTime;
    input.linearColorSpace = GetActiveColorSpace() == 1;
    SetBuiltinTimeVectors(builtins, input);
}
