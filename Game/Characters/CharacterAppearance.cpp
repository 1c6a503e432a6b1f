/*
 * Dresses a character's model and voices it: clip speeds, body texture, optional parts, marker,
 * brightness tweens, sparks and sounds. Part and PartRenderer are the way to the model's named
 * children, and they raise for a missing one. The power and enlargement flags are stored even
 * while the character is not spawned; their setters touch the model only once it is. The Start
 * methods only add a brightness tween to the pool, and UpdateFlash must then run regularly to
 * advance it and paint the value on the parts.
 */
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// Indexed by the group numbers BuildClipGroups hands out, so a new group needs an entry here as
// well.
constexpr float kGroupSpeeds[] = {0.75f, 1.0f, 0.25f, 0.25f};
constexpr int32_t kOnceGroup = 3;
constexpr float kOtherClipSpeed = 1.5f;
constexpr float kIdleFadeSeconds = 0.25f;
constexpr float kFlashSeconds = 0.5f;
constexpr int32_t kFlashEasing = 1;
constexpr float kPulseLow = 0.25f;
constexpr float kFadeLow = 0.5f;
constexpr float kSlowFlashSeconds = 1.0f;
constexpr float kSparkRise = 0.4f;
constexpr float kPowerSparkSeconds = 0.5f;
constexpr float kVoiceGapSeconds = 1.0f;
constexpr int32_t kFocusMode = 5;
constexpr int32_t kAlternativeLayerMode = 11;
constexpr int32_t kThreeLayerMode = 14;
constexpr int32_t kPlainSkinSet = 2;
constexpr int32_t kTextureTypes = 4;

// Each call keeps its string for good, so callers hold the result in a static or in a table built
// once instead of calling again for the same text.
VString* Named(const char* text) { return Vaxo::KeptForever(Vaxo::NewStringUtf8(text)); }

// The eight named clips and their speed groups; any other clip plays at 1.5 and loops.
TextCaseTable* BuildClipGroups()
{
    TextCaseTable* groups = Vaxo::NewDictionary<VString*, int32_t>();
    namespace C = Content::Character;
    const std::pair<const char*, int32_t> entries[] = {{C::kClip0, 0}, {C::kClipA, 1}, {C::kClipB, 1}, {C::kClipC, 2},
                                                       {C::kClipD, 3}, {C::kClipD2, 3}, {C::kClipD3, 3}, {C::kClipD4, 3}};
    for (const auto& [name, group] : entries)
        groups->Add(Named(name), group);
    return groups;
}

template<class T>
T* At(VArrayOf<T*>* array, int32_t index)
{
    return Vaxo::ArrayAt<T*>(array, index);
}

QuorlEngine::Texture2D* BodyTextureOf(int32_t type, bool playerTexture, bool& known)
{
    using S = GameState;
    // Rebuilt on each call because it copies the current texture pointers; a static table would go
    // on returning the textures of its first use.
    QuorlEngine::Texture2D* const byType[3][kTextureTypes] = {
        {S::themeTextureD, S::themeTextureA, S::themeTextureB, S::themeTextureC},
        {S::plainTextureD, S::plainTextureA, S::plainTextureB, S::plainTextureC},
        {S::themeTextureH, S::themeTextureE, S::themeTextureF, S::themeTextureG},
    };
    // Tells a type outside 0 to 3 apart from a valid type whose texture happens to be null.
    known = type >= 0 && type < kTextureTypes;
    if (!known)
        return nullptr;
    // Picks the first index of the table. The player texture wins over the skin set: type 1 with
    // playerTexture false and skin set 2 reads byType[1][1], plainTextureA, while with
    // playerTexture true it reads themeTextureA whatever the skin set.
    const int32_t column = playerTexture ? 0 : S::skinSet == kPlainSkinSet ? 1 : 2;
    return byType[column][type];
}
}

// The model is dereferenced without a test, so a caller must already know it exists, by testing
// model or by being spawned.
QuorlEngine::Transform* Character::Part(VString* name)
{
    QuorlEngine::Transform* part = model->get_transform()->Find(name);
    if (!QuorlEngine::Object::op_Implicit(part))
        Vaxo::RaiseCoreException("NullReferenceException", "the character model has no part named %s", Vaxo::StringToUtf8(name).c_str());
    return part;
}

QuorlEngine::Renderer* Character::PartRenderer(VString* name)
{
    auto* renderer = Part(name)->get_gameObject()->GetComponent<QuorlEngine::Renderer>();
    if (renderer == nullptr)
        Vaxo::RaiseCoreException("NullReferenceException", "the character model's part %s has no renderer", Vaxo::StringToUtf8(name).c_str());
    return renderer;
}

