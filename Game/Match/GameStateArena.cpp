#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"

// The arena's staging: the scenery props' entrance, the arena's growth to its tuned scale, and
// the arena's showing and hiding around a match. A scenery prop pops in by growing from nothing in
// its own colours and the arena grows to full size; around a match the arena and the centre piece
// dim and brighten.
namespace Game
{
namespace
{
constexpr float kCentrePieceFlashFrom = 1.0f;
constexpr float kCentrePieceFlashTo = 0.5f;
constexpr float kCentrePieceFlashSeconds = 1.3f;
constexpr int32_t kPropsChannel = 9;
// The props become visible this long after their entrance starts.
constexpr float kPropsShowDelay = 0.1f;
constexpr float kArenaEntranceSeconds = 2.0f;
constexpr float kArenaShowSeconds = 1.0f;
constexpr float kCentrePieceShown = 0.5f;
constexpr float kCentrePieceLayoutScale = 1.35f;
constexpr int32_t kArenaScaleTween = static_cast<int32_t>(SpriteTweenKind::Scale);
constexpr int32_t kLayoutEasing = 4;
constexpr float kLayoutSeconds = 1.0f;

template<class Action>
void ForEachSceneryProp(Action action)
{
    action(GameState::extraProp);
    for (int32_t i = 0; i < Vaxo::ArrayLength(GameState::props); ++i)
        action(Vaxo::ArrayAt<TweenedFloat*>(GameState::props, i));
}

template<class Action>
void ForEachSpawnedPlayer(Action action)
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(GameState::players); ++slot)
    {
        ICharacter* player = GameState::PlayerAt(slot);
        // A slot stays empty until its character is made.
        if (player != nullptr && player->IsSpawned())
            action(player);
    }
}
}

void GameState::IntroduceProps()
{
    HideProps();
    extraProp->ResetPose();
    for (int32_t i = 0; i < Vaxo::ArrayLength(props); ++i)
    {
        TweenedFloat* prop = Vaxo::ArrayAt<TweenedFloat*>(props, i);
        prop->ResetPose();
        prop->PopIn();
    }
    arenaProp->ScaleTo(kArenaEntranceSeconds, 1.0f);
    extraProp->PopIn();
    MessageDispatcher::SendDelayed(kPropsChannel, GameText<ShowPropsText>(), 0, 0.0f, {}, kPropsShowDelay);
}

void GameState::HideProps()
{
    ForEachSceneryProp([](TweenedFloat* prop) {
        prop->HideModel();
        prop->ResetPose();
    });
}

void GameState::ShowProps()
{
    ForEachSceneryProp([](TweenedFloat* prop) { prop->ShowModel(); });
}

void GameState::LayoutWorld()
{
    const SpriteId arena = arenaProp->GetSpriteId();
    worldSprites->AddTween(arena, kArenaScaleTween, kLayoutEasing, UniformScale(worldSprites->GetBaseScale(arena)), UniformScale(GameTuning::arenaScale),
                           kLayoutSeconds, 0.0f);
    if (!GameTuning::lowMemoryDevice)
        worldSprites->SetScale(centrePiece->GetSpriteId(), kCentrePieceLayoutScale);
}

void GameState::ShowArena()
{
    arenaProp->FadeTo(kArenaShowSeconds, 1.0f);
    if (!GameTuning::lowMemoryDevice)
        centrePiece->FadeTo(kArenaShowSeconds, kCentrePieceShown);
    ForEachSpawnedPlayer([](ICharacter* player) { player->SetBrightness(0.0f); });
    ForEachSpawnedPlayer([](ICharacter* player) { player->StartFlash(1.0f); });
}

void GameState::HideArena()
{
    arenaProp->FadeOut(0.0f);
    if (!GameTuning::lowMemoryDevice)
        centrePiece->FadeOut(0.0f);
    ForEachSpawnedPlayer([](ICharacter* player) { player->StartFlash(0.0f); });
    if (worldObject != nullptr)
        worldObject->Cue();
}

void GameState::PulseCentrePiece()
{
    if (!GameTuning::lowMemoryDevice && centrePiece != nullptr)
        centrePiece->Tween(kCentrePieceFlashFrom, kCentrePieceFlashTo, kCentrePieceFlashSeconds);
}
}
