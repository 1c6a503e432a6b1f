/*
 * Turns the frame's first touch into sideways movement of a row of pages and decides on release
 * where the row comes to rest. A sprite update runs at most one of settle, press, drag and
 * release, then halves the drift, the row's speed that a drag builds up, a release judges and the
 * spring works on. Changing the current page moves nothing by itself: the spring pulls the row
 * there in later frames without a touch. Init comes before Build and SetPage, and page 0 must be
 * set before the first update, because the row's place is read from it.
 */
#include "Game/Flow/Menu/MenuPager.h"

#include <cmath>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;

constexpr int32_t kPagerSpriteKind = 9;
constexpr int32_t kPagerTouchCapacity = 10;
constexpr int32_t kPagerFirstPageX = 6;
constexpr float kPagerClipVolume = 0.2f;
constexpr float kPagerSpring = 0.1f;
constexpr float kPagerDriftDecay = 0.5f;
constexpr float kPagerPressShrink = 0.95f;
constexpr float kPagerSwipeCentreY = 0.4f;
constexpr float kPagerSwipeHeight = 0.75f;
constexpr int32_t kPagerReferenceWidth = 1024;

enum PagerTouchPhase : int32_t
{
    kPagerBegan,
    kPagerMoved,
    kPagerStationary,
    kPagerEnded,
    kPagerCancelled,
};

// The kinds a page's OnTouch receives. Pages compare the plain numbers, as ModeTile does with 1
// for a tap, so the values must not shift.
enum PagerPageTouch : int32_t
{
    kPagerPress,
    kPagerTap,
    kPagerEnter = 3,
    kPagerLeave = 4,
};

int32_t PagerScreenWidth() { return QuorlEngine::Screen::get_width(); }
Vector2 PagerScreenCentre() { return {PagerScreenWidth() * 0.5f, QuorlEngine::Screen::get_height() * 0.5f}; }

// A page's size on a screen of another width than the reference: larger above it, smaller below.
float PagerScreenFactor()
{
    if (PagerScreenWidth() > kPagerReferenceWidth)
        return ScreenMetrics::scale;
    return PagerScreenWidth() < kPagerReferenceWidth ? ScreenMetrics::invScale : 1.0f;
}

Vector2 PagerScaled(Vector2 size, float factor) { return {size.x * factor, size.y * factor}; }
}

MenuPager* MenuPager::New(SceneRoot* owningRoot, int32_t count)
{
    auto* pager = Vaxo::New<MenuPager>();
    pager->Init(owningRoot, count);
    return pager;
}

void MenuPager::Init(SceneRoot* owningRoot, int32_t count)
{
    // The tap slop is a distance the row has moved; the two flick limits are compared with the
    // drift, a distance per frame.
    tapSlop = 6.0f;
    flickThreshold = 12.0f;
    farFlickThreshold = 130.0f;
    pageWidth = 500.0f;
    slideDuration = MenuPage::kSlideDuration;
    slideEasing = MenuPage::kSlideEasing;
    tapCandidate = true;
    SpriteObject::Init(owningRoot);
    root = owningRoot;
    pageCount = count;
    pages = Vaxo::NewArrayOf<MenuPage*>(count);
    activeTouches = Vaxo::NewList<int32_t>();
    activeTouches->set_Capacity(kPagerTouchCapacity);
}

void MenuPager::SetPage(int32_t index, MenuPage* page)
{
    Vaxo::ArrayAt<MenuPage*>(pages, index) = page;
    // MoveBy adds to the page's x, so a page is set only once. With the width of 500, page 2 lands
    // 1000 to the right of page 0.
    page->MoveBy(static_cast<float>(index) * pageWidth + MenuLayout::At(kPagerFirstPageX));
}

void MenuPager::Build()
{
    layer = root->get_SpriteLayer();
    spriteId = layer->AllocSprite(kPagerSpriteKind);
    layer->SetBehaviour(spriteId, this);
    SetCurrent(SceneRoot::shownPage);
}

void MenuPager::SetCurrent(int32_t page)
{
    // With 5 pages, 7 becomes 4 and -1 becomes 0, so a strong flick near an end of the row stops
    // on the last page there.
    current = page < 0 ? 0 : (page > pageCount - 1 ? pageCount - 1 : page);
    Remember();
}

