// The panel's pieces and pages: how it is built, how each page change slides the old page away
// and lays out or animates in the new one, the caption, and the highlight chains of channel 11.
#include <string>

#include "Game/Core/IPanelButton.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/Message.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// Where the pieces wait behind the corner, and where they stand once slid in.
constexpr Vector3 kBehindCorner = {-200.0f, 200.0f, 0.0f};
constexpr Vector3 kBehindCornerLow = {-200.0f, -200.0f, 0.0f};
constexpr Vector3 kSectorOut = {110.0f, -110.0f, 0.0f};
constexpr Vector3 kSectorUp = {110.0f, 110.0f, 0.0f};
// Page 1 slides the tab between kBehindCorner and kTabOut. kTabBuilt is the place MakeTab gives it
// and ResetLayout brings it back to.
constexpr Vector3 kTabOut = {80.0f, -80.0f, 0.0f};
constexpr Vector3 kTabBuilt = {-80.0f, 80.0f, 0.0f};
constexpr Vector3 kButtonOnSector = {-38.0f, -38.0f, 0.0f};
constexpr Vector3 kButtonOnLowSector = {-38.0f, 38.0f, 0.0f};
constexpr Vector3 kMarkOnSector = {50.0f, 50.0f, 0.0f};
constexpr Vector3 kMarkOnLowSector = {50.0f, -50.0f, 0.0f};
constexpr Vector3 kCaptionAt = {120.0f, 120.0f, 0.0f};
constexpr Vector3 kSubCaptionAt = {63.0f, 63.0f, 0.0f};
constexpr Vector3 kCaptionLow = {120.0f, -120.0f, 0.0f};
constexpr Vector3 kSubCaptionLow = {63.0f, -63.0f, 0.0f};
constexpr Vector3 kTurned90 = {0.0f, 0.0f, 90.0f};
constexpr Vector3 kUnturned = {0.0f, 0.0f, 0.0f};
constexpr Vector3 kOne = {1.0f, 1.0f, 1.0f};
constexpr float kCaptionAngle = -45.0f;
constexpr float kSubCaptionAngle = -55.0f;
constexpr float kLowTextAngle = -135.0f;
constexpr float kBuiltTextScale = 0.6f;
constexpr float kCaptionScale = 0.75f;
constexpr int32_t kAlignH = 4;
constexpr int32_t kAlignV = 3;
constexpr float kDimmedAlpha = 0.25f;

constexpr int32_t kPositionTween = static_cast<int32_t>(QuadTweenProperty::Position);
constexpr int32_t kPopTween = static_cast<int32_t>(QuadTweenProperty::OrbitScaleAndScale);
constexpr int32_t kSpriteTurnTween = static_cast<int32_t>(SpriteTweenKind::Rotation);

// The event texts' case numbers, in the order of the panel's event dictionary.
enum PanelEvent : int32_t
{
    // These numbers index kFollowUps and the table in EventText, so a new event needs its row at
    // the same place in all three. HandleEvent gets the same numbers back from TextCase.
    kSectorBlinkA,
    kSectorBlinkB,
    kSectorNormal,
    kSectorFlash,
    kSectorSettle,
    kSectorPulse,
    kButtonBlinkA,
    kButtonBlinkB,
    kPanelWait,
    kPanelIdle,
};

// The follow-up of each event: the event it posts and after how many seconds (none: -1).
struct FollowUpRow
{
    int32_t next;
    float delay;
};

// One row for each PanelEvent, in enum order. Two pairs loop without end: kSectorBlinkA and
// kSectorBlinkB post each other every 0.5 s, and so do kButtonBlinkA and kButtonBlinkB. A pulse
// runs kSectorPulse, then kSectorSettle after 0.5 s, then kButtonBlinkB after another 0.5 s, and
// so enters the button loop. A loop ends when Signal cancels its pending message or when
// HandleEvent drops the event because eventsLocked is set.
constexpr FollowUpRow kFollowUps[] = {
    {kSectorBlinkB, 0.5f}, {kSectorBlinkA, 0.5f}, {-1, 0.0f},           {kSectorNormal, 0.3f}, {kButtonBlinkB, 0.5f},
    {kSectorSettle, 0.5f}, {kButtonBlinkB, 0.5f}, {kButtonBlinkA, 0.5f}, {kPanelIdle, 1.5f},    {-1, 0.0f},
};

