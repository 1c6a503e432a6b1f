#pragma once
#include <gtest/gtest.h>

#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayingState.h"
#include "ModeScene.h"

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
}
