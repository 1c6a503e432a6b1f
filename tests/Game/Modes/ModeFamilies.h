#pragma once
#include <gtest/gtest.h>

#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayingState.h"
#include "ModeScene.h"
#include "TestSupport/StandInPlayer.h"

// The six families as one type list, so that a behaviour's test runs over all of them, and a
// director driven frame by frame in the test scene.
namespace modestests
{
using ModeFamilies = ::testing::Types<Game::Mode11::Family, Game::Mode12::Family, Game::Mode13::Family, Game::Mode14::Family,
                                      Game::Mode15::Family, Game::ModeDefault::Family>;

struct FamilyName
{
    template<class Family>
    static std::string GetName(int) { return Family::kNamespace; }
};

template<class Family>
struct DrivenDirector
{
    using Director = Game::ModeDirectorOf<Family>;

    ModeScene& scene;
    Director* director = Director::New();

    explicit DrivenDirector(ModeScene& s) : scene(s) { director->Enter(nullptr); }
    // Leaves the mode and its current state, so nothing of it listens after the test.
    ~DrivenDirector()
    {
        director->stateMachine->ChangeState(nullptr);
        director->Exit();
    }

    VObject* Current() const { return director->stateMachine->get_CurrentState(); }
    // Frames of the scene with the director's per-frame update in each.
    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-6; t += kSceneFrameSeconds)
        {
            director->Execute();
            scene.Step();
        }
    }
    // A command on the director's channel, delivered at once.
    template<const char* Command>
    void Send() { Game::MessageDispatcher::Send(Director::kCommandChannel, Game::GameText<Command>()); }
};

// Stand-in players on `slots` slots, slot i scoring scoreStep × i, and `joined` of them taking
// part (past the last slot the last is joined again); the game state's lists come back after.
struct SeatedStandIns
{
    VArrayOf<Game::ICharacter*>* savedPlayers = Game::GameState::players;
    VList<int32_t>* savedJoined = Game::GameState::joinedPlayers;

    SeatedStandIns(int32_t slots, int32_t joined, int32_t scoreStep)
    {
        Game::GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(slots);
        Game::GameState::joinedPlayers = Vaxo::NewList<int32_t>();
        for (int32_t i = 0; i < slots; ++i)
        {
            standin::StandInPlayer* player = standin::StandInPlayer::New(i);
            player->score = scoreStep * i;
            Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, i) = reinterpret_cast<Game::ICharacter*>(player);
        }
        for (int32_t i = 0; i < joined; ++i)
            Game::GameState::joinedPlayers->Add(i < slots ? i : slots - 1);
    }
    ~SeatedStandIns()
    {
        Game::GameState::players = savedPlayers;
        Game::GameState::joinedPlayers = savedJoined;
    }
};
}
