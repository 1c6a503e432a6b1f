/*
 * Runs one visit's portal as a sprite whose per-frame update drives everything after Open. Open
 * claims the visit on the director, sets the release and close times from the game clock and
 * builds the ring. Each update then rescales the ring, spawns the visitor at the first time and
 * frees the sprite at the second. isOpen means that a release is still pending, not that the ring
 * is visible.
 */
#include "Game/Modes/Mode11/VisitorPortal.h"

#include <cmath>
#include <numbers>

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Mode11/VisitorDirector.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
constexpr QuorlEngine::Vector3 kRingOffset {0.0f, 0.2f, 0.0f};
constexpr QuorlEngine::Vector3 kRingTurn {90.0f, 0.0f, 0.0f};
}

VisitorPortal* VisitorPortal::New(VObject* owner, SpriteLayer* layer, ArenaTarget* visitor)
{
    return NewOnLayer<VisitorPortal>(owner, layer, visitor);
}

void VisitorPortal::Init(VObject* creator, SpriteLayer* onLayer, ArenaTarget* released)
{
    InitOnLayer(creator, onLayer);
    visitor = released;
    // -1 stands for no sprite, which lets Hide run before the first Open.
    spriteId = -1;
    isOpen = false;
}

void VisitorPortal::Open()
{
    Mode11::ModeDirector* director = Mode11::VisitorDirector(owner);
    if (director->get_VisitorActive() || director->IsVisitorPresent())
        return;
    // Marked at opening rather than at release, so a second Open during the 1.8 s wait is turned
    // away.
    director->MarkVisitorActive();
    isOpen = true;
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    releaseTime = now + kReleaseSeconds;
    closeTime = now + kOpenSeconds;
    Build();
    if (!GameTuning::lowMemoryDevice)
        GameAudio::PlayClip(Vaxo::Static<&GameState::modeClipF>(), 1.0f);
}

void VisitorPortal::Build()
{
    // A portal still showing from the last visit gives its sprite up first.
    Hide();
    spriteId = layer->CreateSprite(kSpriteKind, false, QuorlEngine::Vector3 {});
    QuadBatch* batch = Vaxo::Static<&GameState::worldBatch>();
    const QuadId ring = layer->AddColoredQuad(spriteId, batch, FrameTable::GetFrame(kRingFrame), kRingOffset);
    batch->SetRotation(ring, kRingTurn);
    batch->SetScale(ring, kRingScale);
    // Starts at zero, where the sine curve also starts, so the ring does not flash at full size
    // before its first update.
    layer->SetScale(spriteId, 0.0f);
    layer->SetBehaviour(spriteId, this);
}

void VisitorPortal::OnSpriteUpdateBody()
{
    Pulse();
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    // At most one step runs per update: if a long frame passes both times, the visitor is released
    // first and the ring goes on the next update.
    if (isOpen && now >= releaseTime)
        Release();
    else if (!isOpen && now >= closeTime)
        Hide();
}

void VisitorPortal::Pulse()
{
    const float left = closeTime - Vaxo::Static<&GameState::elapsedTime>();
    // Half a sine wave over the open time: 3.2 s left gives 0, 1.6 s left gives the peak of 4, and
    // 0 s left gives 0 again.
    layer->SetScale(spriteId, kPeakScale * std::sin(left / kOpenSeconds * std::numbers::pi_v<float>));
}

void VisitorPortal::Release()
{
    isOpen = false;
    visitor->Spawn();
}

// Clearing isOpen cancels a pending release; after the release this only removes the ring, as the
// visitor has already spawned.
void VisitorPortal::Close()
{
    isOpen = false;
    Hide();
}

void VisitorPortal::Hide()
{
    if (spriteId == -1)
        return;
    layer->FreeSprite(spriteId);
    spriteId = -1;
}

void RegisterVisitorPortal(const char* image)
{
    using T = VisitorPortal;
    Vaxo::Class<T, SpriteObject>(image, "Mode11", "VisitorPortal")
        VAXO_FIELDS(T, releaseTime, closeTime, visitor, isOpen)
        VAXO_METHODS(T, New, Open)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate")
        VAXO_METHODS(T, Close, Hide);
}
}