VString* EventText(int32_t eventCase)
{
    // Holds functions rather than strings, so a text is fetched when its event is posted. There is
    // no range check: eventCase must be 0 to 9, which holds for FollowUp because it leaves out the
    // rows with -1.
    static VString* (*const texts[])() = {
        GameText<SectorBlinkAText>, GameText<SectorBlinkBText>, GameText<SectorNormalText>, GameText<SectorFlashText>,
        GameText<SectorSettleText>, GameText<SectorPulseText>,  GameText<ButtonBlinkAText>, GameText<ButtonBlinkBText>,
        GameText<PanelWaitText>,    GameText<PanelIdleText>,
    };
    return texts[eventCase]();
}

QuadFrame Frame(int32_t index) { return FrameTable::GetFrame(index); }
}

// Callers must be ready for null when the object is not a PlayerPanel, as SetPanelLock in
// RoamingActor is.
PlayerPanel* PlayerPanel::Of(VObject* object) { return static_cast<PlayerPanel*>(Vaxo::IsInstance(object, VClassOf<PlayerPanel>::Get())); }

PlayerPanel* PlayerPanel::CastFrom(VObject* object) { return QuorlEngine::CheckedCast<PlayerPanel>(object); }

PlayerPanel* PlayerPanel::New(VObject* owner, ICharacter* character, SpriteLayer* layer, int32_t characterSprite, QuadBatch* quads,
                              BitmapFont* textFont, int32_t playerSlot, float r, float g, float b, float a)
{
    auto* panel = Vaxo::New<PlayerPanel>();
    panel->Init(owner, character, layer, characterSprite, quads, textFont, playerSlot, r, g, b, a);
    return panel;
}

// Stores the layer, batch, font and slot before calling Build, which reads all four: the first
// three to make the pieces, the slot to pick the corner.
void PlayerPanel::Init(VObject* creator, ICharacter* character, SpriteLayer* onLayer, int32_t, QuadBatch* quads, BitmapFont* textFont,
                       int32_t playerSlot, float r, float g, float b, float a)
{
    touchEnabled = true;
    active = 1;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    batch = quads;
    font = textFont;
    slot = playerSlot;
    autoPlayer = PanelComputerPlayer::New(creator, character, Vaxo::AsInterface<IPanelButton>(this));
    lastTapTime = 0.0f;
    Build(r, g, b, a);
}

// The order is fixed: the sprite first, because SpriteQuad adds its quads to spriteId; then
// parents before their children; then draw orders and colour, once all the quads of the panel's
// own batch exist. The layer, batch and font must be set by now.
void PlayerPanel::Build(float r, float g, float b, float a)
{
    Vaxo::CheckNotNull(layer);
    Vaxo::CheckNotNull(batch);
    Vaxo::CheckNotNull(font);
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, false, kTouchRadius);
    MakeSectors();
    MakeTab();
    MakeSectorAButton();
    MakeSectorBButton();
    MakeSectorCButton();
    SetDrawOrders();
    // The sprite's quads take the slot's colour, and so do the children that follow their
    // parent's colour; the icons and marks keep their own.
    layer->SetColor(spriteId, false, r, g, b, a);
    // The texts join the sprite after SetColor has run and are set to white in MakeTexts, so they
    // do not take the slot's colour.
    MakeTexts();
    for (int32_t quad : {sectorA, sectorAAlt, sectorC, sectorCAlt})
        Offset(quad, kBehindCorner);
    Offset(sectorCButton, kButtonOnLowSector);
    layer->SetBaseScale(spriteId, ScreenMetrics::buttonBaseScale);
    // At scale 0 the whole panel is invisible. SlideOut sets the scale to 1 when a sliding SetPage
    // leaves page 0; a SetPage without the slide leaves the scale alone.
    layer->SetScale(spriteId, 0.0f);
    PlaceInCorner();
    // Listening starts last, when every quad that an event shows or hides has been made.
    MessageDispatcher::AddListener(this, kEventChannel);
}

int32_t PlayerPanel::SpriteQuad(int32_t frame, Vector3 offset) { return layer->AddColoredQuad(spriteId, batch, Frame(frame), offset); }

// Makes a quad and hangs it under parent, which must already exist. followsColour is true for the
// faces of buttons and false for icons and marks.
int32_t PlayerPanel::ChildQuad(int32_t parent, int32_t frame, Vector3 at, bool followsColour)
{
    const int32_t quad = batch->AddQuadFromTemplate(Frame(frame), at);
    batch->AttachChild(parent, quad, true, true, followsColour, true);
    return quad;
}