// With the bus trace on, each page the row goes to shows in the log.
void MenuPager::Remember()
{
    SceneRoot::shownPage = current;
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(std::string(MenuPagerPageLogText) + std::to_string(current));
}

void MenuPager::GoToPage(int32_t page)
{
    SetCurrent(page);
    GameAudio::PlayClip(QuorlEngine::Resources::Load<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(Content::Flow::kPagerClip)), kPagerClipVolume);
}

void MenuPager::SnapToNearest()
{
    current = NearestPage(FirstPageX());
    Remember();
}

// An exact half goes to the even neighbour, as the engine's rounding does.
int32_t MenuPager::NearestPage(float x)
{
    // The row moves left as the page number grows, hence the minus: x = -620 gives 1.24 and page
    // 1, x = -750 gives 1.5 and page 2.
    const int32_t nearest = QuorlEngine::Mathf::RoundToInt(-x / pageWidth);
    return nearest < 0 ? 0 : (nearest > pageCount - 1 ? pageCount - 1 : nearest);
}

void MenuPager::MoveAllBy(float dx)
{
    for (int32_t i = 0; i < pageCount; ++i)
        if (MenuPage* page = Vaxo::ArrayAt<MenuPage*>(pages, i))
            page->MoveBy(dx);
}

float MenuPager::FirstPageX() { return Vaxo::ArrayAt<MenuPage*>(pages, 0)->GetX(); }

// Where page 0 has to stand for the given page to be the one shown: -1000 for page 2 at the width
// of 500.
float MenuPager::PageTargetX(int32_t index) { return -(static_cast<float>(index) * pageWidth); }

QuorlEngine::Rect MenuPager::CurrentTouchRect()
{
    MenuPage* page = Current();
    if (page == nullptr)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const Vector2 size = PagerScaled(page->GetTouchSize(), PagerScreenFactor());
    return {-size.x / 2.0f, size.y / 2.0f, size.x, size.y};
}

MenuPage* MenuPager::Current() { return Vaxo::ArrayAt<MenuPage*>(pages, current); }

void MenuPager::Free()
{
    for (int32_t i = 0; i < pageCount; ++i)
    {
        // A reference to the slot, so the null below clears the array itself and MoveAllBy skips
        // the freed page.
        MenuPage*& page = Vaxo::ArrayAt<MenuPage*>(pages, i);
        if (page != nullptr)
            page->Free();
        page = nullptr;
    }
    layer->FreeSprite(spriteId);
}

// Only the first touch of the frame counts.
void MenuPager::OnSpriteUpdateBody()
{
    if (Vaxo::Static<&TouchInput::touchCount>() == 0)
        Settle();
    else
        switch (TouchInput::At(0).phase)
        {
            case kPagerBegan: Press(0); break;
            case kPagerMoved: Drag(0); break;
            case kPagerEnded:
            case kPagerCancelled: Release(0); break;
            case kPagerStationary:
            default: break;
        }
    // Runs in every phase, so a finger held still loses its speed: a drift of 40 falls to 5 in
    // three frames and no longer counts as a flick.
    drift *= kPagerDriftDecay;
}

void MenuPager::Settle()
{
    // From rest and 500 off the target, the first frame moves the row 50 and keeps 25; the next
    // adds 45 and moves it 70.
    drift += (PageTargetX(current) - FirstPageX()) * kPagerSpring;
    MoveAllBy(drift);
}

