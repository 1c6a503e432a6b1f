/*
 * Drives one sprite-backed object that can be placed, shown, faded, caught and carried. Each
 * sprite update advances the fade, moves the object by the rules of the current mode, and then
 * copies the resulting position to the trail, the texture offset and the separate body. The
 * layer's sprite record is the source of that position. Contacts announce a catch by message and
 * leave setting the holder to whoever calls SetHolder. Texts arriving on the command channel are
 * mapped to numbers and run as commands.
 */
#include "Game/Flow/Arena/WorldObject.h"

#include <cmath>

#include "Game/Core/ICharacter.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/Message.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Core/ExtraCarrier.h"
#include "Game/Flow/Startup/IGameScreen.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Sprites/AngleUnits.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteTurn.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kStartScale = 1.3f;
constexpr float kCornerGameScale = 1.1f;
constexpr float kHighlightStep = 0.01f;
constexpr float kRiseStep = 0.01f;
// The share of the remaining ground distance covered per update: from 4 units away the object
// moves 1, then 0.75, so it eases in behind its holder.
constexpr float kFollowShare = 0.25f;
// Squared, to be compared without a root: a free point lies at least 2 units from the nearest
// player, and by the next constant at least 1 unit from the last placement.
constexpr float kFreeDistanceSquared = 4.0f;
constexpr float kAwayFromLastSquared = 1.0f;
constexpr float kRelocateRange = 3.0f;
constexpr float kNearAnchorRange = 1.1f;
// Also squared; it stands for a distance of about 6.16 units.
constexpr float kCornerRoamDistanceSquared = 38.0f;
constexpr int32_t kScaleTweenKind = 2;

int32_t Ease(EaseKind kind) { return static_cast<int32_t>(kind); }

// The body's yaw is 90 degrees less the heading: the turn about y alone, as the sprites take it.
void FaceHeading(QuorlEngine::GameObject* body, float heading)
{
    // Heading 0, along positive x, becomes yaw 90; heading 90, along positive z, becomes yaw 0.
    body->get_transform()->set_rotation(SpriteTurn(Vector3 {0.0f, 90.0f - heading, 0.0f}));
}

float DistanceSquared(Vector3 a, Vector3 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The players of the game state's slots that exist.
template<class Visit>
void ForEachPlayer(Visit visit)
{
    if (Vaxo::Static<&GameState::players>() == nullptr)
        return;
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::players>()); ++slot)
        if (ICharacter* player = Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), slot); player != nullptr)
            visit(player);
}

// Clearance is measured on the ground: a player standing higher or lower than the object's
// ground height is no farther from where it lands.
float NearestPlayerDistanceSquared(Vector3 point)
{
    // Without any player the result stays infinite, so every point counts as clear of players.
    float nearest = INFINITY;
    ForEachPlayer([&](ICharacter* player) {
        const Vector3 at = player->GetPosition();
        nearest = std::fmin(nearest, DistanceSquared(point, Vector3 {at.x, point.y, at.z}));
    });
    return nearest;
}

QuorlEngine::Renderer* RendererOf(QuorlEngine::GameObject* target)
{
    if (!QuorlEngine::Object::op_Implicit(target))
        return nullptr;
    // The prefabs draw with a part below their root.
    QuorlEngine::Renderer* renderer = target->GetComponentInChildren<QuorlEngine::Renderer>();
    // A missing renderer is turned into a plain null, which lets the callers use a simple pointer
    // test.
    return QuorlEngine::Object::op_Implicit(renderer) ? renderer : nullptr;
}

// Local numbers for the pattern texts, so that NextTarget can switch on them.
enum Pattern : int32_t
{
    kRoam,
    kNearAnchor,
    kRingPath,
    kPushedIn,
    kStarPath,
    kExactPoint,
};

enum Command : int32_t
{
    kDim,
    kDarken,
    kPunch,
    kBeginWaiting,
};

int32_t PatternOf(VString* pattern)
{
    return TextCase<When<kRoam, RoamPatternText>,
                    When<kNearAnchor, NearAnchorPatternText>,
                    When<kRingPath, RingPathPatternText>,
                    When<kPushedIn, PushedInPatternText>,
                    When<kStarPath, StarPathPatternText>,
                    When<kExactPoint, ExactPointPatternText>>(WorldObject::patternCases, pattern);
}
}