// Each sector is a pair of quads at one place, a plain frame and an Alt frame, and the Alt one
// starts hidden. sectorB and sectorC use the same frames, 2 and 3; what sets sectorB apart is its
// quarter turn, which ResetLayout and ShowTurnedPage set again later.
void PlayerPanel::MakeSectors()
{
    sectorA = SpriteQuad(0, kSectorOut);
    sectorAAlt = SpriteQuad(1, kSectorOut);
    sectorB = SpriteQuad(2, kSectorUp);
    sectorBAlt = SpriteQuad(3, kSectorUp);
    sectorC = SpriteQuad(2, kSectorUp);
    sectorCAlt = SpriteQuad(3, kSectorUp);
    batch->SetRotation(sectorB, kTurned90);
    batch->SetRotation(sectorBAlt, kTurned90);
    for (int32_t quad : {sectorAAlt, sectorBAlt, sectorCAlt})
        Show(quad, false);
    // Both marks are children of sectorB, so they travel with it when it slides.
    markA = ChildQuad(sectorB, 13, kMarkOnSector, false);
    markB = ChildQuad(sectorB, 14, kMarkOnSector, false);
    for (int32_t quad : {markA, markB})
    {
        batch->SetRotation(quad, kUnturned);
        Show(quad, false);
    }
}

void PlayerPanel::MakeTab()
{
    tab = SpriteQuad(4, kTabBuilt);
    tabDown = ChildQuad(tab, 5, kUnturned, true);
    tabIcon = ChildQuad(tab, 11, Vector3 {-3.0f, 3.0f, 0.0f}, false);
    Show(tabDown, false);
}

// Here the up and down faces are siblings under sectorA, whereas the buttons of sectorB and
// sectorC have the down face as a child of the up face. The icon hangs under sectorAButton.
void PlayerPanel::MakeSectorAButton()
{
    constexpr Vector3 kButtonAt = {-30.0f, 30.0f, 0.0f};
    sectorAButton = batch->AddQuadFromTemplate(Frame(4), kButtonAt);
    sectorAButtonDown = batch->AddQuadFromTemplate(Frame(5), kButtonAt);
    sectorAIcon = batch->AddQuadFromTemplate(Frame(11), Vector3 {-27.0f, 27.0f, 0.0f});
    batch->SetRotation(sectorAIcon, Vector3 {0.0f, 0.0f, 180.0f});
    batch->AttachChild(sectorA, sectorAButtonDown, true, true, true, true);
    batch->AttachChild(sectorA, sectorAButton, true, true, true, true);
    batch->AttachChild(sectorAButton, sectorAIcon, true, true, false, true);
    Show(sectorAButtonDown, false);
}

// The down face, the highlight and both icons hang under sectorBButton. The page layouts offset
// sectorBButton alone and count on these children to go along.
void PlayerPanel::MakeSectorBButton()
{
    sectorBButton = ChildQuad(sectorB, 6, kButtonOnSector, true);
    sectorBButtonDown = ChildQuad(sectorBButton, 7, kButtonOnSector, true);
    sectorBHighlight = ChildQuad(sectorBButton, 15, kButtonOnSector, true);
    sectorBIcon = ChildQuad(sectorBButton, 10, kButtonOnSector, false);
    sectorBIconAlt = ChildQuad(sectorBButton, 12, kButtonOnSector, false);
    for (int32_t quad : {sectorBButtonDown, sectorBIconAlt, sectorBHighlight})
        Show(quad, false);
}

void PlayerPanel::MakeSectorCButton()
{
    // Built at the same place as the button of sectorB; Build then moves it to kButtonOnLowSector,
    // where ResetLayout puts it too.
    sectorCButton = ChildQuad(sectorC, 6, kButtonOnSector, true);
    sectorCButtonDown = ChildQuad(sectorCButton, 7, kButtonOnSector, true);
    sectorCIcon = ChildQuad(sectorCButton, 10, kButtonOnSector, false);
    sectorCIconAlt = ChildQuad(sectorCButton, 12, kButtonOnSector, false);
    Show(sectorCButtonDown, false);
    Show(sectorCIconAlt, false);
}

// Three passes, so a later pass overrides what an earlier one gave a child.
void PlayerPanel::SetDrawOrders()
{
    for (int32_t quad : {sectorA, sectorAAlt, sectorB, sectorBAlt, sectorC, sectorCAlt})
        batch->SetDrawOrder(quad, 1, false);
    // With true the order also goes to the children: tabDown, sectorBButtonDown and
    // sectorCButtonDown are listed in no pass and get their 2 this way.
    for (int32_t quad : {markA, markB, tab, sectorAButton, sectorAButtonDown, sectorBButton, sectorBHighlight, sectorCButton})
        batch->SetDrawOrder(quad, 2, true);
    // The icons received 2 through their parents in the pass above, so this pass has to run last
    // to leave them at 3.
    for (int32_t quad : {tabIcon, sectorAIcon, sectorBIcon, sectorBIconAlt, sectorCIcon, sectorCIconAlt})
        batch->SetDrawOrder(quad, 3, false);
}

