/*
 * Keeps a page's wanted x apart from where its sprite is drawn, and joins the two at once or by a
 * tween. Each mover stops the sprite's tweens, changes x, then places or slides the sprite. Init
 * comes first, as it fetches the layer they use, and the sprite must exist before a move.
 */
#include "Game/Flow/Menu/MenuPage.h"

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
constexpr int32_t kPagePositionTween = 0;
}

void MenuPage::Init(SpriteObject* owningPager)
{
    // -1 stands for no sprite until the page kind builds its own.
    sprite = -1;
    // Set before Root() is called, which reaches the scene root through it.
    pager = owningPager;
    SceneRoot* root = Root();
    layer = root->get_SpriteLayer();
    batch = root->get_MainBatch();
    font = root->get_Font();
}

SceneRoot* MenuPage::Root() { return static_cast<SceneRoot*>(pager->owner); }

float MenuPage::RowHeight() { return MenuLayout::At(5) + (GameTuning::wideScreen ? MenuLayout::At(4) : 0.0f); }

void MenuPage::Place() { layer->SetPosition(sprite, QuorlEngine::Vector3 {x, RowHeight(), 0.0f}); }

void MenuPage::SlideToX()
{
    // The tween starts where the sprite is drawn now, so a slide cut short goes on from there
    // without a jump.
    layer->AddTween(sprite, kPagePositionTween, kSlideEasing, layer->Record(sprite).position, QuorlEngine::Vector3 {x, RowHeight(), 0.0f}, kSlideDuration,
                    0.0f);
}

void MenuPage::MoveByBody(float dx)
{
    // A slide left running would write over the new position. The step counts from x, not from the
    // drawn place: a slide to 100 stopped at 50 and then moved by 10 ends at 110.
    layer->StopTweens(sprite);
    x += dx;
    Place();
}

void MenuPage::SlideByBody(float dx)
{
    layer->StopTweens(sprite);
    x += dx;
    SlideToX();
}

void MenuPage::MoveToBody(float to)
{
    layer->StopTweens(sprite);
    x = to;
    Place();
}

void MenuPage::SlideToBody(float to)
{
    layer->StopTweens(sprite);
    x = to;
    SlideToX();
}

void RegisterMenuPageClass(const char* image)
{
    using T = MenuPage;
    Vaxo::Class<T>(image, "Game", "MenuPage")
        VAXO_FIELDS(T, x, sprite, layer, batch, font, pager)
        VAXO_METHODS(T, Init, Root, RowHeight)
        .Virtual<&T::FreeBody>("Free")
        .Virtual<&T::BuildBody>("Build")
        .Virtual<&T::OnClickBody>("OnClick")
        .Virtual<&T::OnTouchBody>("OnTouch")
        .Virtual<&T::GetTouchSizeBody>("GetTouchSize")
        .Virtual<&T::GetXBody>("GetX")
        .Virtual<&T::GetTouchOffsetBody>("GetTouchOffset")
        .Virtual<&T::MoveByBody>("MoveBy")
        .Virtual<&T::SlideByBody>("SlideBy")
        .Virtual<&T::MoveToBody>("MoveTo")
        .Virtual<&T::SlideToBody>("SlideTo");
}
}
