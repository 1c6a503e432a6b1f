/*
 * Runs one player's character from creation through spawning, play, stun and despawn. Init builds
 * the lasting parts (states, state machine, motion, panel and listeners), while SpawnAt makes the
 * sprite and model, or reuses them if the character is still spawned. On an update, control and
 * sprite data go into the motion record first, then the state machine acts on them, and effects
 * and focus follow. The player number, type, indexes the shared arrays and filters messages. Code
 * that touches the sprite or model depends on the spawned flag, which BuildModel sets and Despawn
 * clears.
 */
#include "Game/Characters/Character.h"

#include <string>

#include "Game/Characters/CharacterOperations.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Content/ContentNames.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kMessageChannels[] = {7, 8};
constexpr int32_t kResetLayoutCommand = 0;
constexpr int32_t kCelebrateCommand = 1;
constexpr int32_t kResumeCommand = 2;
constexpr float kModelScale = Content::Character::kModelScale;
constexpr Vector3 kMarkerOffset = {0.0f, 0.2f, 0.2f};
// A quarter turn about x, which takes a quad from the x-y plane into the x-z plane.
constexpr Vector3 kMarkerTurn = {90.0f, 0.0f, 0.0f};
constexpr Vector3 kCapsuleCentre = {0.0f, 7.0f, 0.0f};
constexpr float kCapsuleRadius = 5.0f;
constexpr float kBigScaleFactor = 1.25f;
constexpr float kCelebrateRise = 1.3f;
constexpr float kCelebrateSeconds = 1.4f;
constexpr int32_t kCelebrateEasing = 3;
constexpr float kStunFadeSeconds = 0.25f;
constexpr float kStunFadeSecondsKind1 = 0.5f;
constexpr int32_t kDynamicBody = 0;
// The length of the byIndex tables in GetStateIndex and ChangeStateByIndex, with their null entry
// counted.
constexpr int32_t kStateCount = 8;

constexpr QuorlEngine::Color kPlayerColors[] = {
    {0.75f, 0.1f, 0.1f, 1.0f}, {0.0f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.7f, 0.1f, 1.0f}, {0.9f, 0.2f, 0.3f, 1.0f},
};

VString* Kept(const char* text) { return Vaxo::NewStringUtf8(text); }

// A row of the size table: the sprite mass (negative: a tuning value), the base scale and the
// model's scale as a factor of the first spawn's scale (negative: the big scale).
struct SizeRow
{
    float mass;
    float baseScale;
    float modelFactor;
};

// Negative values can't be real masses, so they stand for tuning values that MassOf reads when the
// size is applied.
constexpr float kMassB = -1.0f;
constexpr float kMassC = -2.0f;
// Marks the row that takes bigScale as it is, instead of multiplying the base scale by a factor.
constexpr float kBigModel = -1.0f;

// Picks the row for a size total from -1 to 2; for any other total it returns false and leaves the
// row unset, so the caller must not read it then.
bool SizeRowOf(int32_t total, int32_t bonus, int32_t level, SizeRow& row)
{
    switch (total)
    {
        case -1: row = {333.0f, 0.5f, 0.5f}; return true;
        // A total of 0 has two looks. Bonus 1 with level -1 gives the half-size body with mass B;
        // any other mix, such as 0 and 0, gives the normal size with mass C.
        case 0: row = bonus == 1 && level == -1 ? SizeRow {kMassB, 0.5f, 0.5f} : SizeRow {kMassC, 1.0f, 1.0f}; return true;
        case 1: row = {kMassB, 1.5f, kBigModel}; return true;
        case 2: row = {6000.0f, 2.0f, 1.75f}; return true;
        default: return false;
    }
}

// The exact float comparisons hold because the table stores these same constants and never
// computes them.
float MassOf(float entry)
{
    if (entry == kMassB)
        return GameTuning::magnitudeB;
    if (entry == kMassC)
        return GameTuning::magnitudeC;
    return entry;
}
}

