#include <gtest/gtest.h>

#include <cmath>

#include "FlowTestWorld.h"
#include "Game/Core/GameTuning.h"
#include "Game/LayoutInfoOverlay.h"
#include "Game/Flow/Menu/MenuMascot.h"
#include "Game/Flow/Menu/UrlOpener.h"
#include "Game/Flow/Widgets/PlainSpriteObject.h"
#include "Game/Flow/Widgets/SmallComponents.h"
#include "MenuScene.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Transform.h"

namespace
{
using flowtests::MenuScene;
using flowtests::Text;
using QuorlEngine::Vector3;

QuorlEngine::GameObject* NewMascotPrefab()
{
    QuorlEngine::GameObject* prefab = QuorlEngine::GameObject::New(Text("Mascot Prefab"));
    prefab->get_transform()->set_position(Vector3 {-12.0f, 3.0f, 4.0f});
    return prefab;
}

// The spawner stands on an inactive object of its own, so its own performance does not start.
// The in-process player's camera keeps the aspect of its 960 x 640 view (1.5): the views past 1.6
// are not reached here.
TEST(GameMenuMascot, OnAViewUpToOnePointSixTheCopyStandsWhereThePrefabDoesOrOnTheArenasLeftRim)
{
    const struct
    {
        int width, height;
        bool wideScreen;
        float x, z;
    } cases[] = {{1024, 768, false, -12.0f, 4.0f}, {1024, 768, true, -3.6f, -0.5f}};
    for (const auto& c : cases)
    {
        MenuScene scene(c.width, c.height);
        Game::GameTuning::wideScreen = c.wideScreen;
        QuorlEngine::GameObject* prefab = NewMascotPrefab();
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text("Mascot Spawner"));
        holder->SetActive(false);
        auto* mascot = holder->AddComponent<Game::MenuMascot>();
        mascot->SpawnNearCamera(prefab);
        ASSERT_NE(mascot->spawned, nullptr);
        const Vector3 at = mascot->spawned->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, c.x) << c.width << " " << c.wideScreen;
        EXPECT_FLOAT_EQ(at.y, 3.0f);
        EXPECT_FLOAT_EQ(at.z, c.z);
        for (QuorlEngine::GameObject* made : {prefab, holder, mascot->spawned})
            QuorlEngine::Object::Destroy(made);
    }
}

TEST(GameMenuPieces, TheLinkOpenerHandsTheLinkToThePlatform)
{
    MenuScene scene;
    Game::UrlOpener::Open(Text("https://example.org/quorl"));
    EXPECT_EQ(scene.openedLinks, std::vector<std::string> {"https://example.org/quorl"});
}

TEST(GameMenuPieces, HalfScaleOnlyOnAScreenExactly480Wide)
{
    const struct
    {
        int width, height;
        float scale;
    } cases[] = {{480, 320, 0.5f}, {481, 320, 1.0f}, {960, 640, 1.0f}};
    for (const auto& c : cases)
    {
        MenuScene scene(c.width, c.height);
        QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text("Half Scale Probe"));
        object->AddComponent<Game::HalfScaleOnSmallScreen>();
        flowtests::StepFrame();
        EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, c.scale) << c.width;
        QuorlEngine::Object::Destroy(object);
    }
}

TEST(GameMenuPieces, TheSpinnerTurnsBySpeedTimesTheFrameTime)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text("Spinner Probe"));
    auto* spinner = object->AddComponent<Game::Spinner>();
    spinner->speed = Vector3 {0.0f, 90.0f, 0.0f};
    flowtests::StepFrames(31);
    const float turned = object->get_transform()->get_eulerAngles().y;
    EXPECT_NEAR(turned, 45.0f, 1.6f) << "about 30 frames of 1/60 s at 90 degrees a second";
    QuorlEngine::Object::Destroy(object);
}

TEST(GameMenuPieces, APlainSpriteObjectKeepsItsOwnerAndNoSprite)
{
    VObject* owner = flowtests::Text("owner");
    Game::PlainSpriteObject* plain = Game::ForwardingSpriteObject::New(owner);
    EXPECT_EQ(plain->owner, owner);
    EXPECT_EQ(plain->spriteId, -1);
}
}

namespace
{
TEST(GameMenuPieces, TheLayoutOverlayNamesTheScreenAndTheStageOffsetWithOneDecimal)
{
    const struct
    {
        float scale;
        bool wide;
        const char* offset;
    } cases[] = {{1.0f, false, "stage offset (0.0, -70.0, -0.2)"}, {1.0f, true, "stage offset (0.0, -45.0, -0.2)"}, {0.5f, true, "stage offset (0.0, -55.0, -0.1)"}};
    for (const auto& c : cases)
    {
        MenuScene scene(1136, 640);
        Game::GameTuning::layoutScale = c.scale;
        Game::GameTuning::wideScreen = c.wide;
        const std::string text = Vaxo::StringToUtf8(Game::LayoutInfoOverlay::Describe());
        EXPECT_NE(text.find("screen width 1136\nscreen height 640\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.offset), std::string::npos) << text;
    }
}
}
