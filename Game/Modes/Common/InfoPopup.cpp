/*
 * Shows and hides a card with three texts, driven by a scale tween. Init builds the sprite and its
 * quad once at scale zero; Show and Hide then reuse them, while the texts are made and removed
 * each time. Both start their tween through Pop, which sets the busy flag, and post a delayed done
 * message that OnMessage takes to clear it. A tap released on the card and the back key both end
 * in OnBack, which hides the card and reports the close. Free gives back the quad and the sprite
 * and ends the listening that Init began.
 */
#include "Game/Modes/Common/InfoPopup.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Modes/Common/ResultsMarkers.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kPopupSpriteKind = 9;
constexpr int32_t kPopupFrame = 60;
constexpr int32_t kPopupCommandChannel = 4;
constexpr int32_t kPopupScaleTween = static_cast<int32_t>(SpriteTweenKind::Scale);
constexpr float kPopupTouchRadius = 1024.0f;
constexpr float kPopupQuadScale = Content::InfoCard::kCardScale;
constexpr int32_t kPopupDrawOrder = 9000;
constexpr int32_t kPopupShowGroup = 2;
constexpr int32_t kPopupHideGroup = 7;
constexpr float kPopupInSeconds = 0.5f;
constexpr float kPopupOutSeconds = 0.2f;
constexpr float kPopupOutDelay = 0.1f;
constexpr float kPopupSwell = 1.1f;
constexpr int32_t kPopupTextCount = 3;
// Text i stands at layout point 2 + i, so the three texts take points 2, 3 and 4: left, middle and
// right on one height.
constexpr int32_t kPopupFirstTextPoint = 2;
// Centred, on the top line.
constexpr int32_t kPopupAlignH = 4;
constexpr int32_t kPopupAlignV = 2;
constexpr float kPopupLineHeight = 33.0f;
constexpr float kPopupLabelX = Content::InfoCard::kLabelSpacing;
const Vector3 kPopupLayout[] = {{-340.0f, 222.0f, 0.0f},      {0.0f, 30.0f, 0.0f},       {-kPopupLabelX, -155.0f, 0.0f}, {0.0f, -155.0f, 0.0f},
                                {kPopupLabelX, -155.0f, 0.0f}, {-120.0f, -155.0f, 0.0f}, {120.0f, -155.0f, 0.0f}};

// The values are compared with the touch kind passed to OnTouchBody, which ignores kinds above the
// last one here, so their order matters.
enum PopupTouch : int32_t
{
    kPopupPress,
    kPopupReleaseInside,
    kPopupReleaseOutside,
    kPopupEnter,
    kPopupExit,
};
}

InfoPopup* InfoPopup::New(VObject* owner, SpriteLayer* onLayer, QuadBatch* quadBatch, int32_t kept)
{
    auto* popup = Vaxo::New<InfoPopup>();
    popup->Init(owner, onLayer, quadBatch, kept);
    return popup;
}

void InfoPopup::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, int32_t kept)
{
    textQuads = Vaxo::NewArrayOf<int32_t>(kPopupTextCount);
    // -1 marks a text that does not exist; RemoveTexts relies on it to know what there is to
    // remove.
    for (int32_t i = 0; i < kPopupTextCount; ++i)
        Vaxo::ArrayAt<int32_t>(textQuads, i) = -1;
    textScale = GameTuning::layoutScale * 0.95f;
    SpriteObject::Init(creator);
    // The listener stays on the bus through every Show and Hide, until Free takes it off.
    MessageDispatcher::AddListener(this, kDoneChannel);
    layer = onLayer;
    batch = quadBatch;
    value = kept;
    Build();
}

Vector3 InfoPopup::Layout(int32_t index) { return kPopupLayout[index] * GameTuning::layoutScale; }