// Makes the part names once for the whole class and sets the shared switches; enlarging is the
// only one that starts on.
void Character::InitStatics()
{
    bodyPartName = Kept(Content::Character::kBodyPart);
    partEName = Kept(Content::Character::kPartE);
    partAName = Kept(Content::Character::kPartA);
    powerPartName = Kept(Content::Character::kPowerPart);
    partBName = Kept(Content::Character::kPartB);
    partCName = Kept(Content::Character::kPartC);
    partDName = Kept(Content::Character::kPartD);
    showPartB = false;
    texturePartA = false;
    enlargeEnabled = true;
    togglePartC = false;
    showPartD = false;
}

// StopBodyAtSpawnMass reads this switch, so for the spawn mass a change counts from the next
// SpawnAt.
void Character::SetEnlargeEnabled() { Vaxo::Static<&Character::enlargeEnabled>() = true; }

void Character::ClearEnlargeEnabled() { Vaxo::Static<&Character::enlargeEnabled>() = false; }
// BuildModel reads this when it makes a model. A character that already has one keeps its look
// until it is despawned and spawned again.
void Character::SetShowPartB() { Vaxo::Static<&Character::showPartB>() = true; }
void Character::ClearShowPartB() { Vaxo::Static<&Character::showPartB>() = false; }
void Character::SetTexturePartA() { Vaxo::Static<&Character::texturePartA>() = true; }
void Character::ClearTexturePartA() { Vaxo::Static<&Character::texturePartA>() = false; }
void Character::SetTogglePartC() { Vaxo::Static<&Character::togglePartC>() = true; }
void Character::ClearTogglePartC() { Vaxo::Static<&Character::togglePartC>() = false; }
void Character::SetShowPartD() { Vaxo::Static<&Character::showPartD>() = true; }
void Character::ClearShowPartD() { Vaxo::Static<&Character::showPartD>() = false; }

Character* Character::New(VObject* owner, SpriteLayer* layer, int32_t type)
{
    auto* character = Vaxo::New<Character>();
    character->Init(owner, layer, type);
    return character;
}

// Sets up what outlives a single spawn. No sprite or model exists yet after this; they come with
// the first SpawnAt.
void Character::Init(VObject* creator, SpriteLayer* onLayer, int32_t playerType)
{
    CreateStates();
    steerDirection = 1;
    seatState = 1;
    // A zero scale tells PlaceSpawned that the model's scale hasn't been measured yet.
    baseScale = Vector3 {};
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    type = playerType;
    tweens = Vector3TweenPool::New(kTweenCount);
    stateMachine = ActorStateMachine::New(this);
    motion = CharacterMotion::New();
    lastHitBy = -1;
    // The colour has to be chosen before the panel is made, because the panel is given its
    // components. Types outside the five table rows get no colour from it.
    if (type >= 0 && type < static_cast<int32_t>(std::size(kPlayerColors)))
        color = kPlayerColors[type];
    spawned = false;
    // A character of a world without the screen layer, its batch and the panel font (a test's
    // or a demo's) plays without a panel.
    if (Vaxo::Static<&GameState::screenSprites>() != nullptr && Vaxo::Static<&GameState::screenBatch>() != nullptr && Vaxo::Static<&GameState::panelFont>() != nullptr)
        panel = PlayerPanel::New(owner, Vaxo::AsInterface<ICharacter>(this), Vaxo::Static<&GameState::screenSprites>(), spriteId, Vaxo::Static<&GameState::screenBatch>(),
                                 Vaxo::Static<&GameState::panelFont>(), type, color.r, color.g, color.b, color.a);
    for (int32_t channel : kMessageChannels)
        MessageDispatcher::AddListener(this, channel);
}

// A character that is still spawned keeps its sprite and model and is only stopped and moved.
// After Despawn, both are made anew. Either way PlaceSpawned finishes the job.
void Character::SpawnAt(Vector3 position, float yaw)
{
    if (!spawned)
    {
        CreateBody(position);
        BuildModel();
    }
    else
    {
        StopBodyAtSpawnMass();
        layer->SetPosition(spriteId, position);
    }
    PlaceSpawned(yaw);
}

