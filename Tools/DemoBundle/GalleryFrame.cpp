/*
 * Turns the gallery's pages and fits the scene's caption to the screen. Start notes the height the
 * scene gave the caption, fits it and logs the scene. Each Update fits it again if the screen's
 * size has changed, then turns a key press or a new touch into a step and loads the scene that
 * many places on, wrapping at both ends. Once a load is asked for, `leaving` holds back further
 * steps.
 */
#include "Tools/DemoBundle/GalleryFrame.h"
#include "Tools/DemoBundle/GalleryLayout.h"
#include "Tools/DemoBundle/GalleryTextBreaking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Transform.h"

using namespace Vaxo::Literals;

namespace
{
using QuorlEngine::SceneManagement::SceneManager;

// Where the arrows stand: the share of the screen's width at either edge, and of its height about
// its middle, that a tap turns the page in.
constexpr float kArrowWidth = 0.08f;
constexpr float kArrowHeight = 0.3f;
// Only a touch's first phase counts, so a finger resting on an arrow turns one page, not one a
// frame.
constexpr int32_t kTouchBegan = 0;
// The caption keeps 2 % of the width from the right edge, as the usual caption starts 2 % from the
// left one.
constexpr float kCaptionMarginShare = 0.02f;

// -1 for a tap on the left arrow, +1 on the right one, 0 elsewhere.
int32_t ArrowUnder(QuorlEngine::Vector2 position)
{
    // On a 960 x 640 screen the arrows react for y from 224 to 416, the left one up to x 76.8 and
    // the right one from x 883.2.
    const float width = static_cast<float>(QuorlEngine::Screen::get_width());
    const float height = static_cast<float>(QuorlEngine::Screen::get_height());
    if (std::fabs(position.y - height / 2.0f) > height * kArrowHeight / 2.0f)
        return 0;
    if (position.x >= width * (1.0f - kArrowWidth))
        return 1;
    return position.x <= width * kArrowWidth ? -1 : 0;
}

// +1 for the next scene, -1 for the one before, 0 for none.
int32_t RequestedStep()
{
    using QuorlEngine::Input;
    // Keys go before touches and Right before Left; among touches, the first in index order that
    // begins on an arrow decides.
    if (Input::GetKeyDown(QuorlEngine::KeyCode::RightArrow))
        return 1;
    if (Input::GetKeyDown(QuorlEngine::KeyCode::LeftArrow))
        return -1;
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const QuorlEngine::Touch touch = Input::GetTouch(i);
        if (touch.get_phase() == kTouchBegan && ArrowUnder(touch.get_position()) != 0)
            return ArrowUnder(touch.get_position());
    }
    return 0;
}
}

void Demo::GalleryFrame::Start()
{
    // Must be read before FitCaption, which moves the caption: PlaceCaption works from the scene's
    // own height, not from an earlier result.
    if (QuorlEngine::Object::op_Implicit(captionText))
        captionBottomShare = captionText->get_transform()->get_position().y;
    FitCaption();
    QuorlEngine::Debug::Log(Vaxo::Format(u"Gallery: scene {0} of {1}"_vs, SceneManager::GetActiveScene().get_buildIndex() + 1,
                                         SceneManager::get_sceneCountInBuildSettings()));
}

void Demo::GalleryFrame::FitCaption()
{
    const int32_t width = QuorlEngine::Screen::get_width();
    const int32_t height = QuorlEngine::Screen::get_height();
    // With no caption or text object the stored size stays as it was, so the fitting is still done
    // once both are there.
    if ((width == wrappedWidth && height == placedHeight) || caption == nullptr || !QuorlEngine::Object::op_Implicit(captionText))
        return;
    wrappedWidth = width;
    placedHeight = height;
    // Needs `placedHeight` set just above, as it divides by it.
    PlaceCaption();
    const bool shortScreen = UsesShortScreenFontSize(shortScreenFontSize);
    const float fontSize = shortScreen ? static_cast<float>(shortScreenFontSize) : kGalleryFontSize;
    // A scene without a short-screen size never has its font touched. With one, 0 puts the font's
    // own size back when the screen is tall again.
    if (shortScreenFontSize > 0)
        captionText->set_fontSize(shortScreen ? shortScreenFontSize : 0);
    // The caption's position is a share of the screen from its left edge: its lines fit what is
    // right of it.
    const float left = captionText->get_transform()->get_position().x;
    // The short-screen share wins over `captionWidth`, and with neither the lines take what is
    // right of the caption. A caption at 0.02 then gets 1 - 0.02 - 0.02 = 0.96 of the width, 921.6
    // pixels of 960.
    const float widthShare = shortScreen && shortScreenCaptionWidth > 0.0f ? shortScreenCaptionWidth : captionWidth;
    const float share = widthShare > 0.0f ? widthShare : 1.0f - left - kCaptionMarginShare;
    const float usable = static_cast<float>(width) * share;
    // The lines are broken from `caption`, not from the text on show, so breaks made for an
    // earlier size do not pile up.
    captionText->set_text(Vaxo::NewStringUtf8(BreakLines(Vaxo::StringToUtf8(caption), GalleryCharactersIn(usable, fontSize)).c_str()));
}

void Demo::GalleryFrame::PlaceCaption()
{
    QuorlEngine::Transform* transform = captionText->get_transform();
    QuorlEngine::Vector3 position = transform->get_position();
    // The floor is in pixels and the position is a share, hence the division. With a floor of 100
    // and a share of 0.11, a height of 640 gives 0.156 and the floor wins; a height of 1280 gives
    // 0.078 and the share stays.
    position.y = std::max(captionBottomShare, captionFloor / static_cast<float>(placedHeight));
    transform->set_position(position);
}

void Demo::GalleryFrame::Update()
{
    FitCaption();
    const int32_t step = RequestedStep();
    const int32_t count = SceneManager::get_sceneCountInBuildSettings();
    // The test for a count of 0 also protects the remainder below from a division by zero.
    if (step == 0 || leaving || count == 0)
        return;
    const int32_t current = SceneManager::GetActiveScene().get_buildIndex();
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 12 scenes, a step back from 0 gives -1, then 11; a step on from
    // 11 gives 0.
    const int32_t next = ((current + step) % count + count) % count;
    QuorlEngine::Debug::Log(Vaxo::Format(u"Gallery: to scene {0} of {1}"_vs, next + 1, count));
    leaving = true;
    SceneManager::LoadScene(next);
}

void Demo::RegisterGalleryFrame(const char* image)
{
    // The first six fields are the scene's settings. The other four are run-time state and are
    // kept out of serialization.
    Vaxo::Class<GalleryFrame, QuorlEngine::MonoBehaviour>(image, "Demo", "GalleryFrame")
        .Field<&GalleryFrame::caption>("caption")
        .Field<&GalleryFrame::captionText>("captionText")
        .Field<&GalleryFrame::captionWidth>("captionWidth")
        .Field<&GalleryFrame::captionFloor>("captionFloor")
        .Field<&GalleryFrame::shortScreenFontSize>("shortScreenFontSize")
        .Field<&GalleryFrame::shortScreenCaptionWidth>("shortScreenCaptionWidth")
        .Field<&GalleryFrame::captionBottomShare>("captionBottomShare", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryFrame::wrappedWidth>("wrappedWidth", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryFrame::placedHeight>("placedHeight", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&GalleryFrame::leaving>("leaving", kVFieldAttrPrivate)
        .NonSerialized();
}
