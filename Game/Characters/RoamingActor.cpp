/*
 * Runs an actor that wanders between random points of the arena and acts on the characters it
 * touches. Its kind decides what a touch does: the catching kind locks the character's panel and
 * plays out a timed catch, while the marking kind enlarges the character and stops. Spawn makes
 * the sprite, each sprite update steps the walk and then the fade, the catch and the placement,
 * and contacts and cue messages change the flags those steps read. A catch runs from OnContact
 * through StepCatch to Reset, which unlocks the panel and sends the actor walking again.
 */
#include "Game/Characters/RoamingActor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Core/ICharacter.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kAppearEffectFrom = 0.8f;
constexpr float kAppearEffectTo = 0.9f;
// Every third update of the catch the caught character turns to the next clip of its cycle.
constexpr int32_t kCycleStride = 3;
// Step 9 starts the last clip, and the increment after it turns -2 into -1. One update later the
// step is 0, and the update after that starts the first clip again. The cycle thus takes 11
// updates, with clips at steps 0, 3, 6 and 9.
constexpr int32_t kCycleRestart = -2;

VString* RoamerText(const char* text) { return Vaxo::NewStringUtf8(text); }

// The heading that faces along the point's direction from the arena's centre.
float HeadingOf(Vector3 point) { return std::atan2(point.z, point.x) * -kDegreesPerRadian - 90.0f; }

// Takes the static prefab field by reference and fills it on first use, so later actors share the
// loaded prefab.
QuorlEngine::GameObject* Loaded(QuorlEngine::GameObject*& prefab, const char* path)
{
    if (!QuorlEngine::Object::op_Implicit(prefab))
        prefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(RoamerText(path));
    return prefab;
}

// The caught character's cycle: its fall clip, then the three numbered cycle clips.
VString* CycleClip(int32_t index)
{
    if (index == 0)
        return RoamerText(Content::Character::kFallClip);
    // Index 1 to 3 gives the clip numbers 2 to 4.
    return RoamerText((std::string(Content::Character::kCycleClipPrefix) + std::to_string(index + 1)).c_str());
}

enum RoamerCue : int32_t
{
    kResultsCue,
    kUnusedCue,
    kResultsSecondCue,
    kPropCue,
    kArmCue,
};
}

RoamingActor* RoamingActor::New(VObject* owner, SpriteLayer* layer, int32_t slot, int32_t kind)
{
    auto* actor = Vaxo::New<RoamingActor>();
    actor->Init(owner, layer, slot, kind);
    return actor;
}

void RoamingActor::Init(VObject* creator, SpriteLayer* onLayer, int32_t ownSlot, int32_t ownKind)
{
    // No sprite exists yet. StepWalk stays idle and Respawn is allowed until a spawn clears this
    // flag.
    gone = true;
    armed = true;
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    slot = ownSlot;
    stateMachine = ActorStateMachine::New(this);
    kind = ownKind;
    position = Vector3 {};
    // The position is the origin and atan2(0, 0) is 0, so the first heading is -90.
    heading = HeadingOf(position);
    speed = kDefaultSpeed;
    MessageDispatcher::AddListener(this, kCueChannel);
    target = nullptr;
}

// A catching actor outside mode 5 is not spawned: no sprite is made and gone keeps its value.
void RoamingActor::Spawn(float x, float y, float z, float h)
{
    if (kind == kCatchingKind && GameState::IsMode5())
        SpawnCatcher(x, y, z, h);
    else if (kind == kMarkingKind)
        SpawnMarker(x, y, z, h);
}

void RoamingActor::SpawnCatcher(float x, float y, float z, float h)
{
    // Contacts are ignored until the arm cue posted below comes back with this slot after
    // kArmDelaySeconds.
    armed = false;
    spriteId = layer->CreateSprite(kSpriteKind, true, Vector3 {x, y, z});
    model = layer->AttachModel(spriteId, Loaded(catcherPrefab, Content::Flow::kRoamingActor), kCatcherModelScale);
    layer->SetBehaviour(spriteId, this);
    layer->AddCircle(spriteId, Vector3 {}, kCatcherRadius);
    layer->SetBodyType(spriteId, 1);
    auto* animation = model->GetComponent<QuorlEngine::Animation>();
    // Played once, the appear clip comes to an end; OnContact refuses a catch for as long as it
    // plays.
    animation->set_wrapMode(kWrapOnce);
    layer->SetRotation(spriteId, Vector3 {0.0f, h, 0.0f});
    GameState::PlayRandomCheer();
    position = Vector3 {x, y, z};
    heading = h;
    MessageDispatcher::SendDelayed(kCueChannel, GameText<RoamerArmText>(), slot, 0.0f, Vector3 {}, kArmDelaySeconds);
    flagB = gone = catching = false;
    QuorlEngine::Transform* body = model->get_transform()->Find(RoamerText(Content::Flow::kRoamingBodyChild));
    // SetAlpha fades the actor through this material, and Update does nothing while it is unset.
    material = body->get_gameObject()->GetComponent<QuorlEngine::Renderer>()->get_material();
    animation->Play(RoamerText(Content::Flow::kRoamingAppearClip));
}