void WorldObject::StaticInit()
{
    holdTime = 0.2f;
    const Vector3 corners[kCornerCount] = {{-0.95f, 0.0f, 3.05f}, {2.6f, 0.0f, 1.8f}, {1.85f, 0.0f, -2.78f}, {-2.6f, 0.0f, -1.7f}};
    baseCorners = Vaxo::NewArrayOf<Vector3>(kCornerCount);
    scaledCorners = Vaxo::NewArrayOf<Vector3>(kCornerCount);
    cornerTable = Vaxo::NewArrayOf<Vector3>(kCornerCount);
    // The three tables start out equal but are separate arrays, so writing to one leaves the
    // others as they are.
    for (int32_t i = 0; i < kCornerCount; ++i)
        PointAt(baseCorners, i) = PointAt(scaledCorners, i) = PointAt(cornerTable, i) = corners[i];
    // -1 is no index into the tables: no corner has been chosen yet.
    currentCorner = -1;
}

WorldObject* WorldObject::New(VObject* owner, SpriteLayer* layer)
{
    auto* object = Vaxo::New<WorldObject>();
    object->Init(owner, layer);
    return object;
}

void WorldObject::Init(VObject* creator, SpriteLayer* onLayer)
{
    nextTarget = anchor = {0.0f, 0.0f, 0.0f};
    ringPath = Vaxo::NewArrayOf<Vector3>(8);
    starPath = Vaxo::NewArrayOf<Vector3>(5);
    centrePath = Vaxo::NewArrayOf<Vector3>(8);
    // Has to be set before Build, whose texture zoom is computed from it.
    scale = kStartScale;
    jumpsReset = 3;
    lastCorner = -1;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    holder = kNobody;
    trail = WorldObjectTrail::New();
    fade = Vector3TweenPool::New(1);
    // A negative index means that no fade has been started, which StopFade and ApplyFadeTween both
    // check.
    fadeTween = -1;
    Build();
    pickable = true;
    // Hiding comes after Build because it switches off the renderers made there. It also clears
    // the holder and the game state's focus values.
    Hide();
    catchable = true;
}

void WorldObject::BuildBody()
{
    spriteId = layer->CreateSprite(kSpriteKind, true, Vector3 {0.0f, 0.05f, 0.0f});
    // A bundle without the prefabs still gets an object to place and carry, with nothing to show.
    model = QuorlEngine::Object::op_Implicit(Vaxo::Static<&GameState::worldObjectModelPrefab>()) ? layer->AttachModel(spriteId, Vaxo::Static<&GameState::worldObjectModelPrefab>(), 1.0f)
                                                                                : nullptr;
    layer->SetBehaviour(spriteId, this);
    layer->InitShapes(spriteId);
    layer->AddCircle(spriteId, Vector3 {0.0f, 0.0f, 0.0f}, 1.0f);
    layer->UpdateBoundRadius(spriteId);
    layer->SetCollisionGroup(spriteId, 1);
    layer->SetColor(spriteId, true, 1.0f, 1.0f, 1.0f, 1.0f);
    layer->Record(spriteId).damping = 0.0f;
    layer->SetBaseScale(spriteId, 1.0f);
    // The body is never left null: without the prefab an empty game object takes its place,
    // because PlaceAt and the sprite update move its transform without checking.
    body = QuorlEngine::Object::op_Implicit(Vaxo::Static<&GameState::worldObjectExtraPrefab>())
               ? static_cast<GameObject*>(QuorlEngine::Object::Instantiate(Vaxo::Static<&GameState::worldObjectExtraPrefab>()))
               : GameObject::New(GameText<WorldObjectAnnounceText>());
    ApplyTextureZoom();
    // From here on, texts sent on the command channel reach OnMessage.
    MessageDispatcher::AddListener(this, kCommandChannel);
}

// Puts the object down free of any holder, with its look reset. The holder number alone is cleared
// here; the game state's focus values stay, unlike in ClearHolder.
void WorldObject::PlaceAt(float x, float y, float z, float heading)
{
    highlight = 0.0f;
    if (GameState::IsMode5())
        scale = kCornerGameScale;
    holder = kNobody;
    FaceHeading(body, heading);
    body->get_transform()->set_position(Vector3 {x, y, z});
    // The sprite takes x and z but always lies at ground height, while the body was just given the
    // caller's y. The next sprite update moves the body to the sprite's position.
    SetGroundPosition(x, y, z);
    layer->SetBaseScale(spriteId, scale);
    ApplyTextureZoom();
    trail->current.position = Vector3 {x, y, z};
    SetTextureOffset(Vector3 {x, y, z});
    // Remembered so that DrawFreePoint can avoid putting the object back in nearly the same spot.
    lastPlaced = Vector3 {x, y, z};
    // Outside mode 5 the body keeps the heading given here; in mode 5 every update turns it by its
    // position instead.
    keepHeading = !GameState::IsMode5();
    ShowAndAnnounce();
    if (GameState::IsMode5())
    {
        // A placement puts the corner run back to idle; the command to begin waiting moves it on.
        cornerState = CornerRunState::Idle;
        catchable = true;
    }
}

