/*
 * Shows a dialog card with one message and a close button. Open must come before Enter, since
 * Enter chooses the message from the mode and text stored there. A press of the close button
 * returns as a named message on the bus; OnMessage matches it and calls Close, which starts the
 * slide out and requests the menu after a delay. Exit then releases what is left, with -1 marking
 * a text or card that is already gone.
 */
#include "Game/Screens/MenuScreen5.h"

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Screens/FullScreenPage.h"
#include "Game/Services/BackButtonHandler.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStringMembers.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kCardDrawOrder = -100;
// The card rises from below the screen to its middle; the text sits on its upper half.
const Vector3 kCardBelow {0.0f, -700.0f, 0.0f};
// Enter multiplies this by the layout scale, so at a scale of 0.5 the text sits at a height of 45.
// The card's start point is used unscaled.
const Vector3 kTextPosition {0.0f, 90.0f, 0.0f};
constexpr int32_t kItemMode = 1;
constexpr int32_t kReminderMode = 2;
}

MenuScreen5* MenuScreen5::New(SceneRoot* root)
{
    auto* screen = Vaxo::New<MenuScreen5>();
    screen->Init(root);
    return screen;
}

void MenuScreen5::Init(SceneRoot* root)
{
    owner = root;
    cardSprite = -1;
    textQuad = -1;
}

void MenuScreen5::Open(int32_t openMode, VString* openText)
{
    // Both values are overwritten on each opening, so a null text also clears the one left from
    // the opening before.
    mode = openMode;
    text = openText;
}

VString* MenuScreen5::Message()
{
    // A given text wins over the mode. With none, mode 1 gives the item line, mode 2 the reminder
    // line and any other number the default line.
    if (!VStringMembers::IsNullOrEmpty(text))
        return text;
    if (mode == kItemMode)
        return GameText<DialogItemLineText>();
    return mode == kReminderMode ? GameText<DialogReminderLineText>() : GameText<DialogDefaultLineText>();
}

void MenuScreen5::Enter(VObject*)
{
    // The same screen object can be entered again, and a flag left over from the last closing
    // would make OnMessage ignore the button.
    closing = false;
    MessageDispatcher::AddListener(this, kChannel);
    SpriteLayer* layer = owner->get_SpriteLayer();
    cardSprite = layer->AllocSprite(kPageCardKind);
    const QuadId card = layer->AddColoredQuad(cardSprite, owner->get_BatchC(), ColorTable::Get(kCardFrame), Vector3 {});
    owner->get_BatchC()->SetDrawOrder(card, kCardDrawOrder, true);
    layer->SetScale(cardSprite, GameTuning::layoutScale);
    layer->AddTween(cardSprite, kPageMove, kPageEasing, kCardBelow, Vector3 {}, kPageSlideSeconds, 0.0f);
    textQuad = AddPageText(owner->get_Font(), Message(), kTextAlignCentre, kTextPosition * GameTuning::layoutScale, GameTuning::layoutScale, kLineHeight);
    FadeInPageText(owner->get_Font(), textQuad);
    // The button is created with the very text OnMessage compares against; changing one without
    // the other would leave the dialog without a working close button.
    closeButton = NamedButton::New(owner, layer, GameText<DialogCloseButtonText>(), NamedButton::kBackStyle);
    // The back key runs the button's own press action, so it takes the same path as a tap.
    BackButtonHandler::AddListener(closeButton->pressAction);
    MessageDispatcher::Send(3, GameText<ButtonsUpText>());
}

// Only the close button's name acts, once.
void MenuScreen5::OnMessage(int32_t slot)
{
    VString* name = Vaxo::ArrayAt<Game::Message>(MessageDispatcher::messages, slot).text;
    // Once closing is set, a second press during the slide is dropped, so the menu is requested
    // once. The null test keeps messages without a text away from the comparison.
    if (closing || name == nullptr || !Vaxo::StringEquals(name, GameText<DialogCloseButtonText>()))
        return;
    Close();
}

void MenuScreen5::Close()
{
    closing = true;
    if (textQuad != -1)
        owner->get_Font()->RemoveText(textQuad);
    // The text goes at once while the card still slides. Resetting the id keeps Exit from removing
    // the same text again.
    textQuad = -1;
    SpriteLayer* layer = owner->get_SpriteLayer();
    layer->StopTweens(cardSprite);
    layer->AddTween(cardSprite, kPageMove, kPageEasing, Vector3 {}, kCardBelow, kPageSlideSeconds, kPageSlideOutDelay);
    MessageDispatcher::SendDelayed(3, GameText<MenuShowText>(), 0, 0.0f, Vector3 {}, kMenuReturnDelay);
    if (GameTuning::wideScreen)
        MessageDispatcher::Send(3, GameText<TitleDownText>());
}

void MenuScreen5::Exit()
{
    NamedButton::Release(closeButton);
    // This covers an exit that did not pass through Close, where the text is still up.
    if (textQuad != -1)
        owner->get_Font()->RemoveText(textQuad);
    textQuad = -1;
    if (cardSprite != -1)
        owner->get_SpriteLayer()->FreeSprite(cardSprite);
    cardSprite = -1;
    MessageDispatcher::RemoveListener(this);
    // This answers the request Enter sent to raise the buttons.
    MessageDispatcher::Send(3, GameText<ButtonsDownText>());
}

void RegisterMenuScreen5Class(const char* image)
{
    using T = MenuScreen5;
    // Close is not registered, as it is private and called directly from OnMessage.
    Vaxo::Class<T>(image, "Game", "MenuScreen5")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, owner, closeButton, cardSprite, textQuad, mode, text, closing)
        VAXO_METHODS(T, Init, Open, Enter, Execute, Exit, OnMessage, Message);
}
}