void RoamingActor::SpawnMarker(float x, float y, float z, float h)
{
    spriteId = layer->CreateSprite(kSpriteKind, true, Vector3 {x, y, z});
    layer->SetBehaviour(spriteId, this);
    layer->Record(spriteId).position.y = kMarkerHeight;
    model = layer->AttachModel(spriteId, Loaded(roamingModelPrefab, Content::Flow::kRoamingModel), kMarkerModelScale);
    layer->AddCircle(spriteId, Vector3 {}, kMarkerRadius);
    layer->SetBodyType(spriteId, 0);
    model->get_transform()->set_rotation(QuorlEngine::Quaternion::get_identity());
    layer->SetPosition(spriteId, Vector3 {});
    layer->SetRotation(spriteId, Vector3 {0.0f, h, 0.0f});
    position = Vector3 {x, y, z};
    heading = h;
    flagB = gone = catching = false;
}

void RoamingActor::OnSpriteUpdateBody()
{
    // Walking first lets TurnSprite place the sprite at the position of this same update.
    StepWalk();
    Update();
}

// Serves the catching kind; a marking actor leaves at the first test and is moved by StepWalk
// itself. An update that ends a catch skips TurnSprite.
void RoamingActor::Update()
{
    if (kind != kCatchingKind || !QuorlEngine::Object::op_Implicit(material))
        return;
    FadeIn();
    if (catching && !StepCatch())
        return;
    TurnSprite();
}

void RoamingActor::FadeIn()
{
    if (!ClipPlays(Content::Flow::kRoamingAppearClip))
        return;
    QuorlEngine::AnimationState* appear = model->GetComponent<QuorlEngine::Animation>()->get_Item(RoamerText(Content::Flow::kRoamingAppearClip));
    const float share = appear->get_time() / appear->get_length();
    SetAlpha(share);
    // Every update inside this window adds an effect, not just the first. With a clip of 2 s that
    // is the time between 1.6 and 1.8 s.
    if (share > kAppearEffectFrom && share < kAppearEffectTo)
        Puff(Loaded(appearEffectPrefab, Content::Flow::kAppearEffect), kAppearEffectSeconds);
}

// One update of a catch; false when the catch ended the update.
bool RoamingActor::StepCatch()
{
    // The character may have left the field since the contact. target is not null here, because
    // OnContact tests it before it sets catching.
    if (!target->IsSpawned())
    {
        Reset();
        return false;
    }
    if (ClipPlays(Content::Flow::kRoamingLeaveClip))
    {
        QuorlEngine::AnimationState* leave = model->GetComponent<QuorlEngine::Animation>()->get_Item(RoamerText(Content::Flow::kRoamingLeaveClip));
        SetAlpha(1.0f - leave->get_time() / leave->get_length());
        if (leave->get_time() >= leave->get_length())
            gone = true;
    }
    // OnPropCue starts this clip. Full white with alpha 1 undoes the fading done by the leave
    // clip.
    if (ClipPlays(Content::Flow::kRoamingThirdClip))
        material->set_color(QuorlEngine::Color {1.0f, 1.0f, 1.0f, 1.0f});
    const int32_t state = target->GetStateIndex();
    if (state == kKnockedState)
    {
        GameState::PlayRandomVoice();
        Reset();
        return false;
    }
    // Holds the caught character's button at 0, the value SetPanelLock uses for a pressed button,
    // on each update outside the dash state.
    if (state != kDashState)
        if (PlayerPanel* panel = PlayerPanel::Of(target->GetPanel()))
            panel->set_Active(0);
    // count is 0 on the first update of a catch, so the leave clip is started once for each catch.
    if (count == 0)
        model->GetComponent<QuorlEngine::Animation>()->Play(RoamerText(Content::Flow::kRoamingLeaveClip));
    // count is tested before it is raised, so kCatchUpdates updates run in full and the next one
    // ends the catch. OnMessage ignores this cue while catching is set, and Reset has cleared that
    // flag by the time the cue goes out.
    if (count == kCatchUpdates)
    {
        Reset();
        MessageDispatcher::SendInt(kCueChannel, GameText<ResultsCueText1>(), spriteId);
        return false;
    }
    ++count;
    StepCycle();
    return true;
}