void WorldObject::Relocate()
{
    // The holder is dropped even when the check below fails, so an object with another owner is
    // freed but stays where it is.
    holder = kNobody;
    if (Vaxo::AsInterface<IGameScreen>(owner) == nullptr ||
        !Vaxo::StringEquals(Vaxo::Via<IGameScreen>(owner)->get_Name(), GameText<GameStateNameText>()))
        return;
    const Vector3 point = DrawFreePoint();
    // The heading is the direction from the centre to the point: (0, 2) on the ground gives 90
    // degrees, which FaceHeading turns into yaw 0.
    PlaceAt(point.x, point.y, point.z, std::atan2(point.z, point.x) * kRadiansToDegrees);
}

// Draws until a point is clear of every player and of the last placement; when the field is too
// full for one, the draw farthest from its nearest player.
Vector3 WorldObject::DrawFreePoint()
{
    Vector3 best {0.0f, kGroundHeight, 0.0f};
    // Lower than any squared distance, so the first rejected draw is already kept as a fallback.
    float bestClearance = -1.0f;
    for (int32_t draw = 0; draw < kMaxDraws; ++draw)
    {
        const float x = QuorlEngine::Random::Range(-kRelocateRange, kRelocateRange);
        const float z = QuorlEngine::Random::Range(-kRelocateRange, kRelocateRange);
        const Vector3 point {x, kGroundHeight, z};
        const float clearance = NearestPlayerDistanceSquared(point);
        // A point 1.5 units from the nearest player has a clearance of 2.25 and is rejected, but
        // it still competes as the fallback. The fallback looks at players alone and may lie close
        // to the last placement.
        if (clearance >= kFreeDistanceSquared && DistanceSquared(point, lastPlaced) >= kAwayFromLastSquared)
            return point;
        if (clearance > bestClearance)
        {
            bestClearance = clearance;
            best = point;
        }
    }
    QuorlEngine::Debug::LogWarning(GameText<WorldObjectNoFreePointText>());
    return best;
}

void WorldObject::RevealBody()
{
    visual = WorldObjectVisual::Shown;
    SetRenderersOn(true);
    SetColour(1.0f);
    // A fade left running would overwrite the full alpha on the next sprite update.
    StopFade();
}

// A tween that has already ended is no longer there to remove.
void WorldObject::StopFade()
{
    if (fadeTween >= 0 && fade->IsActive(fadeTween))
        fade->Remove(fadeTween);
}

void WorldObject::HideBody()
{
    visual = WorldObjectVisual::Hidden;
    SetRenderersOn(false);
    // Hiding also takes the object away from whoever carries it.
    ClearHolder();
}

// Half transparent, but the holder is kept, unlike in HideBody.
void WorldObject::ShowFaint()
{
    visual = WorldObjectVisual::Faint;
    SetRenderersOn(true);
    SetColour(0.5f);
}

void WorldObject::ShowAndAnnounceBody()
{
    SetRenderersOn(true);
    SetColour(1.0f);
    MessageDispatcher::Broadcast(kAnnounceChannel, GameText<WorldObjectAnnounceText>(), -1, 0.25f, Vector3 {0.0f, 0.0f, 0.0f});
}

// Begins at full alpha, whatever is showing at the time, and reaches zero in half a second. Only
// the tween is started here; the sprite updates apply its values.
void WorldObject::FadeOut() { fadeTween = fade->AddScalarTween(Ease(EaseKind::InQuad), 1.0f, 0.0f, 0.5f, 0.0f); }

// Jumps to 0.4 and reaches full alpha within a tenth of a second, which reads as a short flash.
void WorldObject::FlashIn() { fadeTween = fade->AddScalarTween(Ease(EaseKind::InQuad), 0.4f, 1.0f, 0.1f, 0.0f); }

void WorldObject::FadeTo(float target) { FadeToOver(target, 0.5f); }

// The one fade slot goes to the cue, whatever fade ran before.
void WorldObject::Cue()
{
    StopFade();
    FadeTo(0.0f);
}

void WorldObject::FadeToOver(float target, float duration)
{
    fadeTween = fade->AddScalarTween(Ease(EaseKind::InOutQuad), layer->Record(spriteId).color.r, target, duration, 0.0f);
}