void PlayerPanel::MakeTexts()
{
    caption = font->AddText(GameText<PanelCaptionText>(), kAlignH, kAlignV, Vector3 {}, kBuiltTextScale);
    subCaption = font->AddText(Vaxo::GetEmptyString(), kAlignH, kAlignV, Vector3 {}, kBuiltTextScale);
    // Mode 0 is used while the texts are not yet attached to the sprite. After AddQuadToBatch
    // below, the page layouts move them with mode 1.
    font->quadBatch->SetPositionOrOffset(caption, 0, kCaptionAt);
    font->quadBatch->SetPositionOrOffset(subCaption, 0, kSubCaptionAt);
    font->SetTextAngle(caption, kCaptionAngle);
    font->SetTextAngle(subCaption, kSubCaptionAngle);
    for (int32_t text : {caption, subCaption})
    {
        layer->AddQuadToBatch(spriteId, text, font->quadBatch);
        font->SetTextColor(text, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Puts the sprite half the virtual width and height away from the origin, one corner for each
// slot. Slot 1, for example, goes to (0.5 * virtualWidth, 0.5 * virtualHeight) with angle -90. A
// slot outside 0 to 3 keeps the position it had and gets angle 0.
void PlayerPanel::PlaceInCorner()
{
    struct Corner
    {
        float x, y;
        int32_t angle;
    };
    constexpr Corner kCorners[] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, -90}, {-0.5f, -0.5f, 90}, {0.5f, -0.5f, 180}};
    // Kept in a field because ResetLayout turns the sprite back to it and ShowTurnedPage starts
    // its quarter turn from it.
    angle = 0;
    if (slot >= 0 && slot < static_cast<int32_t>(std::size(kCorners)))
    {
        const Corner& corner = kCorners[slot];
        angle = corner.angle;
        layer->SetPosition(spriteId, Vector3 {corner.x * ScreenMetrics::virtualWidth, corner.y * ScreenMetrics::virtualHeight, 0.0f});
    }
    layer->SetRotation(spriteId, Vector3 {0.0f, 0.0f, static_cast<float>(angle)});
}

void PlayerPanel::Show(int32_t quad, bool visible) { batch->SetVisible(quad, visible, false); }

// Mode 1, for quads that already belong to the sprite or hang under another quad.
void PlayerPanel::Offset(int32_t quad, Vector3 offset) { batch->SetPositionOrOffset(quad, 1, offset); }

void PlayerPanel::Slide(int32_t quad, int32_t easing, Vector3 from, Vector3 to, float duration, float delay)
{
    batch->AddTweenTo(quad, kPositionTween, easing, from, to, duration, delay);
}

// The caption is a quad of the font's batch, so it cannot go through Slide, which adds its tween
// to the panel's batch.
void PlayerPanel::SlideCaption(Vector3 from, Vector3 to, float duration)
{
    font->quadBatch->AddTweenTo(caption, kPositionTween, 2, from, to, duration, 0.0f);
}

// The message carries the slot, so a listener can tell which panel closed. The callers pass a
// delay at least as long as their 0.25 s slides, so it arrives when the pieces are away.
void PlayerPanel::PostClosed(float delay)
{
    MessageDispatcher::SendDelayed(kClosedChannel, GameText<PanelClosedText>(), slot, -1.0f, Vector3 {}, delay);
}

// Returns true when the panel is on newPage afterwards, and false when it is busy, in which case
// nothing was changed and the caller has to ask again. Asking for the current page gives true even
// while busy and starts no animation.
bool PlayerPanel::SetPage(int32_t newPage, bool slide)
{
    if (newPage == page)
        return true;
    if (IsBusy())
        return false;
    if (slide)
        SlideOut(page, newPage);
    ShowPageContent(newPage, page);
    // Set last, because SlideOut and ShowPageContent above need the page that is being left.
    page = newPage;
    return true;
}

// Counts tweens on sectorA, tab and sectorB, the main quads of the page slides. Slides of sectorC,
// pops of the caption or the marks and turns of the whole sprite do not hold up a page change.
bool PlayerPanel::IsBusy()
{
    for (int32_t quad : {sectorA, tab, sectorB})
        if (batch->CountActiveTweens(quad) != 0)
            return true;
    return false;
}

void PlayerPanel::SlideOut(int32_t oldPage, int32_t newPage)
{
    constexpr int32_t kEasing = 2;
    switch (oldPage)
    {
        // Page 0 has nothing to slide away. Leaving it brings the sprite, which Build left at
        // scale 0, to full size.
        case 0:
            if (newPage != 0)
                layer->SetScale(spriteId, 1.0f);
            break;
        case 1: Slide(tab, kEasing, kTabOut, kBehindCorner, 0.5f, 0.0f); break;
        case 2:
            // From page 2 to 4 nothing slides: ShowButtonSector calls ResetLayout, which puts
            // sectorA behind the corner at once.
            if (newPage == 4)
                break;
            if (newPage == 0)
            {
                Slide(sectorC, kEasing, kSectorOut, kBehindCorner, 0.25f, 0.0f);
                Slide(sectorCAlt, kEasing, kSectorOut, kBehindCorner, 0.25f, 0.0f);
                PostClosed(0.3f);
                break;
            }
            Slide(sectorA, kEasing, kSectorOut, kBehindCorner, 0.5f, 0.0f);
            break;
        case 3:
            // On page 3 sectorB stands at (110, 110), so it leaves along that diagonal to (-200,
            // -200). Pieces standing at (110, -110) leave to (-200, 200) instead. sectorBAlt makes
            // the same move, so the pair stays together whichever of the two is shown.
            Slide(sectorB, kEasing, kSectorUp, kBehindCornerLow, 0.25f, 0.0f);
            Slide(sectorBAlt, kEasing, kSectorUp, kBehindCornerLow, 0.25f, 0.0f);
            PostClosed(0.3f);
            break;
        case 4:
        case 5:
            SlideCaption(kSectorOut, kBehindCorner, 0.25f);
            if (oldPage == 4)
            {
                batch->SetRotation(sectorB, kUnturned);
                batch->SetRotation(sectorBAlt, kUnturned);
            }
            Slide(sectorB, kEasing, kSectorOut, kBehindCorner, 0.25f, 0.0f);
            Slide(sectorBAlt, kEasing, kSectorOut, kBehindCorner, 0.25f, 0.0f);
            PostClosed(0.25f);
            break;
        default: break;
    }
}

// oldPage matters for page 3 alone, whose entrance depends on where the panel comes from. Page 0
// gets no layout beyond the alpha and the caption, since taking the pieces away is the work of
// SlideOut.
void PlayerPanel::ShowPageContent(int32_t newPage, int32_t oldPage)
{
    // Undoes the dimming of page 5, which would otherwise carry over to the next page that shows
    // sectorB.
    batch->SetAlpha(sectorB, 1.0f);
    batch->SetAlpha(sectorBAlt, 1.0f);
    SetText(Vaxo::GetEmptyString());
    switch (newPage)
    {
        case 1:
        case 2:
            Show(tab, true);
            Show(tabDown, false);
            Show(sectorAButton, true);
            Show(sectorAButtonDown, false);
            // The 0.25 s delay lets the new piece overlap with the old one. Going from page 1 to
            // 2, the tab leaves from 0 to 0.5 s and sectorA arrives from 0.25 to 0.75 s.
            if (newPage == 1)
                Slide(tab, 3, kBehindCorner, kTabOut, 0.5f, 0.25f);
            else
                Slide(sectorA, 3, kBehindCorner, kSectorOut, 0.5f, 0.25f);
            break;
        case 3: ShowTurnedPage(oldPage); break;
        case 4:
        case 5:
            ShowButtonSector(newPage == 5);
            if (newPage == 5)
                DimSectorB();
            break;
        default: break;
    }
}

// Laid out as if the panel had just opened from the collapsed page, so every piece of the page
// comes in from behind the corner wherever a reset or a slide-out left it.
void PlayerPanel::ReshowPage()
{
    // SetPage would return early here because the page does not change, so the content is laid out
    // directly and without the IsBusy test. On page 0 this does nothing. The 0 passed as the old
    // page matters for page 3, whose turn then takes 0.01 s.
    if (page >= 1 && page <= 5)
        ShowPageContent(page, 0);
}

// Page 3: the button sector stands upright on the wheel, and the wheel turns a quarter.
void PlayerPanel::ShowTurnedPage(int32_t oldPage)
{
    Show(markA, false);
    Show(markB, false);
    Show(sectorBButton, true);
    Show(sectorBButtonDown, false);
    Show(sectorB, true);
    Show(sectorBAlt, false);
    font->quadBatch->SetPositionOrOffset(caption, 1, kCaptionAt);
    font->quadBatch->SetPositionOrOffset(subCaption, 1, kSubCaptionAt);
    for (int32_t quad : {markA, markB})
        Offset(quad, kMarkOnSector);
    for (int32_t quad : {sectorB, sectorBAlt})
    {
        Offset(quad, kSectorUp);
        batch->SetRotation(quad, kTurned90);
    }
    Offset(sectorBButton, kButtonOnSector);
    Show(sectorBIconAlt, true);
    Show(sectorBIcon, false);
    // The side slots turn the other way round, so their quarter turn starts from the opposite angle.
    const float a = static_cast<float>(angle == 90 || angle == -90 ? -angle : angle);
    // from is the direction PlaceInCorner gave the sprite, and to lies 90 degrees below it. Slot 1
    // has angle -90, so a is 90 and the turn runs from -90 to -180. Slot 2 has angle 90, so a is
    // -90 and it runs from 90 to 0. Slot 3 starts at -180, the same direction as its 180.
    const Vector3 from = {0.0f, 0.0f, -a};
    const Vector3 to = {0.0f, 0.0f, -(a + 90.0f)};
    if (oldPage == 0)
    {
        // Takes 0.01 s, so the wheel already stands turned when the sector starts to come in at
        // 0.15 s.
        layer->AddTween(spriteId, kSpriteTurnTween, 3, from, to, 0.01f, 0.0f);
        Slide(sectorB, 2, kBehindCornerLow, kSectorUp, 0.5f, 0.15f);
        Slide(sectorBAlt, 2, kBehindCornerLow, kSectorUp, 0.5f, 0.15f);
    }
    else if (oldPage == 1)
    {
        // From page 1, sectorC slides in first, from 0 to 0.5 s, and the wheel turns from 0.5 to 1
        // s. From the remaining pages the turn starts at once.
        Slide(sectorC, 2, kBehindCorner, kSectorOut, 0.5f, 0.0f);
        Slide(sectorCAlt, 2, kBehindCorner, kSectorOut, 0.5f, 0.0f);
        layer->AddTween(spriteId, kSpriteTurnTween, 3, from, to, 0.5f, 0.5f);
    }
    else
        layer->AddTween(spriteId, kSpriteTurnTween, 3, from, to, 0.5f, 0.0f);
}

// Pages 4 and 5: the button sector at once, the person's icon or the computer's.
void PlayerPanel::ShowButtonSector(bool computerIcon)
{
    // Has to come first: it turns sectorB by 90 degrees, puts the captions at their upper places
    // and shows sectorBIcon, all of which the lines below override. It also clears eventsLocked,
    // so entering page 4 or 5 lets events through again after Finish.
    ResetLayout();
    Show(markA, false);
    Show(markB, false);
    Show(sectorBButton, true);
    Show(sectorBButtonDown, false);
    Show(sectorB, true);
    Show(sectorBAlt, false);
    font->quadBatch->SetPositionOrOffset(caption, 1, kCaptionLow);
    font->quadBatch->SetPositionOrOffset(subCaption, 1, kSubCaptionLow);
    font->SetTextAngle(caption, kLowTextAngle);
    font->SetTextAngle(subCaption, kLowTextAngle);
    for (int32_t quad : {markA, markB})
        Offset(quad, kMarkOnLowSector);
    for (int32_t quad : {sectorB, sectorBAlt})
    {
        batch->SetRotation(quad, kUnturned);
        Offset(quad, kSectorOut);
    }
    Offset(sectorBButton, kButtonOnLowSector);
    Show(sectorBIconAlt, computerIcon);
    Show(sectorBIcon, !computerIcon);
}

// Moves the pieces at once, without tweens, and does not call StopAllTweens.
void PlayerPanel::ResetLayout()
{
    eventsLocked = false;
    font->quadBatch->SetPositionOrOffset(caption, 1, kCaptionAt);
    font->quadBatch->SetPositionOrOffset(subCaption, 1, kSubCaptionAt);
    font->SetTextAngle(caption, kCaptionAngle);
    font->SetTextAngle(subCaption, kCaptionAngle);
    Offset(sectorA, kBehindCorner);
    Offset(sectorAAlt, kBehindCorner);
    Offset(sectorB, kSectorUp);
    Offset(sectorBAlt, kSectorUp);
    Offset(sectorBButton, kButtonOnSector);
    Offset(sectorC, kBehindCorner);
    Offset(sectorCAlt, kBehindCorner);
    Offset(sectorCButton, kButtonOnLowSector);
    Offset(tab, kTabBuilt);
    batch->SetRotation(sectorB, kTurned90);
    batch->SetRotation(sectorBAlt, kTurned90);
    Show(sectorBIconAlt, false);
    Show(sectorBIcon, true);
    SetText(Vaxo::GetEmptyString());
    // Takes back the quarter turn of page 3 by returning to the angle of the slot's corner.
    layer->SetRotation(spriteId, Vector3 {0.0f, 0.0f, static_cast<float>(angle)});
    SwitchAutoPlayerOff();
}

void PlayerPanel::StopAllTweens()
{
    // The two texts are quads of the font's batch: their ids name other quads in the panel's.
    VArrayOf<int32_t>* ids = GetQuadIds();
    for (int32_t i = 0; i < ids->length; ++i)
    {
        const int32_t quad = Vaxo::ArrayAt<int32_t>(ids, i);
        // The index decides the batch, so caption and subCaption must stay the last entries of
        // GetQuadIds, and kFirstTextQuad must be the index of caption there, which is 23 counting
        // from 0.
        QuadBatch* owner = i >= kFirstTextQuad ? font->quadBatch : batch;
        if (quad != -1)
            owner->StopTweens(quad);
    }
}

// Lists the 25 quads in a fresh array on each call. A new quad of the panel's batch goes in before
// caption, with kQuadCount and kFirstTextQuad raised to match.
VArrayOf<int32_t>* PlayerPanel::GetQuadIds()
{
    const int32_t quads[kQuadCount] = {sectorA,         sectorAAlt,     sectorB,          sectorBAlt,        sectorC,       sectorCAlt,
                                       tab,             tabDown,        sectorAButton,    sectorAButtonDown, sectorCButton, sectorCButtonDown,
                                       sectorBButton,   sectorBButtonDown, sectorBHighlight, markA,          markB,         sectorBIconAlt,
                                       sectorCIconAlt,  tabIcon,        sectorAIcon,      sectorBIcon,       sectorCIcon,   caption,
                                       subCaption};
    VArrayOf<int32_t>* ids = Vaxo::NewArrayOf<int32_t>(kQuadCount);
    for (int32_t i = 0; i < kQuadCount; ++i)
        Vaxo::ArrayAt<int32_t>(ids, i) = quads[i];
    return ids;
}

// Each call also starts the pop of the caption and of both marks, even when the text is unchanged
// or the marks are hidden.
void PlayerPanel::SetText(VString* text)
{
    font->SetText(caption, text, kAlignH, kAlignV, kCaptionScale);
    font->SetTextColor(caption, 1.0f, 1.0f, 1.0f, 1.0f);
    // The caption grows to 1.05 in the first 0.15 s, rests until 0.2 s and is back at 1 after 0.45
    // s.
    font->quadBatch->AddTweenTo(caption, kPopTween, 4, kOne, UniformScale(1.05f), 0.15f, 0.0f);
    font->quadBatch->AddTweenTo(caption, kPopTween, 5, UniformScale(1.05f), kOne, 0.25f, 0.2f);
    Pop(batch, markA, 0.15f);
    Pop(batch, markB, 0.15f);
}

// Takes the batch along with the id, because an id has a meaning only within its own batch.
void PlayerPanel::Pop(QuadBatch* quads, int32_t quad, float delay)
{
    quads->AddTweenTo(quad, kPopTween, 4, kOne, UniformScale(1.1f), 0.15f, delay);
    quads->AddTweenTo(quad, kPopTween, 5, UniformScale(1.1f), kOne, 0.25f, 0.2f);
}

// Starts a highlight chain on page 4; on other pages it does nothing and leaves a waiting
// follow-up alone. Kind 0 blinks the sector, 1 blinks the button after 2 s, 2 pulses and then
// blinks the button, and 3 lights the sector for 0.3 s.
void PlayerPanel::Signal(int32_t kind)
{
    if (page != 4)
        return;
    // Drops the follow-up still waiting for this slot. Without this the old loop would go on
    // posting beside the new chain. The look stays as the last event left it, so an unknown kind
    // just freezes the blinking.
    MessageDispatcher::CancelPendingWithInt(kEventChannel, slot);
    switch (kind)
    {
        case 0: MessageDispatcher::Broadcast(kEventChannel, GameText<SectorBlinkBText>(), slot, -1.0f, Vector3 {}); break;
        case 1: MessageDispatcher::SendDelayed(kEventChannel, GameText<ButtonBlinkBText>(), slot, -1.0f, Vector3 {}, 2.0f); break;
        case 2: MessageDispatcher::Broadcast(kEventChannel, GameText<SectorPulseText>(), slot, -1.0f, Vector3 {}); break;
        case 3: MessageDispatcher::Broadcast(kEventChannel, GameText<SectorFlashText>(), slot, -1.0f, Vector3 {}); break;
        default: break;
    }
}

// Every panel listens on the same channel, and intArg says which slot is meant.
void PlayerPanel::OnMessage(int32_t messageSlot)
{
    const Message message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, messageSlot);
    if (message.intArg == slot)
        HandleEvent(message.text, message.intArg);
}

