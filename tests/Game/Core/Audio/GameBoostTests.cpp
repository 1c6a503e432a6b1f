/*
 * Checks how a size boost moves a player's music between three layers and how the boost ends. The
 * fixture seats four players, gives them layer clips and starts the music, and a test then chooses
 * the focus player and attaches a boost to a player's slot. For the focus player the volumes go
 * from 1, 0, 0 to 0, 0, 1 and back, while another player's stay at zero. Boosts live on holder
 * objects apart from the players, so a test can watch a boost vanish from a holder that remains.
 * Tests end boosts by time, by a direct release, by destroying the component or by the shared
 * release event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Components/EnlargeBoost.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "GameAudioWorld.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/MatchPlayer.h"

namespace
{
using Game::EnlargeBoost;
using Game::GameAudio;
using Game::GameState;
using BoostSource = QuorlEngine::AudioSource;

constexpr double kBoostFrame = 1.0 / 60.0;

// Player slot's A, B and C layer volumes.
std::vector<float> BoostLayers(int slot)
{
    std::vector<float> volumes;
    // The result is ordered A, B, C, so 0, 0, 1 means that the C layer alone is heard.
    for (VArrayOf<BoostSource*>* bank : {GameAudio::playerChannelsA, GameAudio::playerChannelsB, GameAudio::playerChannelsC})
        volumes.push_back(Vaxo::ArrayAt<BoostSource*>(bank, slot)->get_volume());
    return volumes;
}

class GameBoostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameaudiotests::SilenceAll();
        matchplayers::SeatFourPlayers();
        EnlargeBoost::boostClip = offlineaudio::Clip("Short");
        for (int slot = 0; slot < 4; ++slot)
        {
            QuorlEngine::AudioClip* layer = offlineaudio::Clip("PlayerLayer" + std::to_string(slot));
            // All three layers of a player share one clip, so the tests can tell them apart by
            // volume only.
            matchplayers::PlayerInSlot(slot)->soundA = layer;
            matchplayers::PlayerInSlot(slot)->soundB = layer;
            matchplayers::PlayerInSlot(slot)->soundC = layer;
        }
        GameState::mode = 14;
        // The clips have to be on the players before the layers start. The focus is then cleared,
        // and a test picks its own player with SetFocusPlayer.
        GameState::StartMusicLayers();
        GameState::focusPlayer = -1;
    }
    void TearDown() override
    {
        for (QuorlEngine::GameObject* holder : m_Holders)
            QuorlEngine::Object::Destroy(holder);
        // Destroy takes effect with the next frame, and a boost still running ends then. That has
        // to happen before the event is emptied and the sources are silenced, or its ending would
        // reach into the next test.
        scriptworld::StepPlayerFrames(1, kBoostFrame);
        EnlargeBoost::ReleaseAllBoosts = nullptr;
        gameaudiotests::SilenceAll();
    }

    // A boost picked up by the player in the slot, on a holder object of its own.
    EnlargeBoost* Pickup(int slot)
    {
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Boosted"));
        // Noted for TearDown, since a boost that ends removes only itself and leaves its holder
        // behind.
        m_Holders.push_back(holder);
        EnlargeBoost* boost = holder->AddComponent<EnlargeBoost>();
        boost->Attach(Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot));
        return boost;
    }

    static bool Carries(QuorlEngine::GameObject* holder) { return holder->GetComponent<EnlargeBoost>() != nullptr; }

    // Steps frames of game time until the holder no longer carries a boost; the seconds it took
    // (or a bound when it never ends).
    static double SecondsUntilGone(QuorlEngine::GameObject* holder)
    {
        double seconds = 0.0;
        // The bound lies well above the ten seconds of a boost, so one that never ends returns
        // about 15 and fails the duration check instead of hanging the test.
        while (Carries(holder) && seconds < 15.0)
        {
            scriptworld::StepPlayerFrames(1, kBoostFrame);
            seconds += kBoostFrame;
        }
        return seconds;
    }

    std::vector<QuorlEngine::GameObject*> m_Holders;
};

TEST_F(GameBoostTest, OnTheFocusPlayerTheThirdLayerSoundsForTenSecondsThenTheFirstAgain)
{
    GameState::SetFocusPlayer(1);
    ASSERT_EQ(BoostLayers(1), (std::vector<float> {1.0f, 0.0f, 0.0f}));
    EnlargeBoost* boost = Pickup(1);
    // Fetched while the boost exists, because the component is gone once the wait is over and the
    // holder is needed to notice that.
    QuorlEngine::GameObject* holder = boost->get_gameObject();
    EXPECT_EQ(BoostLayers(1), (std::vector<float> {0.0f, 0.0f, 1.0f}));
    const double lasted = SecondsUntilGone(holder);
    // The tolerance of 0.1 seconds is six frames of a sixtieth.
    EXPECT_NEAR(lasted, EnlargeBoost::kBoostSeconds, 0.1);
    EXPECT_FALSE(Carries(holder));
    EXPECT_EQ(BoostLayers(1), (std::vector<float> {1.0f, 0.0f, 0.0f}));
}

TEST_F(GameBoostTest, OnAPlayerWithoutTheFocusItsLayersStaySilent)
{
    GameState::SetFocusPlayer(0);
    EnlargeBoost* boost = Pickup(2);
    EXPECT_EQ(BoostLayers(2), (std::vector<float> {0.0f, 0.0f, 0.0f}));
    // Releasing a boost on player 2 must neither raise that player's first layer nor disturb the
    // one heard for player 0.
    boost->InvokeRelease();
    EXPECT_EQ(BoostLayers(2), (std::vector<float> {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BoostLayers(0), (std::vector<float> {1.0f, 0.0f, 0.0f}));
}

TEST_F(GameBoostTest, ABoostEndsOnceHoweverItIsEnded)
{
    GameState::SetFocusPlayer(3);
    EnlargeBoost* first = Pickup(3);
    QuorlEngine::GameObject* holder = first->get_gameObject();
    // The pickup handler ends the boost the character carries before adding the next.
    first->InvokeRelease();
    EXPECT_EQ(BoostLayers(3), (std::vector<float> {1.0f, 0.0f, 0.0f}));
    // Half volume marks the layer: a second ending would put it back to 1, so the 0.5 found after
    // the repeated call and the removal shows that the boost ended only once.
    GameAudio::SetVolume(Vaxo::ArrayAt<BoostSource*>(GameAudio::playerChannelsA, 3), 0.5f);
    first->InvokeRelease();
    scriptworld::StepPlayerFrames(1, kBoostFrame);
    EXPECT_FALSE(Carries(holder)) << "the ended boost removed itself";
    EXPECT_EQ(BoostLayers(3), (std::vector<float> {0.5f, 0.0f, 0.0f})) << "neither a second call nor the removal ended it again";

    EnlargeBoost* second = Pickup(3);
    EXPECT_EQ(BoostLayers(3), (std::vector<float> {0.0f, 0.0f, 1.0f}));
    // Destroying the component ends its boost.
    QuorlEngine::Object::Destroy(second);
    scriptworld::StepPlayerFrames(1, kBoostFrame);
    EXPECT_EQ(BoostLayers(3), (std::vector<float> {1.0f, 0.0f, 0.0f}));
}

TEST_F(GameBoostTest, CallingOffEveryBoostEndsThemAllAtOnce)
{
    GameState::SetFocusPlayer(0);
    // One boost on the focus player and one on another, so the event is seen to restore the layers
    // of the first without making the second heard.
    QuorlEngine::GameObject* focusHolder = Pickup(0)->get_gameObject();
    QuorlEngine::GameObject* otherHolder = Pickup(1)->get_gameObject();
    // Attaching a boost subscribes it to the event, which is null while nobody listens.
    ASSERT_NE(EnlargeBoost::ReleaseAllBoosts, nullptr);
    EnlargeBoost::RaiseReleaseAllBoosts();
    EXPECT_EQ(BoostLayers(0), (std::vector<float> {1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BoostLayers(1), (std::vector<float> {0.0f, 0.0f, 0.0f}));
    scriptworld::StepPlayerFrames(1, kBoostFrame);
    EXPECT_FALSE(Carries(focusHolder));
    EXPECT_FALSE(Carries(otherHolder));
    EXPECT_EQ(EnlargeBoost::ReleaseAllBoosts, nullptr) << "a second call finds no subscribers";
    // Raising the event with no subscribers must pass without an error.
    EnlargeBoost::RaiseReleaseAllBoosts();
}

TEST_F(GameBoostTest, ABoostNeverAttachedOnlyRemovesItself)
{
    GameState::SetFocusPlayer(2);
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Unattached"));
    m_Holders.push_back(holder);
    EnlargeBoost* boost = holder->AddComponent<EnlargeBoost>();
    // With no Attach there is no player whose layers could be restored, so the release has only
    // the component to remove, and the focus player's volumes stay as they were.
    boost->InvokeRelease();
    scriptworld::StepPlayerFrames(1, kBoostFrame);
    EXPECT_FALSE(Carries(holder));
    EXPECT_EQ(BoostLayers(2), (std::vector<float> {1.0f, 0.0f, 0.0f}));
}
}