void Character::CreateBody(Vector3 position)
{
    // This comes first because the layer calls below address the sprite by this id.
    spriteId = layer->CreateSprite(kSpriteKind, true, position);
    StopBodyAtSpawnMass();
    // The model must be attached before a part of it can be coloured and before BuildModel dresses
    // it.
    model = layer->AttachModel(spriteId, Vaxo::Static<&GameState::characterModelPrefab>(), kModelScale);
    layer->SetBehaviour(spriteId, this);
    layer->AddCircle(spriteId, Vector3 {}, kBodyRadius);
    layer->SetBodyType(spriteId, kDynamicBody);
    layer->SetColorAndMaterial(spriteId, Part(bodyPartName)->get_gameObject(), 0.0f, 0.0f, 0.0f, 1.0f);
    QuadBatch* batch = Vaxo::Static<&GameState::worldBatch>();
    markerQuad = layer->AddColoredQuad(spriteId, batch, FrameTable::GetFrame(kMarkerFrame), kMarkerOffset);
    batch->SetRotation(markerQuad, kMarkerTurn);
    batch->SetScale(markerQuad, kMarkerScale);
}

// Dresses the fresh model from the current enlarged and powered flags and the shared part
// switches, then adds the pieces for physics contact.
void Character::BuildModel()
{
    // A player who joined by tapping (or a panel still on its first page) wears its own look and
    // sounds; the seats the lobby filled take the computer players'.
    PlayerPanel* playerPanel = PanelAsPlayerPanel();
    const bool playerTexture = playerPanel == nullptr || playerPanel->page == 0 || IsPanelPageTwoOrFour();
    ApplyBodyTexture(playerTexture);
    SelectSounds(playerTexture);
    SetPartA(enlarged);
    PartRenderer(powerPartName)->set_enabled(powered);
    if (showPartD)
        ShowPartD();
    if (showPartB)
        ShowPartB();
    UpdatePartC(enlarged);
    SetupAnimations();
    SetBrightness(1.0f);
    spawned = true;
    model->set_name(Vaxo::StringConcat(GameText<CharacterModelNameText>(), Vaxo::NewStringUtf8(std::to_string(type).c_str())));
    auto* body = model->AddComponent<QuorlEngine::Rigidbody>();
    // Kinematic and without gravity, the body isn't moved by physics forces, so the sprite layer
    // stays in charge of where the model is. The trigger capsule reports overlaps without pushing
    // anything.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    body->set_mass(1.0f);
    auto* capsule = model->AddComponent<QuorlEngine::CapsuleCollider>();
    capsule->set_isTrigger(true);
    capsule->set_center(kCapsuleCentre);
    capsule->set_radius(kCapsuleRadius);
    capsule->set_height(Content::Character::kCapsuleHeight);
    // Leads from the model back to its character, for code that has only the model's object in
    // hand.
    model->AddComponent<CharacterModelLink>()->character = this;
}

// Runs for new and reused bodies alike: it lines up the motion record with the sprite, starts the
// play state and picks the steering state.
void Character::PlaceSpawned(float yaw)
{
    motion->current.rotation = Vector3 {0.0f, yaw, 0.0f};
    layer->SetRotation(spriteId, motion->current.rotation);
    // The position is read back from the sprite, so motion starts from what the layer holds.
    motion->current.position = layer->Record(spriteId).position;
    if (!GameTuning::lowMemoryDevice && powered)
        CreatePowerEffect();
    stateMachine->ChangeGlobalState(playState);
    ResumeControl();
    // The scale is measured only once in the character's life. Measuring again at a later spawn
    // could take a resized model as the base, and sizes would build on each other. With a base of
    // 2 the big scale is 2.5.
    if (baseScale.x == 0.0f && baseScale.y == 0.0f && baseScale.z == 0.0f)
    {
        baseScale = model->get_transform()->get_localScale();
        bigScale = baseScale * kBigScaleFactor;
    }
}

