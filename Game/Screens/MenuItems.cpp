/*
 * Builds the two tappable menu items and sends their taps on to the scene root. Both share
 * BuildItem for their sprite and picture, and each takes its size from the same frame it draws, so
 * the touch area follows the picture. Init calls the inherited Build, and a completed tap calls
 * the inherited OnClick; the registration at the end ties these names to the Body methods here.
 */
#include "Game/Screens/MenuItems.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

constexpr int32_t kItemSpriteKind = 9;
constexpr int32_t kCompletedTap = 1;
constexpr int32_t kItemDrawOrder = 1;
constexpr int32_t kCheerCount = 3;
// The menu layout's floats: the items' button place, and each item's quad offset.
constexpr int32_t kButtonPlace = 98;
// A vector takes three floats in a row, so the button place covers 98 to 100 and the notice offset
// starts at 101.
constexpr int32_t kNoticeOffset = 101;
constexpr int32_t kDialogOffsetX = 96;
constexpr int32_t kDialogOffsetY = 97;

// The dialog item has just two floats of its own, 96 and 97. Reading them as a vector would pull
// in float 98, which belongs to the button place, so the depth is given as zero.
Vector3 DialogOffset() { return Vector3 {MenuLayout::At(kDialogOffsetX), MenuLayout::At(kDialogOffsetY), 0.0f}; }

Vector2 ScaledSize(int32_t frame) { return Vector2 {ColorTable::ScaledWidth(frame), ColorTable::ScaledHeight(frame)}; }

// The item's sprite at the button place with its picture at the offset; the quad's own children
// keep their order.
QuadId BuildItem(MenuPage* item, int32_t frame, Vector3 offset)
{
    // The new sprite is stored on the item before the quad is added, as the quad hangs on it. The
    // layer and batch must be set by then.
    item->sprite = item->layer->AllocSprite(kItemSpriteKind);
    item->layer->SetPosition(item->sprite, MenuLayout::Vector(kButtonPlace));
    const QuadId quad = item->layer->AddColoredQuad(item->sprite, item->batch, ColorTable::Get(frame), offset);
    item->batch->SetDrawOrder(quad, kItemDrawOrder, false);
    return quad;
}
}

NoticeMenuItem* NoticeMenuItem::New(SpriteObject* pager)
{
    auto* item = Vaxo::New<NoticeMenuItem>();
    item->Init(pager);
    return item;
}

void NoticeMenuItem::Init(SpriteObject* owningPager)
{
    // The base Init comes first because Build leads to BuildItem, which uses the page's layer and
    // batch.
    MenuPage::Init(owningPager);
    Build();
}

void NoticeMenuItem::BuildBody() { batch->SetScale(BuildItem(this, kFrame, MenuLayout::Vector(kNoticeOffset)), 1.0f); }

Vector2 NoticeMenuItem::GetSize() { return ScaledSize(kFrame); }

Vector2 NoticeMenuItem::GetPosition()
{
    // This reads the same offset BuildBody gives the quad, so moving the notice in the layout
    // moves both together. The depth is dropped.
    const Vector3 offset = MenuLayout::Vector(kNoticeOffset);
    return Vector2 {offset.x, offset.y};
}

void NoticeMenuItem::OnTouchBody(int32_t touchKind, bool beganInside)
{
    // Both conditions are needed: a finger that lands elsewhere and is lifted over the item does
    // not open the page.
    if (touchKind == kCompletedTap && beganInside)
        OnClick();
}

void NoticeMenuItem::OnClickBody()
{
    // The count is passed as the upper bound of the random index, so it has to be kept in step
    // with the length of cheerClips.
    GameAudio::PlayClip(Vaxo::ArrayAt<QuorlEngine::AudioClip*>(Vaxo::Static<&GameState::cheerClips>(), QuorlEngine::Random::RangeInt(0, kCheerCount)), 1.0f);
    Root()->EnterFirstRunScreen();
}

DialogMenuItem* DialogMenuItem::New(SpriteObject* pager)
{
    auto* item = Vaxo::New<DialogMenuItem>();
    item->Init(pager);
    return item;
}

void DialogMenuItem::Init(SpriteObject* owningPager)
{
    MenuPage::Init(owningPager);
    Build();
}

void DialogMenuItem::BuildBody() { BuildItem(this, kFrame, DialogOffset()); }

Vector2 DialogMenuItem::GetSize() { return ScaledSize(kFrame); }

// No text is passed, so the dialog screen chooses its line from the mode alone.
void DialogMenuItem::Activate() { Root()->EnterScreen5(kDialogMode, nullptr); }

void DialogMenuItem::OnTouchBody(int32_t touchKind, bool beganInside)
{
    if (touchKind == kCompletedTap && beganInside)
        OnClick();
}

void RegisterMenuItemClasses(const char* image)
{
    using N = NoticeMenuItem;
    // The Body methods are registered as overrides under the base names. Without these entries a
    // call to Build, OnTouch or OnClick would not be tied to this class's versions.
    Vaxo::Class<N, MenuPage>(image, "Game", "NoticeMenuItem")
        .Method<&N::Init>("Init")
        .Override<&N::BuildBody>("Build")
        VAXO_METHODS(N, GetSize, GetPosition)
        .Override<&N::GetTouchSizeBody>("GetTouchSize")
        .Override<&N::OnTouchBody>("OnTouch")
        .Override<&N::OnClickBody>("OnClick");
    using D = DialogMenuItem;
    Vaxo::Class<D, MenuPage>(image, "Game", "DialogMenuItem")
        .Method<&D::Init>("Init")
        .Override<&D::BuildBody>("Build")
        .Method<&D::GetSize>("GetSize")
        .Override<&D::GetTouchSizeBody>("GetTouchSize")
        .Method<&D::Activate>("Activate")
        .Override<&D::OnTouchBody>("OnTouch")
        .Override<&D::OnClickBody>("OnClick");
}
}
