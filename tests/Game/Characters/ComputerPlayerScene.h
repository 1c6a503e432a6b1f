#pragma once
#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "RecordingCharacter.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Random.h"

// A match for a computer player: recording players in the four slots (the computer's own is slot
// 0, at the origin facing heading 0), all joined and spawned, a recording button, nobody holding
// the focus or leading, a pace of 1, game time 0 and a seeded generator. The game state's
// match fields are put back afterwards.
namespace charactertests
{
class ComputerPlayerScene
{
public:
    static constexpr int32_t kOwnSlot = 0;

    RecordingCharacter* slots[4];
    RecordingCharacter* button = NewRecordingCharacter();

    ComputerPlayerScene()
    {
        Game::GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
        Game::GameState::joinedPlayers = Vaxo::NewList<int32_t>();
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            slots[slot] = NewRecordingCharacter();
            slots[slot]->playerIndex = slot;
            slots[slot]->position = QuorlEngine::Vector3 {static_cast<float>(slot), 0.0f, 0.0f};
            slots[slot]->rotation = QuorlEngine::Vector3 {};
            slots[slot]->score = 0;
            Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot) = Character(slot);
            Game::GameState::joinedPlayers->Add(slot);
        }
        Game::GameState::elapsedTime = 0.0f;
        Game::GameState::focusPlayer = -1;
        Game::GameState::leader = -1;
        Game::GameState::skinSet = 1;
        Game::GameState::mode = 1;
        Game::GameTuning::paceFactor = 1.0f;
        Game::GameTuning::slowMotionFactor = 1.0f;
        QuorlEngine::Random::InitState(1234);
        Calls().clear();
    }

    ~ComputerPlayerScene()
    {
        Game::GameState::players = nullptr;
        Game::GameState::joinedPlayers = nullptr;
        Game::GameState::elapsedTime = 0.0f;
        Game::GameState::focusPlayer = 0;
        Game::GameState::leader = 0;
        Game::GameState::skinSet = 1;
        Game::GameState::mode = 0;
        Game::GameTuning::paceFactor = 0.0f;
    }

    Game::ICharacter* Character(int32_t slot) { return Vaxo::AsInterface<Game::ICharacter>(slots[slot]); }
    Game::IPanelButton* Button() { return Vaxo::AsInterface<Game::IPanelButton>(button); }
    RecordingCharacter* Own() { return slots[kOwnSlot]; }
    void SetHeading(float degrees) { Own()->rotation = QuorlEngine::Vector3 {0.0f, degrees, 0.0f}; }
    // The dash (slot 0) and the turn (slot 1) the computer gave its button.
    int Dashes() const { return CountOf("AutoPress"); }
    int Turns() const { return CountOf("AutoRelease"); }

    // The game state's world object, lying at (x, z) on a world layer of its own.
    Game::WorldObject* PlaceWorldObject(float x, float z)
    {
        QuorlEngine::GameObject* viewer = QuorlEngine::GameObject::New();
        Game::GameState::worldBatch = Game::QuadBatch::New(nullptr, nullptr, 9, 32, 64, 64, false, false);
        Game::WorldObject* object = Game::WorldObject::New(nullptr, Game::SpriteLayer::New(8, viewer->AddComponent<QuorlEngine::Camera>(), 9));
        object->SetGroundPosition(x, 0.0f, z);
        Game::GameState::worldObject = object;
        return object;
    }
    void RemoveWorldObject()
    {
        Game::MessageDispatcher::RemoveListener(Game::GameState::worldObject);
        Game::GameState::worldObject = nullptr;
        Game::GameState::worldBatch = nullptr;
    }
};
}