// Removes leftover speed and sets the spawn mass: B when the character is enlarged and enlarging
// is switched on, otherwise C. It needs a valid sprite id, so CreateBody calls it only after
// making the sprite.
void Character::StopBodyAtSpawnMass()
{
    SpriteRecord& sprite = layer->Record(spriteId);
    sprite.velocity = Vector3 {};
    layer->SetMass(spriteId, enlarged && enlargeEnabled ? GameTuning::magnitudeB : GameTuning::magnitudeC);
}

// Chooses by the button as it is now: held means drive, released means steer. A player who holds
// it through a spawn or a freeze therefore starts driving at once.
void Character::ResumeControl() { stateMachine->ChangeState(IsControlHeld() ? driveState : steerState); }

// Undoes a spawn; a second call does nothing. Base scale, states and panel stay for the next
// SpawnAt.
void Character::Despawn()
{
    if (!spawned)
        return;
    // Raised before anything is taken down, so handlers still find the sprite and model in place.
    QuorlEngine::RaiseEvent(Despawned, this);
    SilenceChannels();
    spawned = false;
    stateMachine->ChangeState(nullptr);
    if (!GameTuning::lowMemoryDevice)
        FreePowerEffect();
    // The id may be out of range or its slot already inactive, so the slot is checked first.
    // Tweens are stopped while it still belongs to this character.
    if (spriteId >= 0 && spriteId < layer->capacity && layer->Record(spriteId).active)
    {
        layer->StopTweens(spriteId);
        layer->FreeSprite(spriteId);
    }
    model = nullptr;
}