// Looping is the default for the whole component and is overridden per state. A clip of group 2
// runs at 0.25 and loops, one of group 3 runs at 0.25 and plays once, and one missing from the
// table runs at 1.5. The table is built by the first character to get here and shared by the rest.
void Character::SetupAnimations()
{
    auto* animation = model->GetComponent<QuorlEngine::Animation>();
    Vaxo::CheckNotNull(animation);
    animation->set_wrapMode(kWrapLoop);
    if (clipGroups == nullptr)
        clipGroups = BuildClipGroups();
    const int32_t count = animation->GetStateCount();
    for (int32_t index = 0; index < count; ++index)
    {
        QuorlEngine::AnimationState* state = animation->GetStateAtIndex(index);
        int32_t group = -1;
        // A failed lookup must leave the loop body here, since group is then no valid index into
        // kGroupSpeeds.
        if (!clipGroups->TryGetValue(state->get_name(), group))
        {
            state->set_speed(kOtherClipSpeed);
            continue;
        }
        state->set_speed(kGroupSpeeds[group]);
        if (group == kOnceGroup)
            state->set_wrapMode(kWrapOnce);
    }
}

void Character::CrossFade(VString* clip, float seconds)
{
    auto* animation = model->GetComponent<QuorlEngine::Animation>();
    Vaxo::CheckNotNull(animation);
    animation->CrossFade(clip, seconds);
}

void Character::PlayFocusedClip()
{
    static VString* const clip = Named(Content::Character::kClipB);
    if (model != nullptr)
        CrossFade(clip, kIdleFadeSeconds);
}

// Any nonzero skip, not just 1, leaves the current animation running.
void Character::PlayUnfocusedClip(int32_t skip)
{
    static VString* const clip = Named(Content::Character::kClipE);
    if (skip == 0 && model != nullptr)
        CrossFade(clip, kIdleFadeSeconds);
}

void Character::StopAnimation()
{
    if (spawned)
        model->GetComponent<QuorlEngine::Animation>()->Stop();
}

// Only the path string is cached per type; the texture itself is asked of Resources on every call.
// Type 2 loads the kType prefix followed by "2". A type outside 0 to 3 gives null, which
// ShowTexturedPart passes on as the part's texture.
QuorlEngine::Texture2D* Character::LoadTypeTexture()
{
    if (type < 0 || type >= kTextureTypes)
        return nullptr;
    static VString* paths[kTextureTypes] = {};
    if (paths[type] == nullptr)
        paths[type] = Named((std::string(Content::ModelTextures::kType) + std::to_string(type)).c_str());
    return QuorlEngine::CheckedCast<QuorlEngine::Texture2D>(QuorlEngine::Resources::Load(paths[type]));
}

void Character::ShowTexturedPart(VString* name)
{
    QuorlEngine::Renderer* renderer = PartRenderer(name);
    renderer->set_enabled(true);
    renderer->get_material()->set_mainTexture(LoadTypeTexture());
}

void Character::ShowPartA()
{
    // With the switch off, the part keeps whatever texture its material already has.
    if (texturePartA)
        ShowTexturedPart(partAName);
    else
        PartRenderer(partAName)->set_enabled(true);
}

void Character::HidePartA() { PartRenderer(partAName)->set_enabled(false); }

void Character::SetPartA(bool on)
{
    if (on)
        ShowPartA();
    else
        HidePartA();
}

void Character::ShowPartB() { ShowTexturedPart(partBName); }

void Character::HidePartB() { PartRenderer(partBName)->set_enabled(false); }

void Character::ShowPartC() { PartRenderer(partCName)->set_enabled(true); }

void Character::HidePartC() { PartRenderer(partCName)->set_enabled(false); }

void Character::ShowPartD() { ShowTexturedPart(partDName); }

void Character::HidePartD() { PartRenderer(partDName)->set_enabled(false); }

// Works opposite to SetPartA for the same flag: on hides part C and off brings it back. While
// togglePartC is clear the part is left as it is.
void Character::UpdatePartC(bool on)
{
    if (!togglePartC)
        return;
    if (on)
        HidePartC();
    else
        ShowPartC();
}

