#include <cmath>

#include "Game/Core/CatchClock.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/RespawnSpot.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Screen.h"

// Putting players on the arena and popping the coloured bubbles that fly from a player towards
// that player's corner of the screen.
namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Vector3;

constexpr float kCornerOffset = 2.2f;
constexpr float kEffectHeight = 1.25f;
constexpr float kEffectLifetime = 0.9f;
// A random whole heading from -180 to 179 degrees.
constexpr int32_t kWorldObjectHeadingLow = -180;
constexpr int32_t kWorldObjectHeadingHigh = 180;
constexpr float kBubbleLift = 2.0f;
constexpr float kWideScreenPixels = 1024.0f;
constexpr float kOffScreen = 50.0f;
constexpr float kSwayWidth = 25.0f;
constexpr int32_t kRemoveChannel = 9;

struct BubbleLook
{
    Vector3 rgb;
    float rotation;
    // The flight target's signs: -1 to the left or bottom edge, 1 to the right or top edge.
    float sideX;
    float sideY;
};

constexpr BubbleLook kBubbleLooks[4] = {
    {{0.75f, 0.0f, 0.0f}, 225.0f, -1.0f, 1.0f},
    {{0.0f, 0.3f, 1.0f}, 135.0f, 1.0f, 1.0f},
    {{1.0f, 0.5f, 0.0f}, 315.0f, -1.0f, -1.0f},
    {{0.0f, 0.9f, 0.1f}, 45.0f, 1.0f, -1.0f},
};

int32_t Property(QuadTweenProperty property) { return static_cast<int32_t>(property); }

// The heading that faces the arena's centre from (x, z).
float HeadingOf(float x, float z) { return std::atan2(z, x) * -57.29578f - 90.0f; }

Vector3 FlightTarget(const BubbleLook& look)
{
    const float halfWidth = ScreenMetrics::virtualWidth / 2.0f + kOffScreen;
    const float halfHeight = ScreenMetrics::virtualHeight / 2.0f + kOffScreen;
    return {look.sideX * halfWidth, look.sideY * halfHeight, 3.0f};
}

// A player comes back clear of the world object and, in mode 5, of the corner it runs to.
RespawnKeepOut RespawnKeepOutNow()
{
    RespawnKeepOut keepOut;
    if (GameState::worldObject == nullptr)
        return keepOut;
    keepOut.hasObject = true;
    keepOut.object = GameState::worldObject->GetPosition();
    if (!GameState::IsMode5())
        return keepOut;
    keepOut.target = GameState::worldObject->CornerTarget();
    keepOut.hasTarget = keepOut.target != Vector3 {0.0f, 0.0f, 0.0f};
    return keepOut;
}

// Where the bubble starts: above the player, in screen pixels from the screen's centre.
Vector3 BubbleStart(ICharacter* player)
{
    Vector3 p = player->GetPosition();
    const float width = static_cast<float>(QuorlEngine::Screen::get_width());
    if (width > kWideScreenPixels)
        p = p / ScreenMetrics::scale;
    p = p + Vector3 {0.0f, kBubbleLift, 0.0f};
    const Vector3 centre = {width / 2.0f, static_cast<float>(QuorlEngine::Screen::get_height()) / 2.0f, 0.0f};
    return QuorlEngine::Camera::get_main()->WorldToScreenPoint(p) - centre;
}

// One step of the focus player's bubble size per bubble: 0.7, then 0.5 after five seconds of
// focus, then 0.65 after ten.
void EscalateBubble()
{
    const float focusFor = GameState::elapsedTime - GameState::focusTime;
    if (GameState::bubbleLevel == 0)
    {
        GameState::bubbleLevel = 1;
        GameState::bubbleScale = 0.7f;
    }
    else if (GameState::bubbleLevel == 1 && focusFor > 5.0f)
    {
        GameState::bubbleLevel = 2;
        GameState::bubbleScale = 0.5f;
    }
    else if (GameState::bubbleLevel == 2 && focusFor > 10.0f)
    {
        GameState::bubbleLevel = 3;
        GameState::bubbleScale = 0.65f;
    }
}

// A gain: the bubble pops in large, flashes white and settles; it flies for two seconds.
float PopBurst(QuadBatch* batch, QuadId quad, Vector3 rgb)
{
    const float from = GameState::IsMode5() ? 3.0f : 1.8f;
    const float to = GameState::IsMode5() ? 1.8f : 1.2f;
    const Vector3 white = {1.0f, 1.0f, 1.0f};
    batch->AddTweenTo(quad, Property(QuadTweenProperty::Scale), 3, Vector3 {from, from, from}, Vector3 {to, to, to}, 0.3f, 0.15f);
    batch->AddTweenTo(quad, Property(QuadTweenProperty::ColorRgb), 0, rgb, white, 0.15f, 0.0f);
    batch->AddTweenTo(quad, Property(QuadTweenProperty::ColorRgb), 0, white, rgb, 0.15f, 0.15f);
    return 2.0f;
}