void InfoPopup::Build()
{
    spriteId = layer->AllocSprite(kPopupSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, kPopupTouchRadius);
    // The radius is set first only so that it can be saved here. The circle is switched off again
    // at the end of Build, and Show brings it back from the saved value.
    layer->SaveTouchRadius(spriteId);
    templateA = FrameTable::GetFrame(kPopupFrame);
    templateB = templateA;
    quad = batch->AddQuadFromTemplate(templateA, Vector3 {});
    batch->SetScale(quad, kPopupQuadScale);
    batch->SetPositionOrOffset(quad, 0, Vector3 {0.0f, 30.0f, 0.0f});
    batch->SetDrawOrder(quad, kPopupDrawOrder, false);
    layer->AddQuadToBatch(spriteId, quad, batch);
    // At scale zero the finished card cannot be seen until Show makes it grow.
    layer->SetScale(spriteId, 0.0f);
    layer->SetBaseScale(spriteId, ScreenMetrics::buttonBaseScale);
    layer->SetTouchCircle(spriteId, false, 0.0f);
}

// Replaces whatever tween is running and sets busy. The caller has to post the done message as
// well, or the popup would go on ignoring touches and the back key.
void InfoPopup::Pop(Vector3 from, Vector3 to, int32_t easing, float duration, float delay)
{
    layer->StopTweens(spriteId);
    busy = true;
    layer->AddTween(spriteId, kPopupScaleTween, easing, from, to, duration, delay);
}

void InfoPopup::Show()
{
    if (shown)
        return;
    RandomSoundGroups::PlayGroup(kPopupShowGroup);
    shown = true;
    everShown = true;
    // Puts the first frame back on the quad at each showing.
    batch->SetFrame(quad, templateA);
    Pop(Vector3 {}, UniformScale(1.0f), static_cast<int32_t>(EaseKind::OutBack), kPopupInSeconds, 0.0f);
    // Sent with the same half second as the tween, so the card takes input again when it has
    // finished growing.
    MessageDispatcher::SendDelayed(kDoneChannel, GameText<PopupDoneText>(), -1, -1.0f, Vector3 {}, kPopupInSeconds);
    closing = false;
    layer->SetTouchCircle(spriteId, true, layer->GetSavedTouchRadius(spriteId));
    AddTexts();
    // The bound action is kept in the field because the same one is needed later to take it off
    // the back key.
    backKeyAction = Vaxo::Bind<ServiceCallback, &InfoPopup::OnBack>(this);
    BackButtonHandler::AddListener(backKeyAction);
}

// The labels are laid out with the card's own line height, whatever the font's is.
void InfoPopup::AddTexts()
{
    VString* const lines[kPopupTextCount] = {GameText<InfoPopupLine1Text>(), GameText<InfoPopupLine2Text>(), GameText<InfoPopupLine3Text>()};
    BitmapFont* font = Vaxo::Static<&GameState::modeFont>();
    const float fontLineHeight = font->lineHeight;
    // The font is shared, so its own line height is put back after the three texts have been
    // added; otherwise other texts made with it would change.
    font->lineHeight = kPopupLineHeight;
    for (int32_t i = 0; i < kPopupTextCount; ++i)
        Vaxo::ArrayAt<int32_t>(textQuads, i) = font->AddText(lines[i], kPopupAlignH, kPopupAlignV, Layout(kPopupFirstTextPoint + i), textScale);
    font->lineHeight = fontLineHeight;
}

// Can also be called directly, without a tap. In that case no close command is sent, since only
// OnBack sends it.
void InfoPopup::Hide()
{
    if (!shown)
        return;
    UnbindBackKey(backKeyAction);
    // From here on OnTouchBody refuses touches, even after busy has been cleared.
    closing = true;
    shown = false;
    RemoveTexts();
    Pop(UniformScale(1.0f), Vector3 {}, static_cast<int32_t>(EaseKind::InBack), kPopupOutSeconds, kPopupOutDelay);
    MessageDispatcher::SendDelayed(kDoneChannel, GameText<PopupDoneText>(), -1, -1.0f, Vector3 {}, kPopupOutSeconds);
    layer->SetTouchCircle(spriteId, false, 0.0f);
    RandomSoundGroups::PlayGroup(kPopupHideGroup);
}