void WorldObject::Drop() { ClearHolder(); }

// Resets the object's holder together with the game state's focus player, focus flags and last
// player, so that none of them still names a former carrier.
void WorldObject::ClearHolder()
{
    holder = kNobody;
    Vaxo::Static<&GameState::focusPlayer>() = kNobody;
    if (Vaxo::Static<&GameState::focused>() != nullptr)
        for (int32_t slot = 0; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::focused>()); ++slot)
            Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::focused>(), slot) = false;
    Vaxo::Static<&GameState::lastPlayer>() = kNobody;
}

void WorldObject::Release()
{
    // The holder goes first, so the object is already free while the flash runs.
    ClearHolder();
    FlashIn();
}

// Records the number and nothing else. The following updates do the moving, and the game state's
// focus values are left to the caller.
void WorldObject::SetHolder(int32_t player) { holder = player; }

void WorldObject::CreditTake(int32_t player)
{
    // The flag is cleared on the game state's object, which need not be this one. In mode 5 this
    // stops further contacts from announcing a catch until the flag is set again; FollowHolder
    // sets it on every update.
    if (Vaxo::Static<&GameState::worldObject>() != nullptr)
        Vaxo::Static<&GameState::worldObject>()->catchable = false;
    // Comes back through OnMessage on the same channel and starts the bounce and the music.
    MessageDispatcher::Send(kCommandChannel, GameText<WorldObjectPunchText>());
    MessageDispatcher::Broadcast(kCelebrateChannel, GameText<CharacterCelebrateText>(), player, -1.0f, Vector3 {0.0f, 0.0f, 0.0f});
}

QuorlEngine::Vector3 WorldObject::GetPosition() { return layer->Record(spriteId).position; }

// The height argument is deliberately unnamed and unused: callers can pass a whole position, and
// the sprite still ends up at ground height.
void WorldObject::SetGroundPosition(float x, float, float z) { layer->SetPosition(spriteId, Vector3 {x, kGroundHeight, z}); }

void WorldObject::SnapToGround()
{
    const Vector3 p = GetPosition();
    SetGroundPosition(p.x, p.y, p.z);
}

void WorldObject::ApplyTextureZoom()
{
    if (GameState::IsMode5())
        scale = kCornerGameScale;
    // The two 1.35 cancel out, leaving scale / arenaScale. With 1.3 and 1.9636364 the zoom is
    // about 0.662.
    const float zoom = scale * ((1.35f / GameTuning::arenaScale) / 1.35f);
    if (QuorlEngine::Renderer* renderer = RendererOf(model))
        renderer->get_material()->SetTextureScale(GameText<MainTexturePropertyText>(), Vector2 {zoom, zoom});
    // Centres the zoomed section of the texture: a zoom of 0.662 starts at 0.169 and ends at
    // 0.831. SetTextureOffset adds this value, so the zoom has to be applied before the offset.
    textureCentre = Vector2 {0.5f - zoom * 0.5f, 0.5f - zoom * 0.5f};
}

void WorldObject::SetTextureOffset(Vector3 position)
{
    const float c = GameTuning::arenaStepFactor;
    // The texture shifts against the movement, and the ground's z drives its second axis. At x 2,
    // a step factor of 0.0378125 moves it by about -0.0756 from the centred start.
    const Vector2 offset {-position.x * c + textureCentre.x, -position.z * c + textureCentre.y};
    if (QuorlEngine::Renderer* renderer = RendererOf(model))
        renderer->get_material()->SetTextureOffset(GameText<MainTexturePropertyText>(), offset);
}

// Changes the transparency alone, since the colour stays white. The sprite and the body are drawn
// separately, so both need the new alpha; without a model only the sprite's colour is set on the
// layer.
void WorldObject::SetColour(float alpha)
{
    if (QuorlEngine::Object::op_Implicit(model))
        layer->SetColorAndMaterial(spriteId, model, 1.0f, 1.0f, 1.0f, alpha);
    else
        layer->SetColor(spriteId, true, 1.0f, 1.0f, 1.0f, alpha);
    if (QuorlEngine::Renderer* renderer = RendererOf(body))
        renderer->get_material()->set_color(QuorlEngine::Color {1.0f, 1.0f, 1.0f, alpha});
}

void WorldObject::SetRenderersOn(bool on)
{
    if (QuorlEngine::Renderer* renderer = RendererOf(model))
        renderer->set_enabled(on);
    if (QuorlEngine::Renderer* renderer = RendererOf(body))
        renderer->set_enabled(on);
}

