/*
 * Each test spawns a character through CharacterScene, calls its methods and checks the effect
 * where it lands: in the engine's native material and animation, the sprite layer's records, the
 * world batch or the character's own fields. The scene sets the mode and the game time before the
 * spawn and resets the state it set up when it goes out of scope. What a test sets beyond that,
 * such as the theme textures, it clears itself.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "CharacterScene.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Texture.h"

// What a character does with its model: body textures by type and skin set, sounds by mode, the
// two powers, the voice's throttle and visibility.
namespace
{
using Game::Character;
using Game::GameState;
using QuorlEngine::Texture2D;
using QuorlEngine::Vector3;

QuorlEngine::Renderer* PartOf(Character* character, VString* name) { return character->PartRenderer(name); }

// The body material's main texture as the engine holds it, and the engine object of a texture.
const void* BodyTexture(Character* character)
{
    QuorlEngine::Material* material = PartOf(character, Character::bodyPartName)->get_material();
    const auto* native = static_cast<const ::Material*>(static_cast<::Object*>(material->GetNativePointer()));
    return native->GetTexture(charactertests::CharacterScene::MainTextureId());
}

// Textures are compared by address, so the pointer is narrowed to ::Texture before it becomes
// void: another base of the same object could have another address. A null texture gives null and
// so equals an empty slot.
const void* Native(Texture2D* texture) { return texture != nullptr ? static_cast<const void*>(static_cast<::Texture*>(static_cast<::Object*>(texture->GetNativePointer()))) : nullptr; }

Texture2D* NewTexture() { return Texture2D::New(2, 2); }

TEST(GameCharactersModel, TheBodyTextureFollowsTypeAndSkinSet)
{
    charactertests::CharacterScene scene;
    using S = GameState;
    // Both tables are indexed by character type, and the letters do not run in type order: type 0
    // takes D from its own set and H from the theme, type 1 takes A and E.
    Texture2D** const own[4] = {&S::themeTextureD, &S::themeTextureA, &S::themeTextureB, &S::themeTextureC};
    Texture2D** const theme[4] = {&S::themeTextureH, &S::themeTextureE, &S::themeTextureF, &S::themeTextureG};
    for (int32_t t = 0; t < 4; ++t)
    {
        *own[t] = NewTexture();
        *theme[t] = NewTexture();
    }
    for (int32_t type = 0; type < 4; ++type)
    {
        // From the second pass on skinSet is 1 at this point, yet the character's own texture is
        // expected, so the spawn does not go by the set the way ApplyBodyTexture(false) does.
        Character* character = scene.SpawnedCharacter(type, Vector3 {static_cast<float>(type), 0.0f, 0.0f});
        EXPECT_EQ(BodyTexture(character), Native(*own[type])) << "the spawn takes the player's texture, type " << type;
        S::skinSet = 1;
        character->ApplyBodyTexture(false);
        EXPECT_EQ(BodyTexture(character), Native(*theme[type])) << "skin set 1, type " << type;
        EXPECT_TRUE(PartOf(character, Character::partEName)->get_enabled());
        S::skinSet = 2;
        character->ApplyBodyTexture(false);
        EXPECT_EQ(BodyTexture(character), nullptr) << "the plain set holds no textures, type " << type;
        EXPECT_FALSE(PartOf(character, Character::partEName)->get_enabled()) << "part E hides with the plain set";
        S::skinSet = 1;
    }
    // A fifth type has no sounds to spawn with; the texture step alone leaves its body as it is.
    Character* fifth = scene.SpawnedCharacter(0, Vector3 {});
    fifth->type = 4;
    fifth->ApplyBodyTexture(true);
    EXPECT_EQ(BodyTexture(fifth), Native(*own[0])) << "type 4 keeps its texture";
    // The scene's destructor does not reset these eight static slots, so the test empties them.
    for (int32_t t = 0; t < 4; ++t)
        *own[t] = *theme[t] = nullptr;
}

TEST(GameCharactersModel, SoundsComeFromTheArraysOfTheModeAndSet)
{
    charactertests::CharacterScene scene;
    using S = GameState;
    Character* character = scene.SpawnedCharacter(1, Vector3 {});
    // Puts a clip object of its own at element 1 of the array (player 1's).
    auto marked = [](VArrayOf<QuorlEngine::AudioClip*>* array) {
        auto* clip = static_cast<QuorlEngine::AudioClip*>(Vaxo::NewObject(VClassOf<QuorlEngine::AudioClip>::Get()));
        Vaxo::ArrayAt<QuorlEngine::AudioClip*>(array, 1) = clip;
        return clip;
    };
    // The clips are placed after the spawn, which therefore picked from empty arrays; that is why
    // the second layer is still null in mode 1 below. The arrays left unmarked hold only nulls, so
    // a pick from the wrong one shows up as null or as another clip.
    QuorlEngine::AudioClip* x1 = marked(S::playerClipsX1);
    QuorlEngine::AudioClip* y1Alt = marked(S::playerClipsY1Alt);
    QuorlEngine::AudioClip* y2 = marked(S::playerClipsY2);
    QuorlEngine::AudioClip* x5 = marked(S::playerClipsX5);
    QuorlEngine::AudioClip* x6 = marked(S::playerClipsX6);
    QuorlEngine::AudioClip* y5 = marked(S::playerClipsY5);

    S::mode = 1;
    character->SelectSounds(true);
    EXPECT_EQ(character->GetSoundA(), x1);
    EXPECT_EQ(character->GetSoundB(), nullptr) << "the second layer only in mode 14";
    S::mode = 11;
    character->SelectSounds(false);
    EXPECT_EQ(character->GetSoundA(), y1Alt) << "mode 11 takes the alternative layer";
    EXPECT_EQ(character->GetVoiceSound(), y2);
    S::mode = 14;
    character->SelectSounds(true);
    EXPECT_EQ(character->GetSoundB(), x5);
    EXPECT_EQ(character->GetSoundC(), x6);
    S::mode = 1;
    // With false a fresh pick would be y5, so finding x5 shows that the call left this layer
    // alone.
    character->SelectSounds(false);
    EXPECT_EQ(character->GetSoundB(), x5) << "outside mode 14 the layers keep their clips";
    S::mode = 14;
    character->SelectSounds(false);
    EXPECT_EQ(character->GetSoundB(), y5);
}

TEST(GameCharactersModel, PoweringTwiceTurnsOnOnceAndOffFreesTheEffect)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    const int32_t before = scene.layer->activeCount;
    character->SetPowered(true, false);
    // The pointer is kept because turning the power off clears powerEffect, while the last check
    // still needs the effect's spriteId.
    Game::EffectSprite* effect = character->powerEffect;
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(PartOf(character, Character::powerPartName)->get_enabled());
    EXPECT_EQ(scene.layer->activeCount, before + 2) << "the power spark and the power effect";
    // At game time 0 a played voice would move nextVoiceTime to 1, so the 0 expected below shows
    // that the repeated call did not play it.
    character->SetPowered(true, true);
    EXPECT_EQ(character->powerEffect, effect) << "a second turn-on changes nothing";
    EXPECT_EQ(scene.layer->activeCount, before + 2);
    EXPECT_FLOAT_EQ(character->nextVoiceTime, 0.0f) << "and plays no voice";
    character->SetPowered(false, false);
    EXPECT_EQ(character->powerEffect, nullptr);
    EXPECT_FALSE(PartOf(character, Character::powerPartName)->get_enabled());
    EXPECT_FALSE(scene.layer->Record(effect->spriteId).active) << "the effect's sprite is freed";
}

TEST(GameCharactersModel, EnlargingChangesSizeAndPartAOnlyOnAChange)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    character->SetEnlarged(false);
    EXPECT_EQ(character->sizeBonus, 0);
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).mass, Game::GameTuning::magnitudeC);
    // One call changes three things together: the motion record's flag, the size bonus, which
    // takes the mass from magnitudeC to magnitudeB, and part A's renderer.
    character->SetEnlarged(true);
    EXPECT_TRUE(character->motion->current.enlarged);
    EXPECT_EQ(character->sizeBonus, 1);
    EXPECT_TRUE(PartOf(character, Character::partAName)->get_enabled());
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).mass, Game::GameTuning::magnitudeB);
    // An arbitrary mass as a marker: had the repeated call applied the size again, it would have
    // been overwritten with magnitudeB.
    scene.layer->SetMass(character->spriteId, 5.0f);
    character->SetEnlarged(true);
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).mass, 5.0f) << "the current value does nothing at all";
    character->SetEnlarged(false);
    EXPECT_FALSE(PartOf(character, Character::partAName)->get_enabled());
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).mass, Game::GameTuning::magnitudeC);
}

TEST(GameCharactersModel, TheClipsPlayAtTheirGroupsSpeedsAndUnnamedOnesAtOneAndAHalf)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    auto* animation = static_cast<::Animation*>(static_cast<::Object*>(character->get_Model()->GetComponent<QuorlEngine::Animation>()->GetNativePointer()));
    namespace C = Content::Character;
    constexpr int32_t kLoop = Character::kWrapLoop, kOnce = Character::kWrapOnce;
    // Each clip must also be in the prefab that CharacterScene builds, or there is no state to
    // find and the test stops at the assertion. The 0.25 group holds both wrap modes: kClipC loops
    // while kClipD and kClipD4 play once.
    const std::tuple<const char*, float, int32_t> cases[] = {
        {C::kClip0, 0.75f, kLoop}, {C::kClipA, 1.0f, kLoop}, {C::kClipB, 1.0f, kLoop}, {C::kClipC, 0.25f, kLoop}, {C::kClipD, 0.25f, kOnce},
        {C::kClipD4, 0.25f, kOnce}, {C::kClipE, 1.5f, kLoop}, {"hit3", 1.5f, kLoop}, {C::kDashClip, 1.5f, kLoop},
    };
    EXPECT_EQ(animation->GetWrapMode(), kLoop);
    for (const auto& [clip, speed, wrap] : cases)
    {
        ::AnimationState* state = animation->GetState(clip);
        ASSERT_NE(state, nullptr) << clip;
        EXPECT_FLOAT_EQ(state->GetSpeed(), speed) << clip;
        // Looping clips are only asked not to be "once", so a state that leaves its wrap mode to
        // the component, which loops, passes too.
        if (wrap == kOnce)
            EXPECT_EQ(state->GetWrapMode(), kOnce) << clip;
        else
            EXPECT_NE(state->GetWrapMode(), kOnce) << clip << " keeps looping";
    }
}

TEST(GameCharactersModel, TheVoicePlaysAtMostOnceASecondAndVisibilityFollowsTheBody)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    // The scene has no effect sources and the sound itself is dropped, so nextVoiceTime is what
    // shows a play. Played at 2.0 it becomes 3.0; an unthrottled call at 2.9 would make it 3.9; at
    // exactly 3.0 the voice may play again and it becomes 4.0.
    GameState::elapsedTime = 2.0f;
    character->PlayVoice();
    EXPECT_FLOAT_EQ(character->nextVoiceTime, 3.0f);
    GameState::elapsedTime = 2.9f;
    character->PlayVoice();
    EXPECT_FLOAT_EQ(character->nextVoiceTime, 3.0f) << "within the second: not played";
    GameState::elapsedTime = 3.0f;
    character->PlayVoice();
    EXPECT_FLOAT_EQ(character->nextVoiceTime, 4.0f);

    character->SetVisible(false);
    EXPECT_FALSE(character->IsVisible());
    EXPECT_TRUE(GameState::worldBatch->Record(character->markerQuad).hidden) << "the marker follows";
    character->SetVisible(true);
    EXPECT_TRUE(character->IsVisible());
    Character* unspawned = scene.NewCharacter(1);
    unspawned->SetVisible(false);
    EXPECT_FALSE(unspawned->IsVisible()) << "no model, nothing to show";
}
}
