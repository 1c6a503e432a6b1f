/*
 * Checks the four props that stand in the arena under theme 4: where they are placed, how they
 * throw back a character, and when they are taken down. The fixture switches to theme 4, which
 * hooks ThemeProps to the game's events; raising the match start then builds the props. Bumps are
 * mostly tested by handing a prop a made-up contact with a visitor sprite, and once by letting the
 * physics step find the contact. Props, sprites and sound index are shared game state, so tests
 * compare with values read beforehand and the fixture clears up afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/ModelHandle.h"
#include "Game/Flow/Arena/ModelSprite.h"
#include "Game/Flow/Arena/ThemeProps.h"
#include "Game/Core/GameTheme.h"
#include "Game/Services/CommandEventRelay.h"
#include "Game/Services/SaveData.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"
#include "ThemesWorld.h"

namespace
{
using Game::GameState;
using Game::ModelSprite;
using Game::SpriteRecord;
using Game::ThemeProps;
using QuorlEngine::Vector3;
using themetests::StepFrames;

constexpr float kTolerance = 1e-4f;

// Theme 4 on an arena of radius 3, and the props of one mode start.
class ThemePropsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedArena = Game::GameTuning::arenaSize;
        Game::GameTuning::arenaSize = 3.0f;
        // Selecting theme 4 installs the handlers but stands no props yet; each test raises the
        // match start itself.
        Game::GameTheme::SetTheme(4);
    }
    void TearDown() override
    {
        // Leaving theme 4 takes down any props still standing and unhooks the handlers, so a test
        // may end with its props up.
        Game::GameTheme::SetTheme(0);
        for (Game::SpriteId sprite : m_Sprites)
            Layer()->FreeSprite(sprite);
        Game::GameTuning::arenaSize = m_SavedArena;
    }

    static Game::SpriteLayer* Layer() { return GameState::worldSprites; }
    static int32_t PropCount() { return ThemeProps::instance->props->get_Count(); }
    static ModelSprite* Prop(int32_t index) { return ThemeProps::instance->props->get_Item(index); }
    static const SpriteRecord& SpriteOf(ModelSprite* prop) { return Layer()->Record(prop->spriteId); }

    // A sprite of the kind with a body, standing still at the position.
    Game::SpriteId Visitor(int32_t kind, Vector3 position)
    {
        const Game::SpriteId sprite = Layer()->CreateSprite(kind, true, position);
        // Without gravity the visitor's velocity changes through the contact alone, and the exact
        // speeds below can be compared.
        Layer()->Record(sprite).useGravity = false;
        // Kept so that TearDown frees the sprite; tests need not do it.
        m_Sprites.push_back(sprite);
        return sprite;
    }

    // Builds a contact as a prop receives it, with the other sprite and the strength of the
    // impact; both vectors stay zero.
    static Game::SpriteContact Touch(Game::SpriteId other, float impact) { return Game::SpriteContact {other, impact, Vector3 {}, Vector3 {}}; }

private:
    float m_SavedArena = 0.0f;
    std::vector<Game::SpriteId> m_Sprites;
};

TEST_F(ThemePropsTest, AModeStartStandsFourPropsJustInsideTheEdgeFacingTheCentre)
{
    Game::SaveData::RaiseMatchStarted();
    ASSERT_EQ(PropCount(), 4);
    // With a radius of 3 each prop stands 0.25 inside the edge, at 2.75, and 0.5 to the side. The
    // four spots are quarter turns of one another about the centre.
    const Vector3 spots[] = {{2.75f, 0.5f, -0.5f}, {-2.75f, 0.5f, 0.5f}, {0.5f, 0.5f, 2.75f}, {-0.5f, 0.5f, -2.75f}};
    for (int32_t i = 0; i < 4; ++i)
    {
        const SpriteRecord& sprite = SpriteOf(Prop(i));
        EXPECT_EQ(sprite.kind, 4);
        EXPECT_NEAR((sprite.position - spots[i]).get_magnitude(), 0.0f, kTolerance) << "prop " << i;
        EXPECT_NEAR((Prop(i)->model->get_transform()->get_position() - spots[i]).get_magnitude(), 0.0f, kTolerance) << "its model";
        const float yaw = sprite.eulerAngles.y * 3.14159265f / 180.0f;
        // A yaw of 0 faces along z, so the direction is the sine in x and the cosine in z. Prop 0
        // at (2.75, -0.5) must look along (-2.75, 0.5), a yaw of about -80 degrees.
        const Vector3 facing {std::sin(yaw), 0.0f, std::cos(yaw)};
        const Vector3 towardsCentre = Vector3::Normalize(Vector3 {-spots[i].x, 0.0f, -spots[i].z});
        // A dot product of 0.9999 allows the facing to be off by about 0.8 degrees.
        EXPECT_GT(Vector3::Dot(facing, towardsCentre), 0.9999f) << "prop " << i << " faces the centre";
        EXPECT_EQ(sprite.bodyType, static_cast<int32_t>(Game::SpriteBodyType::Kinematic));
        EXPECT_EQ(sprite.collisionGroup, 1);
        EXPECT_FLOAT_EQ(Vaxo::ArrayAt<Game::CollisionCircle>(sprite.circles, 0).radius, 0.7f);
    }
}

TEST_F(ThemePropsTest, PropsStayStandingWhileTheArenaRuns)
{
    Game::SaveData::RaiseMatchStarted();
    const float height = SpriteOf(Prop(0)).position.y;
    Game::SpritePhysics::Step(Layer(), 0, 1.0f);
    Game::SpritePhysics::Step(Layer(), 0, 1.0f);
    EXPECT_FLOAT_EQ(SpriteOf(Prop(0)).position.y, height) << "no gravity pulls a prop through the floor";
}

// A character that runs into a prop leaves towards the centre at twice its impact, at least 0.35.
TEST_F(ThemePropsTest, ABumpedCharacterLeavesTowardsTheCentreAtTwiceItsImpactAndASoundPlays)
{
    Game::SaveData::RaiseMatchStarted();
    const struct
    {
        float impact;
        float speed;
    } cases[] = {{0.1f, 0.35f}, {1.0f, 2.0f}};
    for (const auto& bump : cases)
    {
        const Vector3 at {2.0f, 0.0f, -0.5f};
        const Game::SpriteId character = Visitor(1, at);
        // Read anew for each bump, because the index moves on by one with every theme sound and
        // wraps from 3 to 0.
        const int32_t soundIndex = GameState::themedSoundIndex;
        Game::SpriteContact contact = Touch(character, bump.impact);
        Prop(0)->OnContactBody(&contact, 2);
        const Vector3 velocity = Layer()->Record(character).velocity;
        EXPECT_NEAR(velocity.get_magnitude(), bump.speed, kTolerance) << "impact " << bump.impact;
        EXPECT_GT(Vector3::Dot(Vector3::Normalize(velocity), Vector3::Normalize(Vector3 {} - at)), 0.9999f);
        // The impulse is written back as half the speed: 0.175 for the weak bump, where 0.1 went
        // in, and 1.0 for the strong one.
        EXPECT_FLOAT_EQ(contact.impulse, bump.speed / 2.0f) << "the contact keeps the speed it bumped with";
        EXPECT_EQ(GameState::themedSoundIndex, (soundIndex + 1) % 4) << "one theme sound";
    }
}

TEST_F(ThemePropsTest, ContactsOfOtherKindsChangeNothingAndPlayNothing)
{
    Game::SaveData::RaiseMatchStarted();
    for (int32_t kind : {2, 3, 4, 9})
    {
        const Game::SpriteId other = Visitor(kind, Vector3 {2.0f, 0.0f, -0.5f});
        // A velocity other than zero shows both a bump and a stop; for kind 1 the same impact
        // would have given a speed of 0.35.
        Layer()->Record(other).velocity = Vector3 {0.1f, 0.0f, 0.0f};
        const int32_t soundIndex = GameState::themedSoundIndex;
        Game::SpriteContact contact = Touch(other, 0.1f);
        Prop(0)->OnContactBody(&contact, 2);
        EXPECT_EQ(Layer()->Record(other).velocity, (Vector3 {0.1f, 0.0f, 0.0f})) << "kind " << kind;
        EXPECT_FLOAT_EQ(contact.impulse, 0.1f);
        EXPECT_EQ(GameState::themedSoundIndex, soundIndex) << "kind " << kind;
    }
}

// The prop's body takes part in the arena's contacts: a character driving into it is turned back.
TEST_F(ThemePropsTest, TheArenaStepBumpsACharacterDrivingIntoAProp)
{
    Game::SaveData::RaiseMatchStarted();
    const Game::SpriteId character = Visitor(1, Vector3 {2.0f, 0.5f, -0.5f});
    // The character needs a circle, an updated bound and the props' group 1 to take part in
    // contacts. At x 2.0 it is 0.75 from prop 0 at 2.75, less than the two radii of 0.7 together,
    // so they touch in the first step.
    Layer()->AddCircle(character, Vector3 {}, 0.7f);
    Layer()->UpdateBoundRadius(character);
    Layer()->SetCollisionGroup(character, 1);
    Layer()->Record(character).velocity = Vector3 {0.3f, 0.0f, 0.0f};
    Game::SpritePhysics::Step(Layer(), 0, 1.0f);
    EXPECT_LT(Layer()->Record(character).velocity.x, 0.0f) << "sent back towards the centre";
}

TEST_F(ThemePropsTest, TwoModeStartsWithoutAnEndInBetweenLeaveFourProps)
{
    const int32_t before = Layer()->activeCount;
    Game::SaveData::RaiseMatchStarted();
    Game::SaveData::RaiseMatchStarted();
    EXPECT_EQ(PropCount(), 4);
    // The list alone could hold four props while the first four sprites stayed in the layer; the
    // count of active sprites would then have grown by eight.
    EXPECT_EQ(Layer()->activeCount, before + 4) << "the first start's sprites were freed";
}

TEST_F(ThemePropsTest, TheStandingsNoticeAndTheCommandRelayTakeThePropsDown)
{
    for (int endings = 0; endings < 2; ++endings)
    {
        Game::SaveData::RaiseMatchStarted();
        ASSERT_EQ(PropCount(), 4);
        // Sprite and model are noted now, since the list is empty once the ending is raised.
        const Game::SpriteId first = Prop(0)->spriteId;
        QuorlEngine::GameObject* model = Prop(0)->model;
        if (endings == 0)
            Game::SaveData::RaiseModeAction();
        else
            QuorlEngine::RaiseEvent(Game::CommandEventRelay::CommandReceived);
        EXPECT_EQ(PropCount(), 0) << "ending " << endings;
        EXPECT_FALSE(Layer()->Record(first).active);
        // The sprite is freed at once, but the engine destroys a model only at the end of a frame,
        // so one has to pass before the check.
        StepFrames(1);
        EXPECT_FALSE(QuorlEngine::Object::op_Implicit(model)) << "the model went";
    }
}

TEST_F(ThemePropsTest, LeavingThemeFourTakesTheStandingPropsDownAndUnhooks)
{
    Game::SaveData::RaiseMatchStarted();
    ASSERT_EQ(PropCount(), 4);
    Game::GameTheme::SetTheme(0);
    EXPECT_EQ(PropCount(), 0);
    EXPECT_FALSE(ThemeProps::installed);
    // A handler left hooked after the theme change would answer this start and stand four props.
    Game::SaveData::RaiseMatchStarted();
    EXPECT_EQ(PropCount(), 0) << "a mode start outside theme 4 stands nothing";
}

TEST_F(ThemePropsTest, EnablingTwiceOrAgainAfterDisablingHooksEachHandlerOnce)
{
    // An event without handlers is null, which counts as zero entries.
    const auto entries = [](VDelegate* event) { return event == nullptr ? 0 : Vaxo::GetDelegateEntryCount(event); };
    // The fixture has already enabled the props, so they are disabled first to count the handlers
    // that belong to others.
    ThemeProps::Disable();
    const int32_t starts = entries(Game::SaveData::MatchStarted);
    const int32_t notices = entries(Game::SaveData::ModeActionRaised);
    const int32_t commands = entries(Game::CommandEventRelay::CommandReceived);
    ThemeProps::Enable();
    // Were the second call to hook again, the counts would run 1, 2, 1, 2 over these four calls
    // instead of ending at one.
    ThemeProps::Enable();
    ThemeProps::Disable();
    ThemeProps::Enable();
    EXPECT_EQ(entries(Game::SaveData::MatchStarted), starts + 1);
    EXPECT_EQ(entries(Game::SaveData::ModeActionRaised), notices + 1);
    EXPECT_EQ(entries(Game::CommandEventRelay::CommandReceived), commands + 1);
}

TEST_F(ThemePropsTest, APropWithoutAHandleStillBumpsAndSounds)
{
    auto* plain = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(themetests::Text(Content::Flow::kBurst));
    ASSERT_NE(plain, nullptr);
    // The point of the test rests on this object having no ModelHandle: the bump must then leave
    // out the animation and still do the rest.
    ASSERT_EQ(plain->GetComponent<Game::ModelHandle>(), nullptr);
    ModelSprite* prop = ModelSprite::Create(GameState::get_Instance(), Layer(), plain, Vector3 {2.75f, 0.5f, -0.5f});
    const Game::SpriteId character = Visitor(1, Vector3 {2.0f, 0.0f, -0.5f});
    const int32_t soundIndex = GameState::themedSoundIndex;
    Game::SpriteContact contact = Touch(character, 0.1f);
    prop->OnContactBody(&contact, 2);
    EXPECT_NEAR(Layer()->Record(character).velocity.get_magnitude(), 0.35f, kTolerance);
    EXPECT_EQ(GameState::themedSoundIndex, (soundIndex + 1) % 4);
    // This prop was created directly and is not in the ThemeProps list, so leaving the theme would
    // not free it.
    prop->Free();
}

TEST_F(ThemePropsTest, ABumpSetsTheBumperModelsAnimatorTrigger)
{
    Game::SaveData::RaiseMatchStarted();
    // Gives the new model's animator time to set up its playable, which the lines below read.
    StepFrames(2);
    auto* handle = Prop(0)->model->GetComponent<Game::ModelHandle>();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->sprite, Prop(0));
    auto* animator = static_cast<::Animator*>(handle->animator->GetNativePointer());
    ASSERT_NE(animator->GetControllerPlayable(), nullptr);
    const uint32_t trigger = static_cast<uint32_t>(::Animator::StringToHash(Content::Flow::kBumperTrigger));
    // Starts as true so that a read which fails to write the value shows up as an error in the
    // check before the bump.
    bool set = true;
    animator->GetControllerPlayable()->GetBool(trigger, set);
    EXPECT_FALSE(set) << "not before the bump";
    Game::SpriteContact contact = Touch(Visitor(1, Vector3 {2.0f, 0.0f, -0.5f}), 0.1f);
    Prop(0)->OnContactBody(&contact, 2);
    animator->GetControllerPlayable()->GetBool(trigger, set);
    EXPECT_TRUE(set);
}
}