// Chooses the next point to head for and stores it in nextTarget; the object itself is not moved.
// The coordinates matter to the pushed-in and exact patterns only.
void WorldObject::NextTarget(VString* pattern, float x, float y, float z)
{
    // The roam range grows with the root of the arena's size: a size of 8 gives about 3.79.
    const float r = std::sqrt(2.0f * GameTuning::arenaSize * 0.9f);
    const float a = GameTuning::arenaSize;
    switch (PatternOf(pattern))
    {
        case kRoam:
            nextTarget = DrawRoamPoint(r);
            pathStep = pathStep > 4 ? 0 : pathStep + 1;
            break;
        case kNearAnchor:
            // Scatters the target up to 1.1 units to either side of the anchor on each axis. The
            // anchor is the origin until a roam draw in mode 5 moves it.
            nextTarget = {QuorlEngine::Random::Range(anchor.x - kNearAnchorRange, anchor.x + kNearAnchorRange), kGroundHeight,
                          QuorlEngine::Random::Range(anchor.z - kNearAnchorRange, anchor.z + kNearAnchorRange)};
            break;
        case kRingPath:
            nextTarget = PointAt(ringPath, pathStep);
            pathStep = (pathStep + 1) % Vaxo::ArrayLength(ringPath);
            break;
        case kPushedIn:
            // Shifts each coordinate by the arena's size towards the opposite side. With a size of
            // 8, x 7 becomes -1 and x -7 becomes 1; zero counts as positive and becomes -8. The
            // target's height is not changed.
            nextTarget.x = x < 0.0f ? x + a : x - a;
            nextTarget.z = z < 0.0f ? z + a : z - a;
            pathStep = pathStep > 2 ? 0 : pathStep + 1;
            break;
        case kStarPath:
            nextTarget = PointAt(starPath, pathStep);
            pathStep = (pathStep + 1) % Vaxo::ArrayLength(starPath);
            break;
        case kExactPoint:
            nextTarget = {x, y, z};
            pathStep = 0;
            break;
        // An unknown pattern leaves both the target and the step as they were.
        default: break;
    }
}

// In the corner game a roam point lies well away from the object (redrawn over a wider range, at
// most kMaxDraws times, keeping the last draw), and the object's place becomes the anchor.
QuorlEngine::Vector3 WorldObject::DrawRoamPoint(float range)
{
    Vector3 point {QuorlEngine::Random::Range(-range, range), kGroundHeight, QuorlEngine::Random::Range(-range, range)};
    if (!GameState::IsMode5())
        return point;
    const Vector3 own = GetPosition();
    const float wide = 1.5f * range;
    // Counting starts at 1 because the draw above is the first. The wider range matters: with a
    // size of 8 it grows from about 3.79 to 5.69, which leaves more room for points over 6.16
    // units away.
    for (int32_t draw = 1; draw < kMaxDraws && DistanceSquared(point, own) < kCornerRoamDistanceSquared; ++draw)
        point = {QuorlEngine::Random::Range(-wide, wide), kGroundHeight, QuorlEngine::Random::Range(-wide, wide)};
    if (DistanceSquared(point, own) < kCornerRoamDistanceSquared)
        QuorlEngine::Debug::LogWarning(GameText<WorldObjectNoFreePointText>());
    // This is the place the object is about to leave, so later near-anchor targets gather around
    // it and not around the new point.
    anchor = own;
    return point;
}

VString* WorldObject::RandomPattern()
{
    // The upper bound is exclusive, so the default case stands for 4. The near-anchor pattern is
    // not among the choices.
    switch (QuorlEngine::Random::RangeInt(0, 5))
    {
        case 0: return GameText<RoamPatternText>();
        case 1: return GameText<RingPathPatternText>();
        case 2: return GameText<PushedInPatternText>();
        case 3: return GameText<StarPathPatternText>();
        default: return GameText<ExactPointPatternText>();
    }
}

void WorldObject::BuildPaths() { BuildPathsAround(0.0f, 0.0f); }

