/*
 * Fits the gallery's 960 x 640 layout to the screen. One function works out the area, its scale
 * and corner, from the screen's size; the camera and text components apply it to the field of view
 * and to a text's position. Both components save the scene's own value in Start, before their
 * first Update changes it, and work from that value again whenever the screen's size changes.
 */
#include "Tools/DemoBundle/GalleryLayout.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Transform.h"

namespace
{
constexpr float kLayoutWidth = 960.0f;
constexpr float kLayoutHeight = 640.0f;
// On a short screen the layout takes this share of the size the screen's height alone gives it.
constexpr float kShortScreenShare = 0.8f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

// The height alone decides whether the layout shrinks. From 640 up, one unit is one pixel and the
// area is the whole screen. A 1000 x 480 screen gives the scale 480 / 640 * 0.8 = 0.6, so the
// layout covers 576 x 384 pixels, centred with its corner at (212, 48).
Demo::GalleryLayoutArea Demo::GalleryLayoutAreaFor(float screenWidth, float screenHeight)
{
    if (screenHeight >= kLayoutHeight)
        return GalleryLayoutArea {0.0f, 0.0f, 1.0f, screenWidth, screenHeight};
    const float scale = screenHeight / kLayoutHeight * kShortScreenShare;
    return GalleryLayoutArea {(screenWidth - kLayoutWidth * scale) / 2.0f, (screenHeight - kLayoutHeight * scale) / 2.0f, scale, kLayoutWidth,
                              kLayoutHeight};
}

Demo::GalleryLayoutArea Demo::CurrentGalleryLayoutArea()
{
    return GalleryLayoutAreaFor(static_cast<float>(QuorlEngine::Screen::get_width()), static_cast<float>(QuorlEngine::Screen::get_height()));
}

bool Demo::UsesShortScreenFontSize(int32_t shortScreenFontSize)
{
    // A size of 0 means that the scene asks for no special font, so the layout is not even looked
    // at.
    return shortScreenFontSize > 0 && CurrentGalleryLayoutArea().Shrunk();
}

void Demo::GalleryLayoutCamera::Start()
{
    // Read before Update overwrites the camera's value.
    layoutFieldOfView = GetComponent<QuorlEngine::Camera>()->get_fieldOfView();
    Update();
}

void Demo::GalleryLayoutCamera::Update()
{
    const int32_t height = QuorlEngine::Screen::get_height();
    // The width is left out because the result depends on the height only.
    if (height == fittedHeight)
        return;
    fittedHeight = height;
    // The layout's rows fill `shown` of the screen's: the view's half-height grows by its inverse.
    const GalleryLayoutArea area = CurrentGalleryLayoutArea();
    // Comes to 1 on a tall screen and 0.8 on a shrunk one.
    const float shown = area.height * area.scale / static_cast<float>(height);
    // The visible height grows with the tangent of half the angle, not with the angle, so the
    // tangent is divided: 60 degrees at 0.8 become about 71.6. Starting from the saved angle keeps
    // repeated resizes from adding up.
    const float halfTangent = std::tan(layoutFieldOfView * 0.5f * kDegreesToRadians) / shown;
    GetComponent<QuorlEngine::Camera>()->set_fieldOfView(2.0f * std::atan(halfTangent) / kDegreesToRadians);
}

void Demo::RegisterGalleryLayoutCamera(const char* image)
{
    Vaxo::Class<GalleryLayoutCamera, QuorlEngine::MonoBehaviour>(image, "Demo", "GalleryLayoutCamera")
        .Field<&GalleryLayoutCamera::layoutFieldOfView>("layoutFieldOfView", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryLayoutCamera::fittedHeight>("fittedHeight", kVFieldAttrPrivate)
        .NonSerialized();
}

void Demo::GalleryLayoutText::Start()
{
    const QuorlEngine::Vector3 position = get_transform()->get_position();
    // Saved before Update moves the text; later placements start from these shares.
    layoutX = position.x;
    layoutY = position.y;
    Update();
}

void Demo::GalleryLayoutText::Update()
{
    const int32_t width = QuorlEngine::Screen::get_width();
    const int32_t height = QuorlEngine::Screen::get_height();
    // Unlike the camera, the text depends on the width too, as the shrunk layout is centred across
    // the screen.
    if (width == placedWidth && height == placedHeight)
        return;
    placedWidth = width;
    placedHeight = height;
    const GalleryLayoutArea area = CurrentGalleryLayoutArea();
    const float screenWidth = static_cast<float>(width);
    const float screenHeight = static_cast<float>(height);
    QuorlEngine::Transform* transform = get_transform();
    QuorlEngine::Vector3 position = transform->get_position();
    position.x = area.ScreenX(layoutX * area.width) / screenWidth;
    // `layoutY` counts from the bottom, so it is turned into a distance from the layout's top: 0.9
    // of 640 is 64 units down. Dividing by the screen's height makes the result a share again.
    position.y = area.ScreenYFromBottom((1.0f - layoutY) * area.height, screenHeight) / screenHeight;
    transform->set_position(position);
}

void Demo::RegisterGalleryLayoutText(const char* image)
{
    Vaxo::Class<GalleryLayoutText, QuorlEngine::MonoBehaviour>(image, "Demo", "GalleryLayoutText")
        .Field<&GalleryLayoutText::layoutX>("layoutX", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryLayoutText::layoutY>("layoutY", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryLayoutText::placedWidth>("placedWidth", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryLayoutText::placedHeight>("placedHeight", kVFieldAttrPrivate)
        .NonSerialized();
}