// The focus player's periodic bubble: its escalated size and colour; it flies for three seconds.
float PopPeriodic(QuadBatch* batch, QuadId quad, Vector3 rgb)
{
    batch->SetScale(quad, GameState::bubbleScale);
    batch->SetColorAndChildren(quad, true, Color {rgb.x, rgb.y, rgb.z, GameState::bubbleAlpha});
    return 3.0f;
}

void AddSway(QuadBatch* batch, QuadId quad)
{
    const TweenId sway = batch->AddTweenTo(quad, Property(QuadTweenProperty::PositionDelta), 1, Vector3 {-kSwayWidth, 0.0f, 0.0f},
                                           Vector3 {kSwayWidth, 0.0f, 0.0f}, 1.0f, 0.0f);
    // A full batch or pool gave no tween.
    if (sway < 0)
        return;
    batch->tweenPool->SetPingPong(sway);
    batch->tweenPool->SetLoops(sway, -1);
}
}

void GameState::PlaceAtCorner(int32_t slot)
{
    const float x = slot == 0 || slot == 2 ? -kCornerOffset : (slot == 1 || slot == 3 ? kCornerOffset : 0.0f);
    const float z = slot == 0 || slot == 1 ? kCornerOffset : (slot == 2 || slot == 3 ? -kCornerOffset : 0.0f);
    ICharacter* player = PlayerAt(slot);
    player->Reset();
    player->Spawn(x, 0.0f, z, HeadingOf(x, z));
}

bool GameState::IsSpotFree(float x, float y, float z, float radius)
{
    const Vector3 spot = {x, y, z};
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(players); ++slot)
    {
        ICharacter* player = PlayerAt(slot);
        if (player != nullptr && (player->GetPosition() - spot).get_sqrMagnitude() < radius * radius)
            return false;
    }
    return true;
}

void GameState::RespawnAtRandomSpot(int32_t slot, bool stunned)
{
    const Vector3 spot = FindRespawnSpot(RespawnKeepOutNow());
    SpawnPlayer(slot, stunned, spot.x, spot.y, spot.z);
}

void GameState::SpawnPlayer(int32_t slot, bool stunned, float x, float y, float z)
{
    EffectSprite::New(worldSprites, effectPrefab, Vector3 {x, y, z} + Vector3::get_up() * kEffectHeight, kEffectLifetime);
    GameAudio::PlayClip(joinClip, 1.0f);
    ICharacter* player = PlayerAt(slot);
    player->Spawn(x, y, z, HeadingOf(x, z));
    if (stunned)
        player->Stun(0);
    else
        player->Unfreeze();
    player->SetBrightness(1.0f);
}

void GameState::PlaceWorldObjectRandomly(float x, float y, float z)
{
    worldObject->PlaceAt(x, y, z, static_cast<float>(QuorlEngine::Random::RangeInt(kWorldObjectHeadingLow, kWorldObjectHeadingHigh)));
    worldObject->Reveal();
    CatchClock::MarkFree();
}

void GameState::ShowPlayerBubble(int32_t slot, bool burst)
{
    if (slot == -1 || !IsInModeScene())
        return;
    const BubbleLook& look = kBubbleLooks[slot];
    const Vector3 start = BubbleStart(PlayerAt(slot));
    VArrayOf<int32_t>* frames = FrameTable::GetFrameIndexList();
    const QuadFrame frame = FrameTable::GetFrame(Vaxo::ArrayAt<int32_t>(frames, QuorlEngine::Random::RangeInt(0, FrameTable::kIndexListLength)));
    QuadBatch* batch = overlayBatch;
    const QuadId quad = batch->AddQuadFromTemplate(frame, start);
    EscalateBubble();
    const float flight = burst ? PopBurst(batch, quad, look.rgb) : PopPeriodic(batch, quad, look.rgb);
    batch->SetRotation(quad, Vector3 {0.0f, 0.0f, look.rotation});
    batch->AddTweenTo(quad, Property(QuadTweenProperty::Position), 0, start, FlightTarget(look), flight, 0.0f);
    AddSway(batch, quad);
    MessageDispatcher::SendDelayed(kRemoveChannel, GameText<RemoveBubbleText>(), quad, -1.0f, Vector3::get_zero(), flight);
}
}