// Fills the ring and star paths around the origin; the given centre goes into the first entry of
// centrePath alone. The results depend on the arena's size and scale, so the paths have to be
// built again after those change.
void WorldObject::BuildPathsAround(float cx, float cz)
{
    // Half the arena scale is kept free at the edge. With 8 and 1.9636364, t is about 7.02 and v
    // about 3.75.
    const float t = GameTuning::arenaSize - 0.5f * GameTuning::arenaScale;
    const float v = std::sqrt(t + t);
    const float w = -v;
    // One lap in steps of an eighth: points on the axes lie at distance t, the diagonal ones at v
    // on both axes, about 5.3 from the centre, so the lap swings in and out.
    const Vector3 ring[8] = {{-t, 0, 0}, {w, 0, v}, {0, 0, t}, {v, 0, v}, {t, 0, 0}, {v, 0, w}, {0, 0, -t}, {w, 0, w}};
    const Vector3 star[5] = {{0, 0, t}, {w, 0, w}, {1.3f * v, 0, 0.7f * v}, {-1.3f * v, 0, 0.7f * v}, {v, 0, w}};
    for (int32_t i = 0; i < 8; ++i)
        PointAt(ringPath, i) = ring[i];
    for (int32_t i = 0; i < 5; ++i)
        PointAt(starPath, i) = star[i];
    PointAt(centrePath, 0) = Vector3 {cx, 0.0f, cz};
}

void WorldObject::OnSpriteUpdateBody()
{
    // The fade runs before the decrease below: it refreshes the highlight while something is
    // visible, and only after its end does the highlight run down, from 0.2 in about 20 updates.
    ApplyFadeTween();
    highlight -= kHighlightStep;
    const Vector3 p = GetPosition();
    switch (Vaxo::Static<&GameState::mode>())
    {
        case 5: UpdateCornerGame(); break;
        case 11: FollowHolderOrCarrier(p); break;
        case 12:
        case 13: break;
        default: FollowHolder(p); break;
    }
    // Read again because the mode's branch may have moved the sprite; p is the position from
    // before.
    const Vector3 now = GetPosition();
    const SpriteRecord& sprite = layer->Record(spriteId);
    trail->current = {Vaxo::Static<&GameState::elapsedTime>(), now, sprite.velocity, static_cast<int32_t>(visual)};
    SetTextureOffset(now);
    body->get_transform()->set_position(now);
    // The body is a game object of its own, so position and scale have to be copied to it. The
    // sprite's scale is multiplied in, which carries a scale tween on the sprite over to the body.
    const float bodyScale = sprite.scale * scale;
    body->get_transform()->set_localScale(Vector3 {bodyScale, bodyScale, bodyScale});
    if (!keepHeading)
        TurnBodyAway(now);
}

void WorldObject::ApplyFadeTween()
{
    // A tween that ends in this update is no longer active after it, yet its end value is shown.
    const bool running = fade->activeCount > 0;
    fade->Update();
    if (!running || fadeTween < 0)
        return;
    const float a = fade->GetCurrent(fadeTween).x;
    SetColour(a);
    // Refreshed on each step that leaves the object visible; a fade that reaches zero lets the
    // highlight run out.
    if (a > 0.0f)
        highlight = holdTime;
}

void WorldObject::TurnBodyAway(Vector3 position)
{
    // The heading points from the centre out to the object. Exactly at the centre atan2 gives 0,
    // so the yaw is 90.
    const float heading = std::atan2(position.z, position.x) * kRadiansToDegrees;
    FaceHeading(body, heading);
}

void WorldObject::FollowHolder(Vector3 p)
{
    catchable = true;
    // Holders below the extra carrier's number are slots of the player array. Nobody, the extra
    // carrier and an empty slot all give null, and the object then rises in place.
    ICharacter* player = holder >= 0 && holder < kExtraCarrier && Vaxo::Static<&GameState::players>() != nullptr
                             ? Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), holder)
                             : nullptr;
    if (player != nullptr)
        MoveTowards(p, player->GetPosition());
    else
        layer->AddToPosition(spriteId, Vector3 {0.0f, kRiseStep, 0.0f});
    // Has to follow the movement, as it corrects the height or place the movement has just
    // produced.
    StayWithinReach();
}

// The object rises a little every frame and the arena's floor holds it down only while it is
// within the arena's radius, measured with its height. Carried back over the arena from beyond the
// edge, it would go on rising out of sight; pushed beyond the edge with nobody holding it, it would
// float there out of every player's reach. Over the arena it comes back to the ground, and a free
// object beyond the edge drops to a free point.
void WorldObject::StayWithinReach()
{
    const Vector3 p = GetPosition();
    const float edge = GameTuning::arenaSize;
    // Only the ground distance counts. With a size of 8, (5, 6) gives 61 and is inside, while (6,
    // 6) gives 72 and is beyond the edge.
    if (p.x * p.x + p.z * p.z < edge * edge)
    {
        if (p.y > kGroundHeight)
            SnapToGround();
        return;
    }
    // An object that is held, hidden or not open to pickup stays beyond the edge.
    if (holder == kNobody && pickable && visual != WorldObjectVisual::Hidden)
        Relocate();
}