void MenuPager::Press(int32_t touchIndex)
{
    const TouchRecord& touch = TouchInput::At(touchIndex);
    // The finger takes hold of the row: the spring's speed goes, and the move by 0 ends running
    // page slides and puts the sprites on their x, so pressX is read from a row at rest.
    drift = 0.0f;
    MoveAllBy(0.0f);
    activeTouches->Add(touch.fingerId);
    pressX = FirstPageX();
    tapCandidate = true;
    MenuPage* page = Current();
    // The press box is the page's size a little shrunk, times the screen scale on any screen off
    // the reference width (narrower ones included, unlike the drag box).
    Vector2 size = PagerScaled(page->GetTouchSize(), kPagerPressShrink);
    if (PagerScreenWidth() != kPagerReferenceWidth)
        size = PagerScaled(size, ScreenMetrics::scale);
    const Vector2 offset = page->GetTouchOffset();
    const Vector2 centre = PagerScreenCentre();
    pressedOnPage = TouchInput::IsTouchInCenteredRect(touchIndex, centre.x + offset.x, centre.y + offset.y, size.x, size.y);
    insidePage = pressedOnPage;
    if (pressedOnPage)
        page->OnTouch(kPagerPress, true);
    const float height = static_cast<float>(QuorlEngine::Screen::get_height());
    // The band spans the full width, from 0.025 to 0.775 of the height (0.4 less and plus 0.375).
    // It is tested at the press only, so a drag may leave it and still move the row.
    inSwipeArea = TouchInput::IsTouchInCenteredRect(touchIndex, centre.x, height * kPagerSwipeCentreY, static_cast<float>(PagerScreenWidth()),
                                                    height * kPagerSwipeHeight);
}

void MenuPager::Drag(int32_t touchIndex)
{
    if (!inSwipeArea)
        return;
    float step = TouchInput::At(touchIndex).delta.x * ScreenMetrics::unitDistance;
    if (PagerScreenWidth() > kPagerReferenceWidth)
        step /= ScreenMetrics::scale;
    MoveAllBy(step);
    // Once the row has moved more than the slop, the touch stays no tap until its release, even
    // when dragged back.
    if (std::fabs(FirstPageX() - pressX) > tapSlop)
        tapCandidate = false;
    // Together with the halving, a steady 20 units a frame brings the drift close to 40 here and
    // to 20 at the frame's end, which is the value Release finds.
    drift += step;
    if (!pressedOnPage)
        return;
    MenuPage* page = Current();
    const Vector2 size = PagerScaled(page->GetTouchSize(), PagerScreenFactor());
    const Vector2 centre = PagerScreenCentre();
    const bool inside = TouchInput::IsTouchInCenteredRect(touchIndex, centre.x, centre.y, size.x, size.y);
    // insidePage holds the last answer, so the page hears of each crossing once and not on every
    // frame.
    if (insidePage && !inside)
    {
        insidePage = false;
        page->OnTouch(kPagerLeave, true);
    }
    else if (!insidePage && inside)
    {
        insidePage = true;
        page->OnTouch(kPagerEnter, true);
    }
}

void MenuPager::Release(int32_t touchIndex)
{
    // A tap wins over a flick. Otherwise a move to the right (positive drift) goes back: from page
    // 3, a drift of 20 leads to page 2 and 150 to page 1. The drift is not cleared, so the row
    // carries its speed into the spring.
    if (pressedOnPage && inSwipeArea && tapCandidate)
        Current()->OnTouch(kPagerTap, true);
    else if (drift > flickThreshold)
        GoToPage(current - (drift > farFlickThreshold ? 2 : 1));
    else if (drift < -flickThreshold)
        GoToPage(current + (drift < -farFlickThreshold ? 2 : 1));
    else
        SnapToNearest();
    activeTouches->Remove(TouchInput::At(touchIndex).fingerId);
    tapCandidate = true;
    pressedOnPage = false;
}

void RegisterMenuPagerClass(const char* image)
{
    using T = MenuPager;
    Vaxo::Class<T, SpriteObject>(image, "Game", "MenuPager")
        VAXO_FIELDS(T, root, tapSlop, flickThreshold, farFlickThreshold, pageWidth, slideDuration, slideEasing)
        VAXO_FIELDS(T, pageCount, current, pages, activeTouches, tapCandidate, pressedOnPage, inSwipeArea, insidePage)
        VAXO_FIELDS(T, pressX, drift)
        VAXO_METHODS(T, Init, SetPage, Build, SetCurrent, GoToPage, Remember, SnapToNearest, NearestPage, MoveAllBy)
        VAXO_METHODS(T, FirstPageX, PageTargetX, CurrentTouchRect, CurrentPage, Free)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate");
}
}
