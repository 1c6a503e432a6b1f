/*
 * Checks the four match modifiers, which the tests reach by slot through their common interface.
 * Configure takes a flag and a match kind and is checked for pace and steering curves, while Apply
 * takes the flag alone and is checked for arena size, music volume and the centre piece's texture.
 * Results are read back from class-wide fields, which the tests first set to marker values so that
 * an untouched field can be told from a written one. Fields that the arena setup doesn't rebuild,
 * such as the music channel and the theme, are put back at the end of the test that changes them.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "MatchWorld.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Texture.h"
#include "TestSupport/ModelPrefab.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::GameTuning;
using Game::IGameModifier;

// The other tests pick a modifier by number: 0 base pace, 1 full pace, 2 seat fill, 3 player
// count. TheSlotsHoldTheirClassesInIndexOrder is what pins that order.
IGameModifier* Modifier(int32_t slot) { return Vaxo::ArrayAt<IGameModifier*>(GameState::modifiers, slot); }

// Holds two steering curves of four numbers, the plain one first and then the big one. Both
// Current and the expected rows fill it by position, so reordering the members would silently
// change what they mean.
struct Curves
{
    float min, max, ramp, hold, bigMin, bigMax, bigRamp, bigHold;
};

Curves Current()
{
    return {GameTuning::steerRateMin,    GameTuning::steerRateMax,    GameTuning::steerRateRamp,    GameTuning::steerRateHold,
            GameTuning::bigSteerRateMin, GameTuning::bigSteerRateMax, GameTuning::bigSteerRateRamp, GameTuning::bigSteerRateHold};
}

void ExpectCurves(const Curves& actual, const Curves& expected)
{
    EXPECT_FLOAT_EQ(actual.min, expected.min);
    EXPECT_FLOAT_EQ(actual.max, expected.max);
    EXPECT_FLOAT_EQ(actual.ramp, expected.ramp);
    EXPECT_FLOAT_EQ(actual.hold, expected.hold);
    EXPECT_FLOAT_EQ(actual.bigMin, expected.bigMin);
    EXPECT_FLOAT_EQ(actual.bigMax, expected.bigMax);
    EXPECT_FLOAT_EQ(actual.bigRamp, expected.bigRamp);
    EXPECT_FLOAT_EQ(actual.bigHold, expected.bigHold);
}

class GameMatchModifiers : public MatchTest
{
protected:
    void SetUp() override
    {
        // Has to run before the marks are set, because BuildArena resets the tuning and could
        // write over them.
        MatchTest::SetUp();
        // Marks the big curve, so a kind that leaves it shows it untouched.
        GameTuning::bigSteerRateMin = GameTuning::bigSteerRateMax = GameTuning::bigSteerRateRamp = GameTuning::bigSteerRateHold = -1.0f;
    }
};

TEST_F(GameMatchModifiers, TheSlotsHoldTheirClassesInIndexOrder)
{
    const char* const names[] = {"BasePaceModifier", "FullPaceModifier", "SeatFillModifier", "PlayerCountModifier"};
    // Reads the runtime class through the object header, so this checks the concrete class and not
    // just that the slot implements the interface.
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_STREQ(reinterpret_cast<VObject*>(Modifier(slot))->klass->name, names[slot]) << slot;
}

TEST_F(GameMatchModifiers, EachKindSetsItsSteeringCurves)
{
    struct Row
    {
        int32_t kind;
        Curves curves;
    };
    const Row rows[] = {
        {1, {6.0f, 10.0f, 0.75f, 0.6f, -1.0f, -1.0f, -1.0f, -1.0f}},
        {2, {8.0f, 12.0f, 0.6f, 0.5f, -1.0f, -1.0f, -1.0f, -1.0f}},
        {3, {8.0f, 12.0f, 0.6f, 0.5f, 10.0f, 10.0f, 0.6f, 0.6f}},
        {0, {8.0f, 12.0f, 0.6f, 0.5f, 10.0f, 10.0f, 0.6f, 0.6f}},
    };
    // Both pace modifiers must give the same curves for a kind, so one table serves slots 0 and 1.
    // Kinds 1 and 2 leave the big curve at its mark.
    for (int32_t slot : {0, 1})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(testing::Message() << "modifier " << slot << " kind " << row.kind);
            // The marks are renewed for each row because kinds 3 and 0 write the big curve.
            // Without this, slot 1's kind 1 row would find the 10.0 left by slot 0's last row
            // instead of -1.
            GameTuning::bigSteerRateMin = GameTuning::bigSteerRateMax = GameTuning::bigSteerRateRamp = GameTuning::bigSteerRateHold = -1.0f;
            Modifier(slot)->Configure(true, row.kind);
            ExpectCurves(Current(), row.curves);
        }
}

TEST_F(GameMatchModifiers, AKindOneMatchAfterAKindThreeMatchKeepsTheBigCurve)
{
    // Kind 3 writes both curves, then kind 1 rewrites just the plain one, taking its minimum from
    // 8.0 to 6.0. The big curve stays at 10.0 and 0.6, so values from an earlier match can live on
    // in a later one.
    Modifier(0)->Configure(true, 3);
    Modifier(0)->Configure(true, 1);
    ExpectCurves(Current(), {6.0f, 10.0f, 0.75f, 0.6f, 10.0f, 10.0f, 0.6f, 0.6f});
}

TEST_F(GameMatchModifiers, BasePaceIsSlowWhateverTheFlagFullPaceOnlyWhenEnabled)
{
    for (bool enabled : {true, false})
    {
        // Zero is neither of the paces the modifiers write, so each pass of the loop has to set
        // 0.7 by itself.
        GameTuning::paceFactor = 0.0f;
        Modifier(0)->Configure(enabled, 3);
        EXPECT_FLOAT_EQ(GameTuning::paceFactor, 0.7f) << enabled;
    }
    Modifier(0)->Configure(true, 3);
    // Kind 1 would bring the minimum steering rate down to 6.0. Finding 8.0 afterwards shows that
    // the disabled modifier wrote nothing.
    Modifier(1)->Configure(false, 1);
    EXPECT_FLOAT_EQ(GameTuning::paceFactor, 0.7f);
    EXPECT_FLOAT_EQ(GameTuning::steerRateMin, 8.0f) << "a disabled full pace leaves the curves too";
    Modifier(1)->Configure(true, 3);
    EXPECT_FLOAT_EQ(GameTuning::paceFactor, 1.0f);
}

TEST_F(GameMatchModifiers, FullPaceOnALowMemoryDeviceOnlyRaisesTheMatchMusic)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Match Music"));
    QuorlEngine::AudioSource* music = object->AddComponent<QuorlEngine::AudioSource>();
    QuorlEngine::AudioSource* const saved = Game::GameAudio::channel1;
    Game::GameAudio::channel1 = music;
    GameTuning::lowMemoryDevice = true;
    for (bool enabled : {true, false})
    {
        // Lowered again on each pass, so the second one can't succeed on the volume that the first
        // one raised.
        music->set_volume(0.25f);
        Modifier(1)->Apply(enabled);
        EXPECT_FLOAT_EQ(music->get_volume(), 1.0f) << enabled;
    }
    // The channel gets its old source back before the object is destroyed, so it isn't left
    // pointing at a source whose object is gone.
    Game::GameAudio::channel1 = saved;
    QuorlEngine::Object::Destroy(object);
}

TEST_F(GameMatchModifiers, BasePaceSizesTheArenaForTheJoinedPlayers)
{
    // The number of players counts here, not their slots: two joined give an arena size of 4.5 and
    // a camera half extent of twice that, 9.0. Passing false shows that the size is set with the
    // modifier off as well.
    Join({1, 3});
    Modifier(0)->Apply(false);
    EXPECT_FLOAT_EQ(GameTuning::arenaSize, 4.5f);
    EXPECT_FLOAT_EQ(GameState::cameraRig->maxHalfExtent, 9.0f);
}

TEST_F(GameMatchModifiers, PlayerCountLightensTheEnlargedCharacterForFewerPlayers)
{
    struct Row
    {
        std::initializer_list<int32_t> joined;
        bool enabled;
        float mass;
    };
    // When enabled, the full 4000 shrinks to the joined share of four seats: two players give 2000
    // and three give 3000. The last row has two players but is disabled, so it keeps 4000.
    const Row rows[] = {{{0, 1}, true, 2000.0f}, {{0, 1, 2}, true, 3000.0f}, {{0, 1, 2, 3}, true, 4000.0f}, {{0, 1}, false, 4000.0f}};
    for (const Row& row : rows)
    {
        GameState::joinedPlayers->Clear();
        Join(row.joined);
        // Restores the full value for each row, so that one row's reduction isn't the next one's
        // starting point.
        GameTuning::magnitudeB = 4000.0f;
        Modifier(3)->Apply(row.enabled);
        Modifier(3)->Configure(row.enabled, 3);
        EXPECT_FLOAT_EQ(GameTuning::magnitudeB, row.mass) << row.joined.size() << " joined, enabled " << row.enabled;
    }
}

TEST_F(GameMatchModifiers, SeatFillTunesNothing)
{
    // The pace modifiers write 0.7 or 1.0, never 0.5, and -1 is the mark from SetUp. Finding both
    // values unchanged shows that neither call reached the tuning.
    GameTuning::paceFactor = 0.5f;
    Modifier(2)->Apply(true);
    Modifier(2)->Configure(true, 3);
    EXPECT_FLOAT_EQ(GameTuning::paceFactor, 0.5f);
    EXPECT_FLOAT_EQ(GameTuning::bigSteerRateMin, -1.0f);
}
}
}

namespace matchtests
{
namespace
{
int32_t MainTextureId() { return QuorlEngine::Shader::PropertyToID(Vaxo::NewStringUtf8("_MainTex")); }

::Material* NativeMaterial(QuorlEngine::GameObject* model)
{
    // Goes from the script renderer to the engine's material. The cast passes through the base
    // ::Object before narrowing to Material, so the pointer is adjusted correctly for the derived
    // type.
    return static_cast<::Material*>(static_cast<::Object*>(model->GetComponentInChildren<QuorlEngine::Renderer>()->get_material()->GetNativePointer()));
}

// The centre piece's main texture as the engine holds it, and the engine object of a texture.
const void* CentrePieceTexture() { return NativeMaterial(GameState::centrePiece->model)->GetTexture(MainTextureId()); }

// Uses the same route through ::Object as NativeMaterial, which makes the result comparable by
// address with what GetTexture returns.
const void* NativeOf(QuorlEngine::Texture2D* texture) { return static_cast<const ::Texture*>(static_cast<::Object*>(texture->GetNativePointer())); }

// The texture is given as the address of a GameState field, so a case names the field and the
// check reads whichever texture it holds at that moment.
struct CentrePieceCase
{
    int32_t mode;
    int32_t theme;
    bool enabled;
    QuorlEngine::Texture2D** texture;
};

// The centre piece shows the full-pace switch: on, the pair's first texture, off its second;
// mode 5 and theme 2 have the first pair, the others the second.
TEST_F(GameMatchModifiers, FullPaceDressesTheCentrePieceForTheSwitchTheModeAndTheTheme)
{
    QuorlEngine::Texture2D** const textures[] = {&GameState::extraTextureA, &GameState::extraTextureB, &GameState::extraTextureC,
                                                  &GameState::extraTextureD};
    // Four separate textures are needed, because the check tells them apart by address alone.
    for (QuorlEngine::Texture2D** texture : textures)
        *texture = QuorlEngine::Texture2D::New(2, 2);
    QuorlEngine::GameObject* prefab = PrefabWithMaterial();
    GameState::centrePiece = Game::TweenedFloat::New(nullptr, GameState::worldSprites, prefab, QuorlEngine::Vector3 {});
    // The centre piece's material keeps a main texture, as the game's shader has one.
    NativeMaterial(GameState::centrePiece->model)->GetSavedProperties().m_TexEnvs[MainTextureId()];
    const int32_t theme = Game::GameTheme::current;
    // The third case isolates the theme: mode 1 by itself would take the second pair, and theme 2
    // moves it to the first. The last case has neither mode 5 nor theme 2 and is switched off, so
    // it gets the second texture of the second pair.
    const CentrePieceCase cases[] = {
        {5, 0, true, &GameState::extraTextureA}, {5, 0, false, &GameState::extraTextureB}, {1, 2, true, &GameState::extraTextureA},
        {1, 0, true, &GameState::extraTextureC}, {12, 1, false, &GameState::extraTextureD},
    };
    for (const CentrePieceCase& c : cases)
    {
        // Mode and theme must be in place before Apply, which chooses the texture from them.
        GameState::mode = c.mode;
        Game::GameTheme::current = c.theme;
        Modifier(1)->Apply(c.enabled);
        EXPECT_EQ(CentrePieceTexture(), NativeOf(*c.texture)) << c.mode << " " << c.theme << " " << c.enabled;
    }
    Game::GameTheme::current = theme;
    // The centre piece was made from this test's prefab and sprite layer, and TearDown doesn't
    // clear the field, so it is dropped here before the prefab is destroyed.
    GameState::centrePiece = nullptr;
    for (QuorlEngine::Texture2D** texture : textures)
        *texture = nullptr;
    QuorlEngine::Object::Destroy(prefab);
}
}
}