// Holder 4, mode 11's visitor, carries the object while it has its model; without it the object
// rises in place as it does with nobody.
void WorldObject::FollowHolderOrCarrier(Vector3 p)
{
    Vector3 carrier;
    // The position is asked for only when the holder is the extra carrier. If the call fails,
    // carrier holds nothing usable and the ordinary path below takes over.
    if (holder == kExtraCarrier && Mode11::ExtraCarrierPosition(carrier))
    {
        catchable = true;
        MoveTowards(p, carrier);
        StayWithinReach();
        return;
    }
    FollowHolder(p);
}

// The holder's height is ignored: the object closes in on the ground and rises by the fixed step,
// which StayWithinReach takes back over the arena.
void WorldObject::MoveTowards(Vector3 p, Vector3 holderPosition)
{
    const float dx = (holderPosition.x - p.x) * kFollowShare;
    const float dz = (holderPosition.z - p.z) * kFollowShare;
    layer->AddToPosition(spriteId, Vector3 {dx, kRiseStep, dz});
}

void WorldObject::OnContactBody(SpriteContact* contact, int32_t)
{
    // These are the two modes in which the sprite update does not move the object either.
    if (Vaxo::Static<&GameState::mode>() == 12 || Vaxo::Static<&GameState::mode>() == 13)
        return;
    const SpriteRecord& other = layer->Record(contact->otherSprite);
    if (other.kind != kPlayerSpriteKind || !pickable)
        return;
    if (GameState::IsMode5())
    {
        // In mode 5 catchable alone decides, whoever the holder is. CreditTake clears the flag, so
        // contacts after a credited catch are ignored.
        if (catchable)
            AnnounceCatch(contact->otherSprite);
        return;
    }
    // In the other modes an object that is already held cannot be taken by touching it, and
    // nothing is caught while the mode flag is clear.
    if (holder == kNobody && GameState::IsModeFlagSet())
        CatchOutsideCornerGame(contact->otherSprite);
}

void WorldObject::AnnounceCatch(int32_t otherSprite)
{
    auto* player = Vaxo::AsInterface<ICharacter>(layer->Record(otherSprite).behaviour);
    if (player == nullptr)
        return;
    // The game state marks the player for this frame; the playing state credits the catch.
    MessageDispatcher::Broadcast(kAnnounceChannel, GameText<MarkFocusText>(), player->GetPlayerIndex(), -1.0f, Vector3 {0.0f, 0.0f, 0.0f});
}

void WorldObject::CatchOutsideCornerGame(int32_t otherSprite)
{
    auto* player = Vaxo::AsInterface<ICharacter>(layer->Record(otherSprite).behaviour);
    if (player == nullptr)
        return;
    // The game state hands the catcher the music focus and the carry.
    MessageDispatcher::Broadcast(kAnnounceChannel, GameText<WorldObjectCaughtText>(), player->GetPlayerIndex(), -1.0f, Vector3 {0.0f, 0.0f, 0.0f});
    // A catch in the middle of a fade must not leave the object half faded, so it is shown in full
    // and the fade is stopped.
    Reveal();
}

void WorldObject::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's message array, from which the text is read.
    VString* text = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text;
    RunCommand(TextCase<When<kDim, WorldObjectDimText>,
                        When<kDarken, WorldObjectDarkenText>,
                        When<kPunch, WorldObjectPunchText>,
                        When<kBeginWaiting, WorldObjectBeginWaitingText>>(commandCases, text));
}

void WorldObject::RunCommand(int32_t command)
{
    switch (command)
    {
        case kDim: DimForCommand(); break;
        case kDarken: DarkenOverlays(); break;
        case kPunch: PunchAndResumeMusic(); break;
        case kBeginWaiting:
            // EffectPlacer sends this text when its moment ends in mode 5. In any other mode the
            // command changes nothing.
            if (GameState::IsMode5())
            {
                cornerState = CornerRunState::Waiting;
                ArmTimerShort();
            }
            break;
        default: break;
    }
}

// The object goes faint while the arena dims and the centre piece fades away; a device short of
// memory keeps its centre piece as it is.
void WorldObject::DimForCommand()
{
    FadeTo(0.18f);
    Vaxo::Static<&GameState::arenaProp>()->FadeToHalf();
    if (!GameTuning::lowMemoryDevice)
        Vaxo::Static<&GameState::centrePiece>()->FadeOut(0.5f);
}