// Shows the look for an event and then posts its follow-up. While eventsLocked is set the event is
// dropped before FollowUp, so a chain dies at its next step. An unknown text leaves through
// default, also without a follow-up.
void PlayerPanel::HandleEvent(VString* text, int32_t eventSlot)
{
    if (text == nullptr || eventsLocked)
        return;
    const int32_t eventCase = TextCase<When<kSectorBlinkA, SectorBlinkAText>,
                                       When<kSectorBlinkB, SectorBlinkBText>,
                                       When<kSectorNormal, SectorNormalText>,
                                       When<kSectorFlash, SectorFlashText>,
                                       When<kSectorSettle, SectorSettleText>,
                                       When<kSectorPulse, SectorPulseText>,
                                       When<kButtonBlinkA, ButtonBlinkAText>,
                                       When<kButtonBlinkB, ButtonBlinkBText>,
                                       When<kPanelWait, PanelWaitText>,
                                       When<kPanelIdle, PanelIdleText>>(eventCases, text);
    switch (eventCase)
    {
        case kSectorBlinkA:
        case kSectorNormal:
        case kSectorSettle: ShowSectorLook(false); break;
        case kSectorBlinkB:
        case kSectorFlash: ShowSectorLook(true); break;
        case kSectorPulse:
        {
            ShowSectorLook(true);
            // Scales the whole sprite, not just sectorB.
            const TweenId pulse = layer->AddTween(spriteId, kScaleTween, 4, kOne, UniformScale(1.25f), 0.25f, 0.0f);
            layer->tweenPool->SetPingPong(pulse);
            break;
        }
        case kButtonBlinkA: ShowButtonLook(false); break;
        case kButtonBlinkB: ShowButtonLook(true); break;
        case kPanelWait:
        case kPanelIdle: break;
        default: return;
    }
    // Settling leads on to the button blink, which belongs to page 4. If the panel has left that
    // page in the 0.5 s since the pulse, the chain ends here.
    if (eventCase != kSectorSettle || page == 4)
        FollowUp(eventCase, eventSlot);
}

