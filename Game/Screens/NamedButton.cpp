/*
 * Builds an arrow button as one touchable sprite and turns a tap or a bound key press into a
 * message carrying the button's name. Init sets the layer, name and callback before Build
 * allocates the sprite, and both kinds of input then meet in Press. They share spriteId as the
 * sign of life: Release sets it to -1, after which Press does nothing.
 */
#include "Game/Screens/NamedButton.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/WidgetScale.h"
#include "Game/Services/BackButtonHandler.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// The arrow's art points left, back; turned half round it points on.
const Vector3 kBackRotation {0.0f, 0.0f, 0.0f};
const Vector3 kNextRotation {0.0f, 0.0f, 180.0f};
// From the screen's edges to the arrow's centre.
constexpr float kEdgeInset = 60.0f;

// Both sit on the bottom edge: the menu's floor, raised over the top on wide screens, draws over
// what lies there.
Vector3 PlaceOf(int32_t style)
{
    // Positions are measured from the screen's centre, so half the size is taken off: at a virtual
    // height of 960 the arrow's centre lies at 60 - 480 = -420.
    const float bottom = kEdgeInset - ScreenMetrics::virtualHeight * 0.5f;
    if (style == NamedButton::kNextStyle)
        return Vector3 {0.0f, bottom, 0.0f};
    return Vector3 {kEdgeInset - ScreenMetrics::virtualWidth * 0.5f, bottom, 0.0f};
}
}

NamedButton* NamedButton::New(SceneRoot* root, SpriteLayer* layer, VString* name, int32_t style)
{
    auto* button = Vaxo::New<NamedButton>();
    button->Init(root, layer, name, style);
    return button;
}

void NamedButton::Init(SceneRoot* root, SpriteLayer* onLayer, VString* buttonName, int32_t style)
{
    SpriteObject::Init(root);
    SetLayer(onLayer);
    name = buttonName;
    // Kept in a field so that the screen that adds it to the back key and Release, which removes
    // it, hand over the same object.
    pressAction = Vaxo::Bind<ServiceCallback, &NamedButton::Press>(this);
    Build(root, style);
}

void NamedButton::Build(SceneRoot* root, int32_t style)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadius);
    quad = layer->AddColoredQuad(spriteId, root->get_BatchC(), ColorTable::Get(kArrowFrame), Vector3 {});
    layer->SetBaseScale(spriteId, ScreenMetrics::buttonBaseScale);
    layer->SetScale(spriteId, kWidgetRestScale);
    layer->SetRotation(spriteId, style == kNextStyle ? kNextRotation : kBackRotation);
    layer->SetPosition(spriteId, PlaceOf(style));
}

void NamedButton::Press()
{
    if (spriteId == -1)
        return;
    MessageDispatcher::Send(kChannel, name);
    GameAudio::PlayClip(Vaxo::Static<&GameState::playerClip>(), 1.0f);
}

void NamedButton::OnTouchBody(int32_t touchEvent, bool pressed, int32_t)
{
    if (!FollowButtonTouch(layer, spriteId, touchEvent, pressed))
        return;
    // The swell comes before Press: the message goes out at once, and a listener that releases the
    // button in reply would leave spriteId at -1 for these calls.
    SwellWidget(layer, spriteId, CurrentWidgetScale(layer, spriteId), kWidgetRestScale);
    Press();
}

void NamedButton::Release(NamedButton* button)
{
    if (button == nullptr || button->spriteId == -1)
        return;
    button->layer->FreeSprite(button->spriteId);
    BackButtonHandler::RemoveListener(button->pressAction);
    // Marks the button as released, so a second Release returns early and a late Press neither
    // sends nor clicks.
    button->spriteId = -1;
}

void RegisterNamedButtonClass(const char* image)
{
    using B = NamedButton;
    Vaxo::Class<B, SpriteObject>(image, "Game", "NamedButton")
        VAXO_FIELDS(B, name, quad, pressAction)
        VAXO_METHODS(B, Init, Press)
        .Override<&B::OnTouchBody>("OnTouch")
        .Method<&B::Release>("Release");
}
}
