/*
 * Derives the scale between screen pixels and a layout whose longer side is 1024 units, and
 * publishes the results in static fields for the rest of the game. Screens wider than 1.6 to 1 are
 * laid out as 960 by 640, and the scale is reduced to match. Init has to run before MeasureScreen,
 * which on other screens uses aspectFactor as it finds it. SetupDefault is a shorter path that
 * sets just the memory size and the scale pair.
 */
#include "Game/Sprites/ScreenMetrics.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
constexpr float kReferenceSide = 1024.0f;
constexpr float kWideLayoutWidth = 960.0f;
constexpr float kWideLayoutHeight = 640.0f;
constexpr float kWideScreenAspect = 1.6f;
constexpr float kWideCameraAspect = 1.65f;
constexpr int32_t kReferenceWidth = 1024;
constexpr int32_t kReferenceHeight = 768;
constexpr int32_t kDefaultMemoryMB = 1024;
constexpr float kMenuUnitDistance = 0.79998779296875f;

// Half of a height in units of a screen whose longer side is taken as 1024.
float HalfHeightIn1024Units(float height, float width) { return height * 0.5f / (std::max(width, height) / kReferenceSide); }

// When this is false, Setup passes 0 as the camera aspect. That value is never read, since
// MeasureScreen looks at the aspect under the same two size tests.
bool ReadsCameraAspect(int32_t width, int32_t height) { return width > kReferenceWidth || height > kReferenceHeight; }
}

void ScreenMetrics::Init()
{
    layoutHeight = static_cast<float>(QuorlEngine::Screen::get_height());
    layoutWidth = static_cast<float>(QuorlEngine::Screen::get_width());
    aspectFactor = 1.0f;
}

void ScreenMetrics::Setup()
{
    memoryMB = QuorlEngine::SystemInfo::get_systemMemorySize();
    const int32_t width = QuorlEngine::Screen::get_width();
    const int32_t height = QuorlEngine::Screen::get_height();
    // A missing main camera is a null-reference failure, but only where its aspect counts.
    const float cameraAspect = ReadsCameraAspect(width, height) ? Vaxo::Ref<QuorlEngine::Camera>(QuorlEngine::Camera::get_main())->get_aspect() : 0.0f;
    MeasureScreen(width, height, cameraAspect);
}

void ScreenMetrics::MeasureScreen(int32_t width, int32_t height, float mainCameraAspect)
{
    const float screenWidth = static_cast<float>(width);
    const float screenHeight = static_cast<float>(height);
    layoutWidth = screenWidth;
    layoutHeight = screenHeight;
    if (layoutWidth / layoutHeight > kWideScreenAspect)
    {
        layoutHeight = kWideLayoutHeight;
        layoutWidth = kWideLayoutWidth;
        const float screenHalf = HalfHeightIn1024Units(screenHeight, screenWidth);
        const float layoutHalf = HalfHeightIn1024Units(kWideLayoutHeight, kWideLayoutWidth);
        // Smaller over larger, so the factor never exceeds 1. For 1920 by 1080 the halves are 288
        // and about 341.3, which gives 0.84375.
        aspectFactor = std::min(screenHalf, layoutHalf) / std::max(screenHalf, layoutHalf);
    }
    // Continuing with 1920 by 1080: 1.875 * 0.84375 is about 1.582, so the virtual size below
    // becomes roughly 1213.6 by 682.7. A 1024 by 768 screen has scale 1 and keeps its size.
    scale = std::max(screenWidth, screenHeight) / kReferenceSide * aspectFactor;
    invScale = 1.0f / scale;
    halfHeight = HalfHeightIn1024Units(layoutHeight, layoutWidth);
    refWidth = static_cast<int32_t>(layoutWidth);
    refHeight = static_cast<int32_t>(layoutHeight);
    // Width and height are tested separately. A 1136 by 640 screen takes its width from the
    // camera's aspect but keeps the layout's height of 640.
    if (width > kReferenceWidth)
        refWidth = mainCameraAspect > kWideCameraAspect ? static_cast<int32_t>(kWideLayoutWidth) : kReferenceWidth;
    if (height > kReferenceHeight)
        refHeight = mainCameraAspect > kWideCameraAspect ? static_cast<int32_t>(kWideLayoutHeight) : kReferenceHeight;
    buttonBaseScale = 1.0f;
    virtualWidth = screenWidth * invScale;
    virtualHeight = screenHeight * invScale;
}

void ScreenMetrics::SetupDefault()
{
    memoryMB = kDefaultMemoryMB;
    // Uses the longer side alone, without aspectFactor, so a wide screen gets a larger scale here
    // than from MeasureScreen. The reference and virtual sizes are left as they were.
    const float side = static_cast<float>(std::max(QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height()));
    scale = side / kReferenceSide;
    invScale = 1.0f / scale;
}

void ScreenMetrics::MeasureUnit(QuorlEngine::Camera* camera)
{
    // The menu camera's projection is fixed, so its factor is too; the camera must exist.
    if (!Vaxo::Ref<QuorlEngine::Camera> { camera })
        Vaxo::RaiseNullReferenceException();
    // The camera is only checked for presence; nothing is read from it.
    unitDistance = kMenuUnitDistance;
}

void RegisterScreenMetricsClass(const char* image)
{
    using M = ScreenMetrics;
    // Three fields belong to the instance and the others are static, shared by all readers. Init
    // is registered as the constructor, so aspectFactor is already 1 when Setup runs as "Start".
    Vaxo::Class<M, QuorlEngine::MonoBehaviour>(image, "Game", "ScreenMetrics")
        .Field<&M::layoutHeight>("layoutHeight", kVFieldAttrPrivate)
        .Field<&M::layoutWidth>("layoutWidth", kVFieldAttrPrivate)
        .Field<&M::aspectFactor>("aspectFactor", kVFieldAttrPrivate)
        VAXO_STATIC_FIELDS(M, memoryMB, scale, invScale, halfHeight, refWidth, refHeight, virtualWidth, virtualHeight)
        VAXO_STATIC_FIELDS(M, buttonBaseScale, unitDistance)
        .Constructor<&M::Init>()
        // The engine calls the start step by its message name.
        .Method<&M::Setup>("Start")
        VAXO_METHODS(M, MeasureScreen, SetupDefault, MeasureUnit, get_UnitDistance, set_UnitDistance);
}
}