void Character::ApplyBodyTexture(bool playerTexture)
{
    // A character the lobby seats before its first spawn has no model yet; the spawn builds the
    // model with the texture its seat calls for.
    if (model == nullptr)
        return;
    bool known = false;
    QuorlEngine::Texture2D* texture = BodyTextureOf(type, playerTexture, known);
    // An unknown type keeps the texture the body already wears.
    if (known)
        PartRenderer(bodyPartName)->get_material()->set_mainTexture(texture);
    // Part E is not even looked up on a low-memory device, here or in BrightenParts, because the
    // lookup raises if the model lacks it. Elsewhere it shows only off panel pages two and four
    // and with a skin set other than 2.
    if (!GameTuning::lowMemoryDevice)
        PartRenderer(partEName)->set_enabled(!IsPanelPageTwoOrFour() && Vaxo::Static<&GameState::skinSet>() != kPlainSkinSet);
}

// The flag chooses between the X and the Y banks, and type is the index into each, so it must be
// valid for every bank read. Mode 11 swaps the bank of soundA alone.
void Character::SelectSounds(bool alternative)
{
    using S = GameState;
    const bool layersAlt = S::mode == kAlternativeLayerMode;
    soundA = At(alternative ? (layersAlt ? S::playerClipsX1Alt : S::playerClipsX1) : (layersAlt ? S::playerClipsY1Alt : S::playerClipsY1), type);
    voiceSound = At(alternative ? S::playerClipsX2 : S::playerClipsY2, type);
    soundD = At(alternative ? S::playerClipsX3 : S::playerClipsY3, type);
    soundE = At(alternative ? S::playerClipsX4 : S::playerClipsY4, type);
    // Outside mode 14 soundB and soundC keep the values they had.
    if (S::mode != kThreeLayerMode)
        return;
    soundB = At(alternative ? S::playerClipsX5 : S::playerClipsY5, type);
    soundC = At(alternative ? S::playerClipsX6 : S::playerClipsY6, type);
}

// The body's renderer is itself the record of visibility, so there is no separate flag to keep in
// step with it.
bool Character::IsVisible() { return model != nullptr && PartRenderer(bodyPartName)->get_enabled(); }

void Character::SetVisible(bool on)
{
    static VString* const clip = Named(Content::Character::kClipD);
    if (model == nullptr)
        return;
    PartRenderer(bodyPartName)->set_enabled(on);
    // The power part and the enlargement parts follow only while their effect is on; otherwise
    // showing the character would also reveal parts that should stay hidden.
    if (powered)
        PartRenderer(powerPartName)->set_enabled(on);
    if (enlarged && enlargeEnabled)
    {
        SetPartA(on);
        UpdatePartC(on);
    }
    SetMarkerVisible(on);
    // Runs on hiding as well as on showing. The clip belongs to group 3, so it plays once and does
    // not loop.
    CrossFade(clip, kIdleFadeSeconds);
}

// The marker is a quad of the world batch, not a child of the model, so this works without a
// model.
void Character::SetMarkerVisible(bool on) { Vaxo::Static<&GameState::worldBatch>()->SetVisible(markerQuad, on, false); }

void Character::ColorPart(VString* name, float value) { layer->SetColorAndMaterial(spriteId, Part(name)->get_gameObject(), value, value, value, 1.0f); }

// Hidden parts are coloured too, so each part named here must exist in the model even when it is
// not on show.
void Character::BrightenParts(float value)
{
    ColorPart(bodyPartName, value);
    ColorPart(partAName, value);
    ColorPart(powerPartName, value);
    if (!GameTuning::lowMemoryDevice)
        ColorPart(partEName, value);
}

void Character::SetBrightness(float brightness)
{
    // The running tween goes first, or the next UpdateFlash could paint over the brightness set
    // here.
    tweens->Remove(flashTween);
    BrightenParts(brightness);
}

void Character::UpdateFlash()
{
    // The tweens advance even without a model; only the painting waits for one. With no active
    // tween the parts keep the brightness last painted.
    tweens->Update();
    if (tweens->activeCount > 0 && model != nullptr)
        BrightenParts(tweens->GetCurrent(flashTween).x);
}

void Character::StartFlash(float target)
{
    // Starts from the present brightness to avoid a jump. ColorPart passes equal red, green and
    // blue, so red alone is enough; a character without a sprite starts from full brightness.
    const float from = spriteId >= 0 ? layer->Record(spriteId).color.r : 1.0f;
    flashTween = tweens->AddScalarTween(kFlashEasing, from, target, kFlashSeconds, 0.0f);
}

void Character::StartPulse()
{
    flashTween = tweens->AddScalarTween(kFlashEasing, 1.0f, kPulseLow, kSlowFlashSeconds, 0.0f);
    // Needs the id just stored, so it has to follow the add. StartFade lacks this step and runs
    // one way, from 1 to 0.5.
    tweens->SetPingPong(flashTween);
}

