/*
 * Shows two pictures and a marker button for as long as the screen is entered, and leaves on the
 * first message it hears. Enter joins the bus, builds the marker and starts both pictures sliding.
 * OnMessage starts the way out and posts a delayed request for the menu, while the final clean-up
 * waits for Exit. Sprite ids use -1 for "none", which lets OnMessage and Exit both free the same
 * picture without doing it twice.
 */
#include "Game/Screens/MenuScreen3.h"

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kMarkerTemplate = 60;
constexpr int32_t kPictureA = 44;
constexpr int32_t kPictureB = 59;
constexpr int32_t kPictureMove = 0;
constexpr int32_t kPictureEasing = 0;
constexpr float kPictureSlide = 0.16f;
constexpr float kSlideOutDelay = 0.1f;
constexpr float kMenuDelay = 0.22f;
constexpr float kWidePictureScale = 0.882f;
constexpr float kPictureScale = 0.95f;

// The id is taken by reference so that it can be reset to -1, which turns a second call into a
// no-op. Tweens are stopped before the sprite is freed, or they would go on addressing an id that
// is no longer held.
void FreeSprite(SpriteLayer* layer, SpriteId& sprite)
{
    if (sprite == -1)
        return;
    layer->StopTweens(sprite);
    layer->FreeSprite(sprite);
    sprite = -1;
}
}

MenuScreen3* MenuScreen3::New(SceneRoot* root)
{
    auto* screen = Vaxo::New<MenuScreen3>();
    screen->Init(root);
    return screen;
}

void MenuScreen3::Init(SceneRoot* root)
{
    owner = root;
    // The sprite ids start at "none", so FreePictures has nothing to free before the first entry.
    markerQuad = -1;
    spriteA = -1;
    spriteB = -1;
    scale = GameTuning::layoutScale;
}

void MenuScreen3::Enter(VObject*)
{
    MessageDispatcher::AddListener(this, 4);
    BuildMarker();
    BuildPictures();
    MessageDispatcher::Send(3, GameText<ButtonsUpText>());
}

void MenuScreen3::Exit()
{
    RemoveMarker();
    FreePictures();
    MessageDispatcher::RemoveListener(this);
}

// Every channel-4 message closes the screen, whichever text it carries.
void MenuScreen3::OnMessage(int32_t)
{
    SpriteLayer* layer = owner->get_SpriteLayer();
    // The second picture vanishes at once and only the first slides out. Its id is now -1, so Exit
    // passes over it.
    FreeSprite(layer, spriteB);
    layer->StopTweens(spriteA);
    // The slide starts from the point where BuildPictures ends it, so the two uses of vector 15
    // must match. A message that comes during the slide in still starts from that end point.
    layer->AddTween(spriteA, kPictureMove, kPictureEasing, StageLayout::Vector(15), Vector3 {}, kPictureSlide, kSlideOutDelay);
    // The slide out waits 0.1 s and runs 0.16 s, ending at 0.26 s, while the menu is requested
    // after 0.22 s. Whatever is left of the slide when Exit runs is stopped by FreeSprite.
    MessageDispatcher::SendDelayed(3, GameText<MenuShowText>(), 0, 0.0f, Vector3 {}, kMenuDelay);
}

// The marker's tap posts the idle menu action, which the scene root accepts and ignores.
void MenuScreen3::BuildMarker()
{
    SpriteLayer* layer = owner->get_SpriteLayer();
    const QuadFrame markerFrame = FrameTable::GetFrame(kMarkerTemplate);
    marker = ActionButton::New(owner, layer, owner->get_BatchC(), markerFrame, GameText<IdleText>());
    // The picture is attached to the button's own sprite, so moving that sprite moves the quad
    // with it.
    markerQuad = layer->AddColoredQuad(marker->spriteId, owner->get_BatchC(), markerFrame, Vector3 {});
    layer->SetPosition(marker->spriteId, Vector3 {});
    owner->get_BatchC()->SetDrawOrder(markerQuad, 10000, true);
}

void MenuScreen3::BuildPictures()
{
    SpriteLayer* layer = owner->get_SpriteLayer();
    QuadBatch* batch = owner->get_BatchC();
    spriteA = layer->AllocSprite(3);
    spriteB = layer->AllocSprite(3);
    offset = Vector3 {};
    // The exact comparison works because 0.5 has an exact float value. The wide-screen test comes
    // second and assigns instead of adding, so its offset replaces the half-scale one when both
    // hold.
    if (GameTuning::layoutScale == 0.5f)
        offset = StageLayout::Vector(3);
    if (GameTuning::wideScreen)
        offset = StageLayout::Vector(6);
    quadA = layer->AddColoredQuad(spriteA, batch, ColorTable::Get(kPictureA), StageLayout::Vector(0) + offset);
    quadB = layer->AddColoredQuad(spriteB, batch, ColorTable::Get(kPictureB), StageLayout::Vector(9) + StageLayout::Vector(0) + offset);
    const float pictureScale = GameTuning::wideScreen ? kWidePictureScale : kPictureScale;
    layer->SetScale(spriteA, pictureScale);
    layer->SetScale(spriteB, pictureScale);
    // The draw orders are -100 for the first picture, 100 for the second and 10000 for the marker,
    // so the three keep a fixed sequence within the shared batch.
    batch->SetDrawOrder(quadA, -100, true);
    batch->SetDrawOrder(quadB, 100, true);
    layer->StopTweens(spriteA);
    layer->AddTween(spriteA, kPictureMove, kPictureEasing, Vector3 {}, StageLayout::Vector(15), kPictureSlide, 0.0f);
    layer->StopTweens(spriteB);
    const Vector3 extra = GameTuning::wideScreen ? StageLayout::Vector(12) : Vector3 {};
    // Both pictures travel by vector 15. The second starts from vector 9 and so carries it in its
    // end point too, and a wide screen sends it further by vector 12.
    layer->AddTween(spriteB, kPictureMove, kPictureEasing, StageLayout::Vector(9), StageLayout::Vector(15) + StageLayout::Vector(9) + extra, kPictureSlide, 0.0f);
}

// The marker's sprite and its bus registration go together.
void MenuScreen3::RemoveMarker()
{
    ActionButton::Release(marker);
    // The button object stays referenced after its release, so its sprite id is set to -1 to keep
    // it from naming the sprite it had.
    if (marker != nullptr)
        marker->SetSpriteId(-1);
}

void MenuScreen3::FreePictures()
{
    SpriteLayer* layer = owner->get_SpriteLayer();
    FreeSprite(layer, spriteA);
    FreeSprite(layer, spriteB);
}

void RegisterMenuScreen3Class(const char* image)
{
    using T = MenuScreen3;
    Vaxo::Class<T>(image, "Game", "MenuScreen3")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, owner, marker, markerQuad, spriteA, spriteB, quadA, quadB, offset, scale)
        VAXO_METHODS(T, Init, Enter, Execute, Exit, OnMessage, BuildMarker, BuildPictures, RemoveMarker, FreePictures);
}
}