// The busy test drops a back key press during the pop, so a card that is still growing cannot be
// closed.
void InfoPopup::OnBack()
{
    if (busy)
        return;
    UnbindBackKey(backKeyAction);
    Hide();
    MessageDispatcher::Send(kPopupCommandChannel, GameText<PopupCloseText>());
}

// A press swells the card to 1.1. Sliding off or releasing outside settles it back to 1, sliding
// on swells it again, and a release inside closes it. Apart from the press itself, a touch counts
// only if it began on the card.
void InfoPopup::OnTouchBody(int32_t touchKind, bool beganInside, int32_t)
{
    if (busy)
        return;
    const SpriteRecord& sprite = layer->Record(spriteId);
    // The new tween starts from the size the card has at this moment, so a touch halfway through a
    // swell, at 1.05 say, causes no jump.
    const float s = sprite.hasRender ? sprite.scale : 0.0f;
    layer->StopTweensOfKind(spriteId, kPopupScaleTween);
    if (!shown || closing || touchKind > kPopupExit)
        return;
    const int32_t swellEasing = static_cast<int32_t>(EaseKind::OutElastic);
    const int32_t settleEasing = static_cast<int32_t>(EaseKind::InBack);
    if (touchKind == kPopupPress)
        layer->AddTween(spriteId, kPopupScaleTween, swellEasing, UniformScale(s), UniformScale(kPopupSwell), 0.3f, 0.0f);
    if (!beganInside)
        return;
    switch (touchKind)
    {
        case kPopupReleaseInside: OnBack(); break;
        case kPopupReleaseOutside:
        case kPopupExit: layer->AddTween(spriteId, kPopupScaleTween, settleEasing, UniformScale(s), UniformScale(1.0f), 0.4f, 0.0f); break;
        case kPopupEnter: layer->AddTween(spriteId, kPopupScaleTween, settleEasing, UniformScale(s), UniformScale(kPopupSwell), 0.4f, 0.0f); break;
        default: break;
    }
}

void InfoPopup::OnMessage(int32_t slot)
{
    // The message is recognised by its text alone; other messages on the channel leave busy as it
    // is.
    if (Vaxo::StringEquals(Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text, GameText<PopupDoneText>()))
        busy = false;
}

void InfoPopup::RemoveTexts()
{
    // The texts are made together and removed together, so the first entry tells whether there are
    // any. A second call therefore does nothing.
    if (Vaxo::ArrayAt<int32_t>(textQuads, 0) == -1)
        return;
    BitmapFont* font = Vaxo::Static<&GameState::modeFont>();
    for (int32_t i = 0; i < kPopupTextCount; ++i)
    {
        int32_t& text = Vaxo::ArrayAt<int32_t>(textQuads, i);
        if (text == -1)
            continue;
        font->quadBatch->StopTweens(text);
        font->RemoveText(text);
        text = -1;
    }
}

// A freed box leaves the bus too, so a card made on every visit leaves no listener behind.
void InfoPopup::Free()
{
    // Each id becomes -1 once it has been given back, so a second call frees neither of them
    // again. The texts and the back key are given up in Hide, not here.
    if (quad != -1)
        batch->RemoveQuad(quad);
    quad = -1;
    // The sprite goes back to the game state's screen layer, not to the stored one, so the popup
    // has to be built on that layer.
    if (spriteId != -1)
        Vaxo::Static<&GameState::screenSprites>()->FreeSprite(spriteId);
    spriteId = -1;
    MessageDispatcher::RemoveListener(this);
}

void RegisterInfoPopupClass(const char* image)
{
    using T = InfoPopup;
    Vaxo::Class<T, SpriteObject>(image, "Game", "InfoPopup")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, batch, quad, templateA, templateB, shown, everShown, textQuads, textScale, value, busy, closing)
        VAXO_FIELDS(T, backKeyAction)
        VAXO_METHODS(T, Init, Build, Show, Hide, OnBack)
        .Override<&T::OnTouchBody>("OnTouch")
        VAXO_METHODS(T, OnMessage, RemoveTexts, Free, Layout);
}
}