void PlayerPanel::FollowUp(int32_t eventCase, int32_t eventSlot)
{
    // eventCase has to name one of the ten rows; for other values HandleEvent has already
    // returned.
    const FollowUpRow& row = kFollowUps[eventCase];
    if (row.next >= 0)
        MessageDispatcher::SendDelayed(kEventChannel, EventText(row.next), eventSlot, -1.0f, Vector3 {}, row.delay);
}

// Changes the sector and its button together, whereas the button events call ShowButtonLook alone
// and leave the sector as it is.
void PlayerPanel::ShowSectorLook(bool highlighted)
{
    ShowButtonLook(highlighted);
    Show(sectorB, !highlighted);
    Show(sectorBAlt, highlighted);
}

// The highlight is a child of sectorBButton and is shown while that parent is hidden, so this
// relies on Show leaving children as they are.
void PlayerPanel::ShowButtonLook(bool highlighted)
{
    Show(sectorBHighlight, highlighted);
    Show(sectorBButton, !highlighted);
}

void PlayerPanel::Finish(int32_t finishedSlot)
{
    // Traced, so that a replayed session can tell whose panel went out.
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log("PlayerPanel " + std::to_string(slot) + ": " + PanelFinalText);
    SetText(GameText<PanelFinalText>());
    Disarm();
    // Must come before the lock, since HandleEvent ignores everything once eventsLocked is set. It
    // takes off a highlight that a blink may have left on, and kSectorNormal posts no follow-up.
    HandleEvent(GameText<SectorNormalText>(), finishedSlot);
    // Follow-ups still on their way are dropped when they arrive. ResetLayout lifts the lock.
    eventsLocked = true;
}

// Pages 3, 4 and 5 hide both marks when they are laid out, so a mark that is to show there has to
// be set after the page change.
void PlayerPanel::SetMarkAVisible(bool visible) { Show(markA, visible); }

void PlayerPanel::SetMarkBVisible(bool visible) { Show(markB, visible); }

// Dims both quads of the pair, since an event may swap them while the page is up.
void PlayerPanel::DimSectorB()
{
    batch->SetAlpha(sectorB, kDimmedAlpha);
    batch->SetAlpha(sectorBAlt, kDimmedAlpha);
}

void PlayerPanel::RefreshText() { GameState::RefreshScoreText(slot); }
}
