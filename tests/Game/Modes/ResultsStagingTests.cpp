#include <gtest/gtest.h>

#include <cmath>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/Common/RankingState.h"
#include "Game/Modes/Common/StandingsState.h"
#include "Game/Services/SaveData.h"
#include "ModeFamilies.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/StandInPlayer.h"

// What the results screens do to the scene around them: leaving the mode fades the arena and hides
// the world object, the end of the standings' reveal gives the notice on which the theme props lie
// down, and the ranking's winner gets the world object at its feet.
namespace
{
using namespace Game;

template<class Family>
class ResultsStagingTest : public ::testing::Test
{
};
TYPED_TEST_SUITE(ResultsStagingTest, modestests::ModeFamilies, modestests::FamilyName);

float Brightness(TweenedFloat* prop) { return GameState::worldSprites->Record(prop->spriteId).color.r; }

// A match of two stand-ins in play; slot 1 scores more than slot 0.
template<class Family>
struct PlayedGame
{
    // The game state's class set-up first, so it does not replace what the scene puts there.
    bool classReady = Vaxo::Static<&GameState::modifierEnabled>() != nullptr;
    modestests::ModeScene scene;
    modestests::DrivenDirector<Family> run {scene};
    modestests::SeatedStandIns seated {4, 2, 10};

    explicit PlayedGame(int32_t round)
    {
        GameState::round = round;
        run.template Send<PlayText>();
        GameState::worldObject->Reveal();
    }
    ~PlayedGame() { run.director->stateMachine->ChangeState(nullptr); }
    void Say(const char* text) { MessageDispatcher::Send(5, Vaxo::NewStringUtf8(text)); }
    size_t Count(const char* text) const { return scene.HeardText(text).size(); }
    bool SceneIsLit() const
    {
        return Brightness(GameState::arenaProp) > 0.99f && GameState::worldObject->visual == WorldObjectVisual::Shown;
    }
    bool SceneIsDark() const
    {
        return Brightness(GameState::arenaProp) < 1e-3f && Brightness(GameState::centrePiece) < 1e-3f &&
               GameState::worldObject->visual == WorldObjectVisual::Hidden;
    }
};

// Every way out of a mode from its screens: the pause's exit marker, the standings' exit marker
// (mode 15's standings have none), and the ranking's button and arrow (mode 15's ranking has only
// its button).
TYPED_TEST(ResultsStagingTest, LeavingTheModeFadesTheArenaAndHidesTheWorldObject)
{
    constexpr bool kMarkers = !std::is_same_v<TypeParam, Mode15::Family>;
    const struct
    {
        const char* name;
        int32_t round;
        const char* end;
        double revealSeconds;
        const char* choice;
        bool needsMarkers;
    } cases[] = {
        {"pause", 2, PauseText, 0.0, ExitMarkerText, false},
        {"standings", 1, EndLowText, 4.7, ExitMarkerText, true},
        {"ranking button", 3, EndHighText, 14.0, ButtonClickText, false},
        {"ranking arrow", 3, EndHighText, 14.0, ArrowMarkerText, true},
    };
    for (const auto& c : cases)
    {
        if (c.needsMarkers && !kMarkers)
            continue;
        PlayedGame<TypeParam> game(c.round);
        MessageDispatcher::Send(ModeDirectorOf<TypeParam>::kCommandChannel, Vaxo::NewStringUtf8(c.end));
        game.run.Run(c.revealSeconds);
        GameState::worldObject->Reveal();
        ASSERT_TRUE(game.SceneIsLit()) << c.name;
        game.Say(c.choice);
        game.run.Run(0.25);
        EXPECT_LT(Brightness(GameState::arenaProp), 0.9f) << c.name << ": the arena fades at once";
        EXPECT_EQ(game.Count(ModeQuitText) + game.Count(ModeBackText), 0u) << c.name;
        game.run.Run(0.4);
        EXPECT_TRUE(game.SceneIsDark()) << c.name << ": dark once the mode is left half a second later";
        EXPECT_EQ(game.Count(ModeQuitText) + game.Count(ModeBackText), 1u) << c.name;
    }
}

// A pause in the first game's lead-in leads back to the lobby with the scene faded; a later game's
// lead-in pauses with the scene kept.
TYPED_TEST(ResultsStagingTest, APauseInTheFirstLeadInFadesTheSceneALaterOneKeepsIt)
{
    for (const int32_t round : {1, 2})
    {
        // The game state's class set-up first, so it does not replace what the scene puts there.
        static_cast<void>(Vaxo::Static<&GameState::modifierEnabled>());
        modestests::ModeScene scene;
        GameState::round = round;
        modestests::DrivenDirector<TypeParam> run {scene};
        GameState::worldObject->Reveal();
        run.Run(0.1);
        MessageDispatcher::SendVector(5, GameText<PauseRequestText>(), QuorlEngine::Vector3 {});
        run.Run(0.6);
        const bool dark = Brightness(GameState::arenaProp) < 1e-3f && GameState::worldObject->visual == WorldObjectVisual::Hidden;
        EXPECT_EQ(dark, round == 1) << "game " << round;
        run.director->stateMachine->ChangeState(nullptr);
    }
}

TYPED_TEST(ResultsStagingTest, TheStandingsRevealEndGivesTheNoticeOnWhichThePropsLieDownOnce)
{
    static int32_t s_Notices = 0;
    s_Notices = 0;
    auto* counter = static_cast<ServiceCallback*>(Vaxo::Closure<ServiceCallback>([] { ++s_Notices; }));
    SaveData::add_ModeActionRaised(counter);
    {
        PlayedGame<TypeParam> game(1);
        game.run.template Send<EndLowText>();
        game.run.Run(4.4);
        EXPECT_EQ(s_Notices, 0) << "not before the leader is revealed";
        game.run.Run(0.3);
        EXPECT_EQ(s_Notices, 1);
        game.run.Run(2.0);
        EXPECT_EQ(s_Notices, 1);
    }
    SaveData::remove_ModeActionRaised(counter);
}

// The winner's world object lands where the winner stands, turned to the centre from its corner.
TYPED_TEST(ResultsStagingTest, TheRankingsWinnerGetsTheWorldObjectAtItsFeet)
{
    PlayedGame<TypeParam> game(3);
    auto* winner = reinterpret_cast<standin::StandInPlayer*>(GameState::PlayerAt(1));
    winner->position = QuorlEngine::Vector3 {1.5f, 0.0f, -2.0f};
    game.run.template Send<EndHighText>();
    GameState::worldObject->Hide();
    game.run.Run(8.2);
    EXPECT_EQ(GameState::worldObject->visual, WorldObjectVisual::Hidden) << "not before the winner's reveal";
    game.run.Run(1.6);
    EXPECT_EQ(GameState::worldObject->visual, WorldObjectVisual::Shown);
    const QuorlEngine::Vector3 at = GameState::worldObject->lastPlaced;
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    const QuorlEngine::Vector3 turn = GameState::worldObject->body->get_transform()->get_eulerAngles();
    EXPECT_NEAR(std::fmod(turn.y + 360.0f, 360.0f), 90.0f + 135.0f, 0.01f) << "slot 1's corner faces the centre at -135 degrees";
}
}