void Character::StartFade() { flashTween = tweens->AddScalarTween(kFlashEasing, 1.0f, kFadeLow, kSlowFlashSeconds, 0.0f); }

// The effects belong to the change of state: a repeated call with the same value only refreshes
// the panel's marks.
void Character::SetPowered(bool on, bool withVoice)
{
    if (on && !powered)
    {
        powered = true;
        if (spawned)
        {
            PartRenderer(powerPartName)->set_enabled(true);
            ColorPart(powerPartName, 1.0f);
            SpawnPowerSpark();
            if (!GameTuning::lowMemoryDevice)
                CreatePowerEffect();
            if (withVoice && Vaxo::Static<&GameState::mode>() != kFocusMode)
                PlayVoice();
        }
    }
    else if (!on && powered)
    {
        powered = false;
        if (spawned)
        {
            PartRenderer(powerPartName)->set_enabled(false);
            SpawnPowerSpark();
        }
        // Outside the spawned test on purpose of order: the effect is a sprite of its own in the
        // world layer and has to go even if the character is no longer spawned.
        if (!GameTuning::lowMemoryDevice)
            FreePowerEffect();
    }
    RefreshPanelIcons();
}

void Character::SetEnlarged(bool on)
{
    if (on == enlarged)
        return;
    enlarged = on;
    // The motion record learns of the change even when the look below is skipped.
    motion->current.SetEnlarged(on);
    if (spawned && enlargeEnabled)
    {
        SetPartA(on);
        UpdatePartC(on);
        // Clears any dimming a brightness tween left on the part while it was hidden.
        if (on)
            ColorPart(partAName, 1.0f);
        // The bonus is assigned, not added, so it cannot pile up: at size level 2 GetSizeTotal
        // gives 3 while enlarged and 2 afterwards. It must be set before ApplySize.
        sizeBonus = on ? 1 : 0;
        ApplySize();
    }
    RefreshPanelIcons();
}

// The panel's two marks show the power and the enlargement.
void Character::RefreshPanelIcons()
{
    if (PlayerPanel* playerPanel = PanelAsPlayerPanel())
    {
        playerPanel->SetMarkAVisible(powered);
        playerPanel->SetMarkBVisible(enlarged);
    }
}

void Character::CreatePowerEffect()
{
    // Without this the pointer to an earlier effect would be overwritten while its sprite stayed
    // in the layer.
    FreePowerEffect();
    powerEffect = EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::characterEffectPrefab>(), motion->current.position, 0.0f);
}

void Character::FreePowerEffect()
{
    if (powerEffect == nullptr)
        return;
    // A negative id means there is no sprite left to free, so only the pointer is dropped.
    if (powerEffect->spriteId >= 0)
        Vaxo::Static<&GameState::worldSprites>()->FreeSprite(powerEffect->spriteId);
    powerEffect = nullptr;
}

void Character::UpdatePowerEffect(bool on)
{
    static VString* const anchor = Named(Content::Character::kEffectAnchor);
    // With on false the effect is not removed; it just stops following the anchor.
    if (!on || GameTuning::lowMemoryDevice || powerEffect == nullptr || powerEffect->spriteId < 0 || model == nullptr)
        return;
    Vaxo::Static<&GameState::worldSprites>()->SetPosition(powerEffect->spriteId, Part(anchor)->get_position());
}

void Character::SpawnHitSpark()
{
    // The power part serves only as a position, 0.4 below the spark, so it need not be visible.
    if (model != nullptr)
        EffectSprite::New(layer, Vaxo::Static<&GameState::effectPrefab>(), Part(powerPartName)->get_position() + Vector3::get_up() * kSparkRise, kPowerSparkSeconds);
}

void Character::SpawnPowerSpark()
{
    if (model != nullptr)
        EffectSprite::New(layer, Vaxo::Static<&GameState::characterExtraPrefab>(), Part(powerPartName)->get_position() + Vector3::get_up() * kSparkRise, kPowerSparkSeconds);
}

void Character::PlayVoice()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    // Calls inside the gap are dropped, not queued, and do not extend it. A voice at 10.0 sets the
    // next time to 11.0: a call at 10.6 is silent, one at 11.0 plays.
    if (now < nextVoiceTime)
        return;
    GameAudio::PlayClip(voiceSound, 1.0f);
    nextVoiceTime = now + kVoiceGapSeconds;
}
}
