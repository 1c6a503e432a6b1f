#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Components/CarryMarker.h"
#include "Game/Components/EnlargeBoost.h"
#include "Game/Components/ShrinkPowerUp.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Components/Pickup.h"
#include "Game/Components/PickupSpawner.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "InGameWorld.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

// The power-up mode's pieces on the game's bundle: the generated pickup prefabs (trigger boxes on
// the pickup layer) and characters of the game state's world layer whose models carry the
// kinematic trigger capsule, met by the engine's physics step. Characters stand far from the
// arena's middle, where nothing else of the game is, unless a test moves them onto a pickup; the
// game's clock, length and focus are the test's and are put back, and everything a test made goes.
namespace ingametests
{
class PowerUpScene : public ::testing::Test
{
protected:
    using Character = Game::Character;
    using Vector3 = QuorlEngine::Vector3;

    static constexpr Vector3 kAside {40.0f, 0.0f, 40.0f};

    void SetUp() override
    {
        m_Kept = {Game::GameState::roundSeconds, Game::GameState::secondsElapsed, Game::GameState::focusPlayer, Game::GameTuning::arenaSize,
                  Game::GameTuning::magnitudeB, Game::GameTuning::magnitudeC};
        // The masses of a grown and a normal character in a match (the lobby has none).
        Game::GameTuning::magnitudeB = 3000.0f;
        Game::GameTuning::magnitudeC = 2000.0f;
        Game::GameState::roundSeconds = 60;
        Game::GameState::secondsElapsed = 0;
        Game::GameState::focusPlayer = -1;
        QuorlEngine::Random::InitState(7);
        // The running game's own players leave the arena to the test's.
        for (int32_t slot = 0; slot < Vaxo::ArrayLength(Game::GameState::players); ++slot)
            if (Game::ICharacter* player = Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot); player != nullptr)
                player->Despawn();
        StepFrame();
    }

    void TearDown() override
    {
        Game::ShrinkPowerUp::EndAll();
        Game::EnlargeBoost::RaiseReleaseAllBoosts();
        Game::CarryMarker::RaiseReleaseAll();
        Game::Pickup::ClearAll();
        Game::PickupSpawner::DestroyInstance();
        Game::CountdownTimer::ResumeAll();
        for (Character* character : m_Characters)
            character->Despawn();
        for (QuorlEngine::GameObject* made : m_Objects)
            QuorlEngine::Object::Destroy(made);
        StepFrames(2);
        Game::GameState::roundSeconds = m_Kept.roundSeconds;
        Game::GameState::secondsElapsed = m_Kept.secondsElapsed;
        Game::GameState::focusPlayer = m_Kept.focusPlayer;
        Game::GameTuning::arenaSize = m_Kept.arenaSize;
        Game::GameTuning::magnitudeB = m_Kept.magnitudeB;
        Game::GameTuning::magnitudeC = m_Kept.magnitudeC;
    }

    // The game's character of the slot standing at the point; its model reaches the point with
    // the next frame.
    Character* SpawnedCharacter(int32_t slot, Vector3 at)
    {
        // The screen switches of the running game unload the assets nothing in the scene uses.
        Game::GameState::characterModelPrefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(Text(Content::Prefabs::kCharacterModel));
        auto* character = reinterpret_cast<Character*>(Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot));
        m_Characters.push_back(character);
        try
        {
            character->SpawnAt(at, 0.0f);
        }
        catch (const VaxoExceptionWrapper& failure)
        {
            ADD_FAILURE() << "spawn: " << Vaxo::DescribeException(failure.GetException());
            throw;
        }
        StepFrame();
        return character;
    }

    // A copy of the pickup prefab of the kind at the point.
    QuorlEngine::GameObject* PlacePickup(int32_t kind, Vector3 at)
    {
        QuorlEngine::Object* prefab = QuorlEngine::Resources::Load(Text((Content::Flow::kPickupPrefix + std::to_string(kind)).c_str()));
        EXPECT_NE(prefab, nullptr);
        auto* pickup = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Object::Instantiate(prefab, at, QuorlEngine::Quaternion::get_identity()));
        m_Objects.push_back(pickup);
        return pickup;
    }

    // The character walks onto the point: it is moved there and the physics step meets it.
    static void MoveOnto(Character* character, Vector3 at)
    {
        character->SetPosition(at);
        StepFrames(3);
    }

    static std::vector<Game::Pickup*> LivePickups()
    {
        std::vector<Game::Pickup*> live;
        VArrayOf<Game::Pickup*>* found = QuorlEngine::Object::FindObjectsOfType<Game::Pickup>();
        for (int32_t i = 0; i < Vaxo::ArrayLength(found); ++i)
            live.push_back(Vaxo::ArrayAt<Game::Pickup*>(found, i));
        return live;
    }

    static int32_t CountdownTimers() { return Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfType<Game::CountdownTimer>()); }

    template<class T>
    static T* On(Character* character)
    {
        T* found = character->get_Model()->GetComponent<T>();
        return QuorlEngine::Object::op_Implicit(found) ? found : nullptr;
    }

    // The slot's normal, small and big layer volumes.
    static std::vector<float> Layers(int32_t slot)
    {
        using Game::GameAudio;
        std::vector<float> volumes;
        for (VArrayOf<QuorlEngine::AudioSource*>* bank : {GameAudio::playerChannelsA, GameAudio::playerChannelsB, GameAudio::playerChannelsC})
            volumes.push_back(GameAudio::PlayerSource(bank, slot)->get_volume());
        return volumes;
    }

    static void SetLayers(int32_t slot, float volume)
    {
        using Game::GameAudio;
        for (VArrayOf<QuorlEngine::AudioSource*>* bank : {GameAudio::playerChannelsA, GameAudio::playerChannelsB, GameAudio::playerChannelsC})
            GameAudio::SetVolume(GameAudio::PlayerSource(bank, slot), volume);
    }

    // Frames of 1/60 s until the character no longer carries the component, in seconds (or a
    // bound when it never goes).
    template<class T>
    static double SecondsCarried(Character* character, double bound = 15.0)
    {
        double seconds = 0.0;
        while (On<T>(character) != nullptr && seconds < bound)
        {
            StepFrame();
            seconds += 1.0 / 60.0;
        }
        return seconds;
    }

private:
    struct Kept
    {
        int32_t roundSeconds;
        int32_t secondsElapsed;
        int32_t focusPlayer;
        float arenaSize;
        float magnitudeB;
        float magnitudeC;
    } m_Kept {};
    std::vector<Character*> m_Characters;
    std::vector<QuorlEngine::GameObject*> m_Objects;
};
}