// Turns this player's channel in each of the three banks down to zero volume without stopping it.
// A bank that is missing or too short for this player is skipped.
void Character::SilenceChannels()
{
    for (VArrayOf<QuorlEngine::AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
    {
        if (bank != nullptr && type >= 0 && type < bank->length)
            GameAudio::SetVolume(Vaxo::ArrayAt<QuorlEngine::AudioSource*>(bank, type), 0.0f);
    }
}

void Character::add_Despawned(CharacterEvent* callback) { QuorlEngine::AddEventHandler(Despawned, callback); }

void Character::remove_Despawned(CharacterEvent* callback) { QuorlEngine::RemoveEventHandler(Despawned, callback); }

// Brings the round's values back to their start and leaves the character frozen until Unfreeze. It
// neither moves nor respawns the body, and the size level and bonus are kept.
void Character::Reset()
{
    motion->current.velocity = Vector3 {};
    // Taking the button's present state keeps a button held across the reset from counting as a
    // new press in TrackControl.
    wasHeld = IsControlHeld();
    lastHitBy = -1;
    lastHitTime = 0.0f;
    lastDirectionClip = 0;
    // The first turning side is left to chance: a draw of 0 gives 1, anything else -1.
    steerDirection = QuorlEngine::Random::RangeInt(-1, 1) == 0 ? 1 : -1;
    steerSign = steerDirection;
    enlarged = false;
    motion->current.SetEnlarged(false);
    powered = false;
    hitWhileBouncing = false;
    stunKind = 0;
    // A computer-driven player decides anew at its new start instead of finishing last round's plan.
    if (PlayerPanel* driven = PanelAsPlayerPanel(); driven != nullptr && driven->autoPlayer != nullptr)
        driven->autoPlayer->nextDecisionTime = Vaxo::Static<&GameState::elapsedTime>();
    pressTime = Vaxo::Static<&GameState::elapsedTime>();
    turnStartTime = Vaxo::Static<&GameState::elapsedTime>();
    Freeze();
}

// The order matters: the states should see this update's button and sprite data, so both are
// gathered before the state machine runs. The focus flag is cleared last, after UpdateFocus has
// had its chance to read it.
void Character::OnSpriteUpdateBody()
{
    TrackControl();
    CopySpriteIntoMotion();
    UpdateFlash();
    stateMachine->Update();
    UpdatePowerEffect(powered);
    if (GameState::IsMode5())
        UpdateFocus();
    ClearFocusFlag();
}

// Acts only when the button changes, not while it stays the same. A press stamps pressTime; a
// release turns the steering round, so a direction of 1 becomes -1 after one release and 1 again
// after the next.
void Character::TrackControl()
{
    const bool held = IsControlHeld();
    if (held == wasHeld)
        return;
    if (held)
    {
        motion->current.armed = true;
        pressTime = Vaxo::Static<&GameState::elapsedTime>();
    }
    else
    {
        steerDirection = -steerDirection;
        steerSign = steerDirection;
        turnStartTime = Vaxo::Static<&GameState::elapsedTime>();
    }
    wasHeld = held;
}

void Character::CopySpriteIntoMotion()
{
    MotionRecord& current = motion->current;
    // The time is kept current even when there is no valid sprite; position, rotation and velocity
    // then keep their last values.
    current.time = Vaxo::Static<&GameState::elapsedTime>();
    if (spriteId < 0 || spriteId >= layer->capacity)
        return;
    const SpriteRecord& sprite = layer->Record(spriteId);
    current.position = sprite.position;
    current.rotation = sprite.eulerAngles;
    current.velocity = sprite.velocity;
}

// Passes the focus to the panel when the panel is driven by it, and otherwise shows it through the
// character's own clips.
void Character::UpdateFocus()
{
    VArrayOf<bool>* focused = Vaxo::Static<&GameState::focused>();
    const bool hasFocus = focused != nullptr && type >= 0 && type < focused->length && Vaxo::ArrayAt<bool>(focused, type);
    // A panel the focus drives has its button up (1) while focused and held (0) otherwise.
    PlayerPanel* driven = PanelAsPlayerPanel();
    // A panel that doesn't react to the focus is treated like no panel, so the clips below take
    // over.
    if (driven != nullptr && !driven->focusActivates)
        driven = nullptr;
    const int32_t state = GetStateIndex();
    if (hasFocus)
    {
        // The focused clip is limited to steering and driving, so it doesn't cut into a stun,
        // bounce or celebration.
        if (driven != nullptr)
            driven->set_Active(1);
        else if (state == kSteerIndex || state == kDriveIndex)
            PlayFocusedClip();
        return;
    }
    if (driven != nullptr)
        driven->set_Active(0);
    PlayUnfocusedClip(state);
}

void Character::ClearFocusFlag()
{
    // The flag lasts for one update: whoever grants the focus must set it again for the next one.
    // It is cleared in every mode, though only mode 5 reads it here.
    VArrayOf<bool>* focused = Vaxo::Static<&GameState::focused>();
    if (focused != nullptr && type >= 0 && type < focused->length)
        Vaxo::ArrayAt<bool>(focused, type) = false;
}

void Character::set_SizeLevel(int32_t level)
{
    sizeLevel = level;
    ApplySize();
}

void Character::set_SizeBonus(int32_t bonus)
{
    sizeBonus = bonus;
    ApplySize();
}

void Character::ApplySize()
{
    // Without a sprite and model there is nothing to size; the values wait for the next change.
    SizeRow row;
    // The spawned test comes first because the model is null after Despawn. A total without a row
    // leaves the present size alone.
    if (!spawned || !SizeRowOf(GetSizeTotal(), sizeBonus, sizeLevel, row))
        return;
    layer->SetMass(spriteId, MassOf(row.mass));
    layer->SetBaseScale(spriteId, row.baseScale);
    // A total of 1 gives mass B, a sprite scale of 1.5 and the big model scale, 1.25 times the
    // first; a total of 2 gives 1.75 times the first.
    model->get_transform()->set_localScale(row.modelFactor == kBigModel ? bigScale : baseScale * row.modelFactor);
}

void Character::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    // Every character listens on the same channels, so the number in the message picks the one it
    // is for.
    if (message.text == nullptr || message.intArg != type)
        return;
    switch (TextCase<When<kResetLayoutCommand, CharacterResetLayoutText>,
                     When<kCelebrateCommand, CharacterCelebrateText>,
                     When<kResumeCommand, CharacterResumeText>>(messageCommands, message.text))
    {
        case kResetLayoutCommand:
            if (PlayerPanel* playerPanel = PanelAsPlayerPanel())
                playerPanel->ResetLayout();
            break;
        case kCelebrateCommand: Celebrate(); break;
        case kResumeCommand:
            // Resuming counts only from the wait state, so a late message can't pull the character
            // out of a stun or a celebration.
            if (stateMachine->get_CurrentState() == waitState)
                ResumeControl();
            break;
        default: break;
    }
}