// The object's own colour is not touched: the arena prop fades in, and the centre piece goes to
// half.
void WorldObject::DarkenOverlays()
{
    Vaxo::Static<&GameState::arenaProp>()->FadeIn();
    if (!GameTuning::lowMemoryDevice)
        Vaxo::Static<&GameState::centrePiece>()->FadeToHalf();
}

// The object bounces back to its size; the mode's music comes back where it was held when nothing
// plays on its channel. A game whose music is kept off restarts the channel by name instead,
// which stops and clears it.
void WorldObject::PunchAndResumeMusic()
{
    if (Vaxo::Static<&GameState::musicSuppressed>())
        GameAudio::StopChannel(GameText<MusicChannelName>());
    else if (!GameAudio::IsChannelPlaying(GameText<MusicChannelName>()))
        GameState::ResumeMusic();
    // The sprite jumps to 1.8 times its size and settles at 1 over 1.2 seconds. The body follows
    // through the scale product in the sprite update.
    layer->AddTween(spriteId, kScaleTweenKind, Ease(EaseKind::OutBounce), Vector3 {1.8f, 1.8f, 1.8f}, Vector3 {1.0f, 1.0f, 1.0f}, 1.2f, 0.0f);
}

VString* WorldObject::Describe()
{
    // Indexed by the numeric value of visual, so the names have to stay in the order of the enum's
    // values.
    static const char* const kVisualNames[] = {"Hidden", "Faint", "Shown"};
    return Vaxo::Format(GameText<WorldObjectDescribeFormatText>(), pickable, catchable,
                        Vaxo::NewStringUtf8(kVisualNames[static_cast<int32_t>(visual)]), holder);
}
}

namespace Game
{
void RegisterWorldObject(const char* image)
{
    using T = WorldObject;
    Vaxo::Enum<WorldObjectVisual>(image, "Game", "WorldObjectVisual")
        .Value("Hidden", WorldObjectVisual::Hidden)
        .Value("Faint", WorldObjectVisual::Faint)
        .Value("Shown", WorldObjectVisual::Shown);
    Vaxo::Enum<CornerRunState>(image, "Game", "CornerRunState")
        .Value("Idle", CornerRunState::Idle)
        .Value("Waiting", CornerRunState::Waiting)
        .Value("Running", CornerRunState::Running)
        .Value("Finished", CornerRunState::Finished);
    // The methods ending in Body are registered under shorter names: Build, Reveal, Hide and
    // ShowAndAnnounce are virtual entries, while the update and contact methods override those of
    // the sprite base. A name changed here no longer matches the entry it is meant to fill.
    Vaxo::Class<T, SpriteObject>(image, "Game", "WorldObject")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, visual, holder, trail, model, textureCentre, body, nextTarget, anchor, fade, pickable, catchable)
        VAXO_FIELDS(T, pathStep, highlight, fadeTween, ringPath, starPath, centrePath, scale, lastPlaced, keepHeading)
        VAXO_FIELDS(T, cornerState, timerArmed, timerDue, nextArm, jumpsLeft, jumpsReset, forward, lastCorner)
        VAXO_FIELDS(T, cornerRunActive)
        VAXO_STATIC_FIELDS(T, holdTime, baseCorners, scaledCorners, cornerTable, currentCorner)
        .StaticField<&T::patternCases>("patternCases", kVFieldAttrPrivate)
        .StaticField<&T::commandCases>("commandCases", kVFieldAttrPrivate)
        .ClassConstructor(&T::StaticInit)
        .Method<&T::Init>("Init")
        .Virtual<&T::BuildBody>("Build")
        .Virtual<&T::RevealBody>("Reveal")
        .Virtual<&T::HideBody>("Hide")
        .Virtual<&T::ShowAndAnnounceBody>("ShowAndAnnounce")
        VAXO_METHODS(T, PlaceAt, Relocate, ShowFaint, FadeOut, FlashIn, FadeTo, FadeToOver, Drop, ClearHolder)
        VAXO_METHODS(T, SetHolder, CreditTake, GetPosition, Cue, Release, SetGroundPosition, SnapToGround)
        VAXO_METHODS(T, ApplyTextureZoom, NextTarget, RandomPattern, BuildPaths, BuildPathsAround, RescaleCorners)
        VAXO_METHODS(T, NextCorner, ResetCornerState, StartCornerGame, StopCornerGame, IsUnfinished, CornerTarget)
        VAXO_METHODS(T, IsFarFromCornerTarget, IsFarFrom, UpdateCornerGame, ArmTimer, ArmTimerShort, RevealAndDisarm)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Override<&T::OnContactBody>("OnContact")
        VAXO_METHODS(T, OnMessage, Describe);
}
}
