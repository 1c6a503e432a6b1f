/*
 * Enters the registry again inside a running game and checks how many assets get loaded, what ends
 * up in the static fields and where a bad asset stops the load. A test may first swap the answer
 * for one asset path or raise the low memory flag, then calls EnterRaised and reads the load
 * counter, the exception text and the fields. Those fields are class-wide and outlive a test, so
 * TearDown runs one more full load to fill them again. Where a test must prove that a field was
 * not written, it sets the field to null before the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootWorld.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Texture.h"

namespace boottests
{
namespace
{
using Game::GameState;
using Game::ResourceRegistry;

// What Enter raised ("" when it returned).
std::string EnterRaised(VObject* owner)
{
    try
    {
        ResourceRegistry::New()->Enter(owner);
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        // The description carries the exception's type name, which the tests search for to tell a
        // null reference from a bad cast.
        return Vaxo::DescribeException(raised.GetException());
    }
    return "";
}

QuorlEngine::Object* AnyTexture() { return QuorlEngine::Resources::Load(Text(Content::ModelTextures::kModeLowL)); }

// A registry entered again, on an owner that is no game state unless a test says otherwise: every
// asset is loaded once more and the start is refused, so the running game keeps its objects. The
// assets of a full load are back after each test.
class GameBootRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetLoadCount(); }
    void TearDown() override
    {
        // The swapped answer and the low memory flag are put back before the load, because the
        // load depends on both. The other way round, the next test would start with the same gaps
        // in the fields.
        AnswerPathWith("", nullptr);
        Game::GameTuning::lowMemoryDevice = false;
        EnterRaised(NotAGameState());
    }
    // A second registry serves as the wrong kind of owner: Enter gets through its loads and raises
    // only when it comes to start this object.
    static VObject* NotAGameState() { return ResourceRegistry::New(); }
};

TEST_F(GameBootRegistryTest, ANormalRunLoadsEveryAssetThenFailsToStartAnOwnerThatIsNoGameState)
{
    const std::string raised = EnterRaised(NotAGameState());

    EXPECT_EQ(LoadsCounted(), 197);
    // Together with the full count above, this places the exception after the last load.
    EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << raised;
    EXPECT_NE(GameState::propPrefab, nullptr);
    EXPECT_NE(GameState::modeTextureA0, GameState::modeTextureA1);
    EXPECT_NE(GameState::themeTextureH, nullptr);
    EXPECT_NE(ResourceRegistry::boostClip, nullptr);
    EXPECT_NE(ResourceRegistry::shrinkClip, nullptr);
    // The registry's own counter has to agree with the loads counted from outside.
    EXPECT_EQ(ResourceRegistry::loadCount, 197);
}

TEST_F(GameBootRegistryTest, ALowMemoryDeviceLoadsTwoModeTexturesForAllSevenPairsAndSkipsTheLargeModels)
{
    Game::GameTuning::lowMemoryDevice = true;

    EnterRaised(NotAGameState());

    // That is 22 loads fewer than the 197 of a normal run.
    EXPECT_EQ(LoadsCounted(), 175);
    for (QuorlEngine::Texture2D* left : {GameState::modeTextureA1, GameState::modeTextureA2, GameState::modeTextureA3, GameState::modeTextureA4,
                                         GameState::modeTextureA5, GameState::modeTextureA6})
        EXPECT_EQ(left, GameState::modeTextureA0);
    for (QuorlEngine::Texture2D* right : {GameState::modeTextureB1, GameState::modeTextureB2, GameState::modeTextureB3, GameState::modeTextureB4,
                                          GameState::modeTextureB5, GameState::modeTextureB6})
        EXPECT_EQ(right, GameState::modeTextureB0);
    // The comparisons above would also hold if the fields were all null, so the shared texture
    // itself is checked here.
    EXPECT_NE(GameState::modeTextureA0, nullptr);
    EXPECT_NE(GameState::modeTextureA0, GameState::modeTextureB0);
    EXPECT_NE(GameState::characterModelPrefab, nullptr);
}

TEST_F(GameBootRegistryTest, CopiedClipFieldsHoldTheVeryObjectsTheyCopy)
{
    EnterRaised(NotAGameState());

    // Without this check, two null fields would pass as a correct copy in the next lines.
    EXPECT_NE(GameState::stingerA, nullptr);
    EXPECT_EQ(GameState::stingerA2, GameState::stingerA);
    EXPECT_EQ(GameState::stingerA3, GameState::stingerA);
    EXPECT_EQ(GameState::stingerB2, GameState::stingerB);
    EXPECT_EQ(GameState::stingerB3, GameState::stingerB);
    EXPECT_NE(GameState::themeClipDefault, nullptr);
    EXPECT_EQ(GameState::themeClip, GameState::themeClipDefault);
}

// The last five groups of each theme list are the ones this load appended.
VList<QuorlEngine::AudioClip*>* LastGroup(GameState::SoundGroups* themeSounds, int32_t position)
{
    // The lists are static and grow by five groups with each load, so positions count from the
    // end. With 10 groups after two loads, position 0 is index 5 and position 4 is index 9. The
    // position must lie between 0 and 4.
    return themeSounds->get_Item(themeSounds->get_Count() - 5 + position);
}

TEST_F(GameBootRegistryTest, ThemeListsShareTheirSoundGroupsByReference)
{
    EnterRaised(NotAGameState());

    for (int32_t position = 0; position < 5; ++position)
        EXPECT_EQ(LastGroup(GameState::themeSounds4, position), LastGroup(GameState::themeSoundsDefault, position)) << position;
    for (int32_t shared : {0, 1, 3})
        EXPECT_EQ(LastGroup(GameState::themeSounds1, shared), LastGroup(GameState::themeSoundsDefault, shared)) << shared;
    // Positions 2 and 4 are the groups this theme does not share; a change to a shared group would
    // show in both lists.
    for (int32_t own : {2, 4})
        EXPECT_NE(LastGroup(GameState::themeSounds1, own), LastGroup(GameState::themeSoundsDefault, own)) << own;
    VList<QuorlEngine::AudioClip*>* group = LastGroup(GameState::themeSoundsDefault, 0);
    // This has to stop the test on a wrong count, as the loop below reads indexes 0 to 3.
    ASSERT_EQ(group->get_Count(), 4);
    for (int32_t take = 0; take < 4; ++take)
        EXPECT_NE(group->get_Item(take), nullptr) << take;
}

TEST_F(GameBootRegistryTest, ATextureWhereASoftClipShouldBeLeavesNullAndTheLoadGoesOn)
{
    AnswerPathWith(Content::Audio::kModeClipA, AnyTexture());
    // AnyTexture goes through Resources::Load itself, so counting restarts after it and covers
    // Enter alone.
    ResetLoadCount();

    EnterRaised(NotAGameState());

    // The wrong type ends as null instead of an exception, and the asset still counts as loaded,
    // which is why the total stays at 197.
    EXPECT_EQ(GameState::modeClipA, nullptr);
    EXPECT_NE(GameState::modeClipB, nullptr);
    EXPECT_EQ(LoadsCounted(), 197);
}

TEST_F(GameBootRegistryTest, ATextureWhereTheLobbyLayerClipShouldBeStopsTheLoadBeforeTheStart)
{
    AnswerPathWith(Content::Audio::kLobbyLayerClip, AnyTexture());
    GameState::musicMode5 = nullptr;
    Game::TweenedFloat* const arena = GameState::arenaProp;
    ResetLoadCount();

    // The owner is the real game state here, so a start, if it were reached, would act on the
    // running game. The unchanged arena pointer below shows that it was not.
    const std::string raised = EnterRaised(GameState::instance);

    EXPECT_NE(raised.find("InvalidCastException"), std::string::npos) << raised;
    // Step A's 25 loads, then step B up to the lobby layer clip, its fourth.
    EXPECT_EQ(LoadsCounted(), 25 + 4);
    EXPECT_EQ(GameState::musicMode5, nullptr);
    EXPECT_EQ(GameState::arenaProp, arena);
}

TEST_F(GameBootRegistryTest, ACharacterModelWithoutAnAnimationStopsTheLoadAfterThePrefabsAndTextures)
{
    // The arena prop stands in for the model: it loads as a prefab but has no Animation to find.
    AnswerPathWith(Content::Prefabs::kCharacterModel, QuorlEngine::Resources::Load(Text(Content::Prefabs::kArenaProp)));
    GameState::menuMusic = nullptr;
    ResetLoadCount();

    const std::string raised = EnterRaised(GameState::instance);

    EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << raised;
    // The missing component is noticed only after the 25 loads of the first step, and before the
    // next step fills the menu music.
    EXPECT_EQ(LoadsCounted(), 25);
    EXPECT_EQ(GameState::menuMusic, nullptr);
}
}
}
