/*
 * Makes the pause buttons and afterwards works on them only through their sprite id on the game
 * state's screen sprites. Nothing is kept here, so the caller holds each button and passes it back
 * for placing, tweening and freeing.
 */
#include "Game/Modes/Common/PauseDisplays.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/FrameTable.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kPauseButtonFrame = 8;
constexpr int32_t kDisplayScaleTween = static_cast<int32_t>(SpriteTweenKind::Scale);
}

CaptionButton* NewPauseDisplay()
{
    return CaptionButton::New(nullptr, Vaxo::Static<&GameState::screenSprites>(), Vaxo::Static<&GameState::screenBatch>(), Vaxo::Static<&GameState::uiFont>(), FrameTable::GetFrame(kPauseButtonFrame));
}

void PlacePauseDisplay(CaptionButton* display, Vector3 rotation, Vector3 position)
{
    Vaxo::Static<&GameState::screenSprites>()->SetRotation(display->spriteId, rotation);
    Vaxo::Static<&GameState::screenSprites>()->SetPosition(display->spriteId, position);
}

CaptionButton* NewEdgeDisplay(float side)
{
    CaptionButton* display = NewPauseDisplay();
    // The side is a plain factor for both values: -1 gives -90 degrees at x = -screenEdgeX, 1
    // gives 90 degrees at x = screenEdgeX.
    PlacePauseDisplay(display, Vector3 {0.0f, 0.0f, 90.0f * side}, Vector3 {GameTuning::screenEdgeX * side, 0.0f, 0.0f});
    return display;
}

void BouncePauseDisplayIn(CaptionButton* display)
{
    Vaxo::Static<&GameState::screenSprites>()->AddTween(display->spriteId, kDisplayScaleTween, static_cast<int32_t>(EaseKind::OutBounce), Vector3 {}, Vector3 {1.0f, 1.0f, 1.0f}, 0.5f, 0.5f);
}

void ShrinkPauseDisplay(CaptionButton* display)
{
    // Starts from 1.1, so a full-size button jumps slightly larger before it vanishes; the 0.1 s
    // fits within the 0.25 s the playing state waits before its pause message.
    Vaxo::Static<&GameState::screenSprites>()->AddTween(display->spriteId, kDisplayScaleTween, static_cast<int32_t>(EaseKind::OutQuad), Vector3 {1.1f, 1.1f, 1.1f}, Vector3 {}, 0.1f, 0.0f);
}

void FreePauseDisplay(CaptionButton* display)
{
    if (display != nullptr)
        Vaxo::Static<&GameState::screenSprites>()->FreeSprite(display->spriteId);
}
}