// The winner's moment: the effect placer's slow-down at this player, its voice and the camera's
// focus, a hop on the spot; the prize comes down halfway between where it was and the winner, held
// by nobody.
void Character::Celebrate()
{
    EffectPlacer::StartAtPlayer(GetPlayerIndex());
    PlayVoice();
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->StartFocus();
    if (Vaxo::Static<&GameState::modifierEnabled>() != nullptr && Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), 1))
        GameState::PlayFlipPitched();
    stateMachine->ChangeState(celebrateState);
    // Both ends of the tween share x and z and differ only by 1.3 units in height, so the
    // character doesn't drift sideways.
    const Vector3 here = layer->Record(spriteId).position;
    layer->AddTween(spriteId, static_cast<int32_t>(SpriteTweenKind::Position), kCelebrateEasing, here + Vector3::get_up() * kCelebrateRise, here,
                    kCelebrateSeconds, 0.0f);
    Freeze();
    if (WorldObject* prize = Vaxo::Static<&GameState::worldObject>())
    {
        // The prize's old position has to be read before it is moved. With the prize at x = 2 and
        // the winner at x = 6, it lands at x = 4.
        const Vector3 halfway = Vector3::Lerp(prize->GetPosition(), GetPosition(), 0.5f);
        prize->SetGroundPosition(halfway.x, halfway.y, halfway.z);
        prize->ClearHolder();
    }
}

// Sets flags only; the current states stay as they are. Unfreeze is what puts the play and control
// states back.
void Character::Freeze()
{
    frozen = true;
    motion->current.armed = true;
}

void Character::Unfreeze()
{
    frozen = false;
    // Without a body only the flag is cleared, since the next SpawnAt sets the same two states
    // itself.
    if (!spawned)
        return;
    stateMachine->ChangeGlobalState(playState);
    ResumeControl();
}

void Character::Stun(int32_t kind)
{
    // A hit during a bounce is only noted, and its kind isn't kept, so the bounce runs on. The
    // null test keeps a character with neither a current state nor a bounce state from matching
    // here.
    if (stateMachine->get_CurrentState() == bounceState && bounceState != nullptr)
    {
        hitWhileBouncing = true;
        return;
    }
    stunKind = kind;
    motion->current.rotation = Vector3 {};
    stateMachine->ChangeGlobalState(stunGlobalState);
    stateMachine->ChangeState(stunState);
    // The engine's conversion to bool also catches a model that was destroyed but is still
    // referenced. Without an Animation the stun still takes effect, just with no clip.
    QuorlEngine::Animation* animation = QuorlEngine::Object::op_Implicit(model) ? model->GetComponent<QuorlEngine::Animation>() : nullptr;
    if (!QuorlEngine::Object::op_Implicit(animation))
        return;
    // Made at the first stun that gets this far and shared by all characters from then on, so they
    // must stay alive for good.
    static VString* const clipA = Vaxo::KeptForever(Kept(Content::Character::kClipA));
    static VString* const clipC = Vaxo::KeptForever(Kept(Content::Character::kClipC));
    static VString* const clipE = Vaxo::KeptForever(Kept(Content::Character::kClipE));
    // Kind 0 fades to clip C, kind 4 plays clip A once, and kind 1 fades to clip E over twice the
    // usual time. Other kinds are stunned without a change of clip.
    if (kind == 0)
        CrossFade(clipC, kStunFadeSeconds);
    else if (kind == 4)
    {
        animation->set_wrapMode(kWrapOnce);
        CrossFade(clipA, kStunFadeSeconds);
    }
    else if (kind == 1)
        CrossFade(clipE, kStunFadeSecondsKind1);
}