void RoamingActor::StepCycle()
{
    if (cycleStep >= 0 && cycleStep % kCycleStride == 0 && cycleStep <= 3 * kCycleStride)
    {
        GameObject* caught = layer->Record(caughtSprite).model;
        if (QuorlEngine::Object::op_Implicit(caught))
            caught->GetComponent<QuorlEngine::Animation>()->CrossFade(CycleClip(cycleStep / kCycleStride), kCycleFadeSeconds);
        if (cycleStep == 3 * kCycleStride)
            cycleStep = kCycleRestart;
    }
    ++cycleStep;
}

void RoamingActor::TurnSprite()
{
    // The height is fixed, so the y given to Spawn counts only until the first update.
    layer->SetPosition(spriteId, Vector3 {position.x, kCatcherHeight, position.z});
    layer->Record(spriteId).eulerAngles.x = heading;
}

QuorlEngine::GameObject* RoamingActor::PuffPrefab() { return Loaded(spawnEffectPrefab, Content::Flow::kSpawnPuff); }

void RoamingActor::OnMessage(int32_t messageSlot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, messageSlot);
    const int32_t named = message.intArg;
    switch (TextCase<When<kResultsCue, ResultsCueText1>,
                     When<kUnusedCue, RoamerUnusedCueText>,
                     When<kResultsSecondCue, ResultsCueText2>,
                     When<kPropCue, PropCueText>,
                     When<kArmCue, RoamerArmText>>(cueCases, message.text))
    {
        case kResultsCue:
            // A catching actor with slot 2 reacts to the numbers 2 and -1 and ignores 1, while a
            // marking actor reacts to any number. During a catch both ignore the cue.
            if (catching || (kind == kCatchingKind && named != slot && named != -1))
                return;
            Puff(PuffPrefab(), kPuffSeconds);
            Reset();
            break;
        case kResultsSecondCue: OnResultsStarted(); break;
        case kPropCue:
            if (named == slot && catching)
                OnPropCue();
            break;
        case kArmCue:
            if (named == slot)
                armed = true;
            break;
        default: break;
    }
}

void RoamingActor::OnContactBody(SpriteContact* contact, int32_t) { OnContact(contact->otherSprite); }

void RoamingActor::OnContact(int32_t spriteIndex)
{
    const SpriteRecord& other = layer->Record(spriteIndex);
    if (other.kind != kCharacterKind || catching || !armed)
        return;
    target = Vaxo::AsInterface<ICharacter>(other.behaviour);
    caughtSprite = spriteIndex;
    if (target == nullptr || target->IsEnlarged())
        return;
    if (kind == kCatchingKind)
    {
        if (ClipPlays(Content::Flow::kRoamingAppearClip) || ClipPlays(Content::Flow::kRoamingKnockClip))
            return;
        SetPanelLock(true);
        catching = true;
    }
    else if (kind == kMarkingKind && !target->IsPowered())
    {
        target->SetEnlarged(true);
        // The actor stands still until the next WalkTo, which Reset calls with a new point.
        Stop();
    }
}

void RoamingActor::ReleaseTarget()
{
    if (catching || target == nullptr)
        return;
    SetPanelLock(false);
}

// target must not be null, which both callers make sure of. A character whose panel is not a
// PlayerPanel has nothing to lock.
void RoamingActor::SetPanelLock(bool locked)
{
    PlayerPanel* panel = PlayerPanel::Of(target->GetPanel());
    if (panel == nullptr)
        return;
    panel->activeLocked = locked;
    // On release the button goes back to what the touch is doing: 0 while it is still pressed, 1
    // otherwise.
    if (!locked)
        panel->set_Active(panel->pressedByTouch ? 0 : 1);
}

// The catch ends before the release: a release is refused while catching, so releasing first
// would leave the caught player's button locked down for good.
void RoamingActor::Reset()
{
    catching = flagB = false;
    ReleaseTarget();
    count = 0;
    Stop();
    // The height of the point has no effect on the walk, since StepWalk moves by x and z alone.
    WalkTo(Vector3 {QuorlEngine::Random::Range(-kWalkExtent, kWalkExtent), kWalkHeight, QuorlEngine::Random::Range(-kWalkExtent, kWalkExtent)});
}

