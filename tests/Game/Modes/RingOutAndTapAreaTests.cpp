#include <gtest/gtest.h>

#include <string>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Services/GameSettings.h"
#include "Game/Modes/Common/ModeChannels.h"
#include "Game/Modes/Common/RingOutAchievement.h"
#include "Game/Modes/Common/ScreenTapArea.h"
#include "ModeScene.h"
#include "ModesWorld.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Screen.h"

namespace
{
using Game::RingOutAchievement;
using Game::ScreenTapArea;

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

TEST(RingOutAchievementTest, OnlyTheRingOutTextCompletesIt)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text("Ring-out Achievement"));
    auto* achievement = holder->AddComponent<RingOutAchievement>();
    achievement->achievementId = Text("test.ringOut");
    Game::GameSettings::SetInt(achievement->achievementId, 0);
    modestests::StepFrame();

    constexpr int32_t kChannel = Game::BusAchievement::kChannel;
    Game::MessageDispatcher::Send(kChannel, nullptr);
    Game::MessageDispatcher::Send(kChannel, Game::GameText<Game::FirstPlaceText>());
    Game::MessageDispatcher::Send(kChannel, Game::GameText<Game::CharacterTauntText>());
    EXPECT_EQ(achievement->get_State(), 0);
    EXPECT_DOUBLE_EQ(achievement->GetProgress(), 0.0);

    Game::MessageDispatcher::Send(kChannel, Game::GameText<Game::RingOutText>());
    EXPECT_EQ(achievement->get_State(), 1);
    EXPECT_EQ(Game::GameSettings::GetInt(achievement->achievementId), 1);
    EXPECT_DOUBLE_EQ(achievement->GetProgress(), 100.0);
    achievement->OnReported(true);
    EXPECT_EQ(achievement->get_State(), 2);
    EXPECT_DOUBLE_EQ(achievement->GetProgress(), 100.0);

    QuorlEngine::Object::DestroyImmediate(holder);
    Game::MessageDispatcher::Send(kChannel, Game::GameText<Game::RingOutText>());
    modestests::ResetWorld();
}

TEST(ScreenTapAreaTest, OnlyATouchEndingInsideAfterBeginningThereOrATriggerPostsTheCommand)
{
    modestests::ModeScene scene;
    ScreenTapArea* area = ScreenTapArea::New(nullptr, scene.screen, Text("TapCommand"));
    const Game::SpriteRecord& sprite = scene.screen->Record(area->spriteId);
    EXPECT_EQ(sprite.kind, ScreenTapArea::kSpriteKind);
    EXPECT_FLOAT_EQ(sprite.touchRadius, static_cast<float>(QuorlEngine::Screen::get_width()));

    struct Case
    {
        Game::SpriteTouchEvent event;
        bool beganInside;
        size_t posted;
    };
    const Case cases[] = {{Game::SpriteTouchEvent::Press, true, 0},
                          {Game::SpriteTouchEvent::ReleaseInside, false, 0},
                          {Game::SpriteTouchEvent::ReleaseOutside, true, 0},
                          {Game::SpriteTouchEvent::Drag, true, 0},
                          {Game::SpriteTouchEvent::ReleaseInside, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.event));
        const size_t before = scene.Heard(Game::kDirectorChannel).size();
        area->OnTouch(static_cast<int32_t>(c.event), c.beganInside, 0);
        EXPECT_EQ(scene.Heard(Game::kDirectorChannel).size() - before, c.posted);
    }
    area->Trigger();
    ASSERT_EQ(scene.HeardText("TapCommand").size(), 2u);
    EXPECT_EQ(scene.HeardText("TapCommand").back().channel, Game::kDirectorChannel);
}
}