// Turns the current state into its place in the table: the wait state gives 6, for example. No
// state, or one missing from the table, gives kOtherIndex.
int32_t Character::GetStateIndex()
{
    VObject* current = stateMachine->get_CurrentState();
    // The order must match the table in ChangeStateByIndex, so that an index read here leads back
    // to the same state, and must agree with kSteerIndex and kDriveIndex.
    VObject* const byIndex[kStateCount] = {steerState, stunState, recoilState, bounceState, driveState, nullptr, waitState, celebrateState};
    for (int32_t index = 0; index < kStateCount; ++index)
    {
        if (current != nullptr && current == byIndex[index])
            return index;
    }
    return kOtherIndex;
}

void Character::ChangeStateByIndex(int32_t index)
{
    VObject* const byIndex[kStateCount] = {steerState, stunState, recoilState, bounceState, driveState, nullptr, waitState, celebrateState};
    // Indexes outside the table and kOtherIndex are ignored, so the current state stays.
    if (index >= 0 && index < kStateCount && index != kOtherIndex)
        stateMachine->ChangeState(byIndex[index]);
}

bool Character::IsPanelPageTwoOrFour()
{
    PlayerPanel* playerPanel = PanelAsPlayerPanel();
    return playerPanel != nullptr && (playerPanel->page == 2 || playerPanel->page == 4);
}

// The model is tested first, because asking a null or destroyed model for a component would fail.
bool Character::HasAnimatedModel() { return QuorlEngine::Object::op_Implicit(model) && model->GetComponent<QuorlEngine::Animation>() != nullptr; }

// Decided by the global state, not the current one. The null test keeps a character with no global
// state from counting as knocked out when that state was never made.
bool Character::IsKnockedOut() { return knockedOutState != nullptr && stateMachine->get_GlobalState() == knockedOutState; }

// Both copies are written because each update copies the sprite over the motion record, so a
// change to motion alone would be lost. Before a spawn only motion can hold the value.
void Character::SetPosition(Vector3 position)
{
    motion->current.position = position;
    if (spawned)
        layer->SetPosition(spriteId, position);
}

void Character::SetRotation(Vector3 eulerAngles)
{
    motion->current.rotation = eulerAngles;
    if (spawned)
        layer->SetRotation(spriteId, eulerAngles);
}

// The panel's computer player, which plays this slot when nobody does; none without a panel.
void Character::SetAimTolerance(int32_t degrees)
{
    if (PlayerPanel* playerPanel = PanelAsPlayerPanel(); playerPanel != nullptr && playerPanel->autoPlayer != nullptr)
        playerPanel->autoPlayer->aimTolerance = static_cast<float>(degrees);
}

// Like SetAimTolerance, does nothing when the player has no panel or the panel has no computer
// player.
void Character::SetComputerTarget(int32_t slot)
{
    if (PlayerPanel* playerPanel = PanelAsPlayerPanel(); playerPanel != nullptr && playerPanel->autoPlayer != nullptr)
        playerPanel->autoPlayer->SetTarget(slot);
}