void RoamingActor::Remove()
{
    if (gone)
        return;
    // position and heading are left as they are, because Respawn spawns from them. With material
    // null, Update stops at its first test.
    layer->FreeSprite(spriteId);
    spriteId = -1;
    model = nullptr;
    material = nullptr;
    gone = true;
}

void RoamingActor::Respawn()
{
    // Without this test a second sprite would be made and the id of the first one lost.
    if (gone)
        Spawn(position.x, position.y, position.z, heading);
}

void RoamingActor::Stop() { walking = false; }

void RoamingActor::WalkTo(Vector3 point)
{
    walkTarget = point;
    walking = true;
}

void RoamingActor::OnResultsStarted() { Stop(); }

void RoamingActor::OnPropCue()
{
    if (QuorlEngine::Object::op_Implicit(model))
        model->GetComponent<QuorlEngine::Animation>()->CrossFade(RoamerText(Content::Flow::kRoamingThirdClip), kCycleFadeSeconds);
}

// Walks in a straight line on the floor at its speed, facing the way it goes.
void RoamingActor::StepWalk()
{
    // A catch halts the walk without clearing walking; Reset then picks a new point.
    if (!walking || gone || catching)
        return;
    Vector3 toTarget = walkTarget - position;
    toTarget.y = 0.0f;
    const float distance = toTarget.get_magnitude();
    const float stride = speed * GameTuning::frameStep;
    // Arrival also covers the last step: with a stride of 0.3 and 0.2 to go, moving on would
    // overshoot. A distance of 0 ends here too, which keeps it out of the division below.
    if (distance <= std::max(stride, kArrivedDistance))
    {
        position.x = walkTarget.x;
        position.z = walkTarget.z;
        walking = false;
        return;
    }
    position = position + toTarget * (stride / distance);
    // Walking towards +z gives -180 + 180 = 0, and towards +x gives -90 + 180 = 90.
    heading = HeadingOf(toTarget) + 180.0f;
    // A catching actor is placed by TurnSprite instead.
    if (kind == kMarkingKind)
        layer->SetPosition(spriteId, Vector3 {position.x, position.y, position.z});
}

// Gives false without a model, so it can still be asked after Remove.
bool RoamingActor::ClipPlays(const char* clip) { return QuorlEngine::Object::op_Implicit(model) && model->GetComponent<QuorlEngine::Animation>()->IsPlaying(RoamerText(clip)); }

void RoamingActor::SetAlpha(float alpha)
{
    // Changes a copy and writes it back, which keeps red, green and blue as they were. material
    // must be set.
    QuorlEngine::Color colour = material->get_color();
    colour.a = alpha;
    material->set_color(colour);
}

void RoamingActor::Puff(GameObject* prefab, float lifetime)
{
    // The effect is made in the world layer, raised by kEffectRise, and not as a part of this
    // actor's sprite.
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), prefab, position + Vector3::get_up() * kEffectRise, lifetime);
}

// The registered names can differ from the C++ ones: OnSpriteUpdateBody is entered as
// OnSpriteUpdate and OnContactBody as OnContact, so the method OnContact that takes a sprite index
// is entered as OnContactWith.
void RegisterRoamingActor(const char* image)
{
    using T = RoamingActor;
    Vaxo::Class<T, SpriteObject>(image, "Game", "RoamingActor")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, model, heading, speed, position, slot, caughtSprite, cycleStep, kind, material, target)
        VAXO_FIELDS(T, stateMachine, gone, catching, flagB, armed, count, walkTarget, walking)
        VAXO_STATIC_FIELDS(T, roamingModelPrefab, catcherPrefab, spawnEffectPrefab, appearEffectPrefab)
        .StaticField<&T::cueCases>("cueCases", kVFieldAttrPrivate)
        VAXO_METHODS(T, New, Init, Spawn, Update)
        .Override<&T::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Override<&T::OnContactBody>("OnContact")
        .Method<&T::OnMessage>("OnMessage")
        .Method<&T::OnContact>("OnContactWith")
        VAXO_METHODS(T, ReleaseTarget, Reset, Remove, Respawn, Stop, WalkTo, OnResultsStarted, OnPropCue, set_Speed)
        VAXO_METHODS(T, get_Speed, SetFlagB, set_Heading, set_Position, get_Position, get_Slot, get_Kind);
}
}
