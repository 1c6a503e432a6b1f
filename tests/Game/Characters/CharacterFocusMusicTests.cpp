/*
 * The fixture gives each of four slots one audio source in each of three banks and places them in
 * GameAudio's static fields. The test sets the focus character's size level, moves the focus to it
 * and lists which sources are at full volume. Focus, banks and world object are static, so they
 * are prepared before the test and cleared or put back after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CharacterScene.h"
#include "Game/Characters/Character.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"

// The focus player's own layer sounds on the one of its three channels that its size level picks,
// read from the real character; the other players' channels stay silent.
namespace
{
using Game::GameAudio;
using Game::GameState;
using QuorlEngine::AudioSource;

constexpr int32_t kSlots = 4;
constexpr int32_t kFocus = 1;

class GameCharactersFocusMusic : public ::testing::Test
{
protected:
    charactertests::CharacterScene scene;
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    // Holds the addresses of the static fields rather than the arrays, so the loops can replace
    // the arrays and null the fields.
    VArrayOf<AudioSource*>** banks[3] = {&GameAudio::playerChannelsA, &GameAudio::playerChannelsB, &GameAudio::playerChannelsC};

    void SetUp() override
    {
        for (int32_t slot = 0; slot < kSlots; ++slot)
            scene.NewCharacter(slot);
        for (VArrayOf<AudioSource*>** bank : banks)
        {
            *bank = Vaxo::NewArrayOf<AudioSource*>(kSlots);
            for (int32_t slot = 0; slot < kSlots; ++slot)
                Vaxo::ArrayAt<AudioSource*>(*bank, slot) = holder->AddComponent<AudioSource>();
        }
        // No player has the focus at the start, so a focus left by another test cannot leak in.
        GameState::focusPlayer = -1;
        GameState::mode = 1;
        GameState::focused = Vaxo::NewArrayOf<bool>(kSlots);
        // The world object is only borrowed: it is kept here, taken away for the test and put back
        // in TearDown.
        m_WorldObject = GameState::worldObject;
        GameState::worldObject = nullptr;
    }

    // The fields are cleared before the holder is destroyed, because its sources go with it and
    // GameAudio would otherwise point at dead ones.
    void TearDown() override
    {
        for (VArrayOf<AudioSource*>** bank : banks)
            *bank = nullptr;
        GameState::focusPlayer = -1;
        GameState::worldObject = m_WorldObject;
        QuorlEngine::Object::DestroyImmediate(holder);
    }

    // The channels at full volume, as (bank, slot) pairs: bank 0 is A, 1 is B, 2 is C.
    std::vector<std::pair<int, int>> Audible()
    {
        // Only a volume of exactly 1 counts, so a channel turned partly down is left out.
        std::vector<std::pair<int, int>> audible;
        for (int bank = 0; bank < 3; ++bank)
            for (int32_t slot = 0; slot < kSlots; ++slot)
                if (Vaxo::ArrayAt<AudioSource*>(*banks[bank], slot)->get_volume() == 1.0f)
                    audible.emplace_back(bank, slot);
        return audible;
    }

private:
    Game::WorldObject* m_WorldObject = nullptr;
};

TEST_F(GameCharactersFocusMusic, TheFocusCharactersSizeLevelPicksItsOneAudibleChannel)
try
{
    // Level 0 picks bank A, -1 picks B and 1 picks C; level 2 picks none when the focus is set.
    const struct
    {
        int32_t level;
        std::vector<std::pair<int, int>> audible;
    } cases[] = {{0, {{0, kFocus}}}, {-1, {{1, kFocus}}}, {1, {{2, kFocus}}}, {2, {}}};
    Game::Character* focus = Vaxo::ArrayAt<Game::Character*>(reinterpret_cast<VArrayOf<Game::Character*>*>(GameState::players), kFocus);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        // All three of the focus slot's channels start loud, so the switch has to mute those not
        // picked: at level 1 both A and B must drop.
        for (VArrayOf<AudioSource*>** bank : banks)
            for (int32_t slot = 0; slot < kSlots; ++slot)
                Vaxo::ArrayAt<AudioSource*>(*bank, slot)->set_volume(slot == kFocus ? 1.0f : 0.0f);
        focus->set_SizeLevel(c.level);
        GameState::SetFocusPlayer(kFocus);
        EXPECT_EQ(Audible(), c.audible);
        // Its restore after a leader change picks the same channel; any other level takes A.
        GameState::RestoreFocusLayer(kFocus);
        const std::vector<std::pair<int, int>> restored = c.level == 2 ? std::vector<std::pair<int, int>> {{0, kFocus}} : c.audible;
        EXPECT_EQ(Audible(), restored);
        // Releasing the focus makes the next case start again from no focus player.
        GameState::SetFocusPlayer(-1);
    }
} catch (const VaxoExceptionWrapper& e) { ADD_FAILURE() << Vaxo::DescribeException(e.GetException()); }
}