// Declares the motion classes first, then the character with its fields and methods, and last the
// link component placed on models.
void RegisterCharacter(const char* image)
{
    RegisterCharacterMotion(image);
    using C = Character;
    auto type = Vaxo::Class<C, SpriteObject>(image, "Game", "Character");
    // The listener interface is declared because Init hands the character to the dispatcher.
    type.Implements<IMessageListener>()
        VAXO_FIELDS(C, type, model, tweens, flashTween, stateMachine, motion, driveState, steerState, recoilState)
        VAXO_FIELDS(C, stunState, bounceState, playState, knockedOutState, stunGlobalState, waitState, celebrateState)
        VAXO_FIELDS(C, steerSign, steerDirection, frozen, hitLevel, lastHitBy, lastHitTime, markerQuad, enlarged)
        VAXO_FIELDS(C, powered, powerEffect, hitWhileBouncing, stunKind, soundA, soundB, soundC, voiceSound, soundD)
        VAXO_FIELDS(C, soundE, pressTime, color, spawned, score, panel)
        .Field<&C::castPanel>("castPanel", kVFieldAttrPrivate)
        .Field<&C::castPlayerPanel>("castPlayerPanel", kVFieldAttrPrivate)
        VAXO_FIELDS(C, wasHeld, seatState, baseScale, bigScale, nextVoiceTime, voiceToggle, sizeLevel, sizeBonus)
        VAXO_FIELDS(C, Despawned, lastDirectionClip, turnStartTime, idleLocked, nextHitSoundTime)
        .StaticField<&C::bodyPartName>("bodyPartName", kVFieldAttrPrivate)
        .StaticField<&C::partEName>("partEName", kVFieldAttrPrivate)
        .StaticField<&C::partAName>("partAName", kVFieldAttrPrivate)
        .StaticField<&C::powerPartName>("powerPartName", kVFieldAttrPrivate)
        .StaticField<&C::partBName>("partBName", kVFieldAttrPrivate)
        .StaticField<&C::partCName>("partCName", kVFieldAttrPrivate)
        .StaticField<&C::partDName>("partDName", kVFieldAttrPrivate)
        .StaticField<&C::showPartB>("showPartB", kVFieldAttrPrivate)
        .StaticField<&C::texturePartA>("texturePartA", kVFieldAttrPrivate)
        .StaticField<&C::enlargeEnabled>("enlargeEnabled", kVFieldAttrPrivate)
        .StaticField<&C::togglePartC>("togglePartC", kVFieldAttrPrivate)
        .StaticField<&C::showPartD>("showPartD", kVFieldAttrPrivate)
        .StaticField<&C::clipGroups>("clipGroups", kVFieldAttrPrivate)
        .StaticField<&C::messageCommands>("messageCommands", kVFieldAttrPrivate)
        .ClassConstructor(&C::InitStatics)
        VAXO_METHODS(C, SetEnlargeEnabled, ClearEnlargeEnabled, SetShowPartB, ClearShowPartB, SetTexturePartA)
        VAXO_METHODS(C, ClearTexturePartA, SetTogglePartC, ClearTogglePartC, SetShowPartD, ClearShowPartD, Init)
        VAXO_METHODS(C, SpawnAt, add_Despawned, remove_Despawned, ResumeControl, Celebrate, get_SizeLevel)
        VAXO_METHODS(C, set_SizeLevel, get_SizeBonus, set_SizeBonus, GetSizeTotal, ApplySize, get_Model)
        VAXO_METHODS(C, get_LastDirectionClip, set_LastDirectionClip, GetSpriteIndex, OnMessage)
        .Override<&C::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Override<&C::OnContactBody>("OnContact")
        VAXO_METHODS(C, ApplyFriction, IsOutOfArena, StartRingOut, SpawnPuff, HitKind, PlayHitSound, OnKnockedOut)
        VAXO_METHODS(C, Eliminate);
    // Adds the operations kept elsewhere to this same class declaration, so it has to run while
    // the builder is still at hand.
    DeclareCharacterOperations(type);
    Vaxo::Class<CharacterModelLink, QuorlEngine::MonoBehaviour>(image, "Game", "CharacterModelLink").Field<&CharacterModelLink::character>("character");
}
}
