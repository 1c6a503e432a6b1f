/*
 * Checks a flag that is read from the preferences once and then answered from static memory. The
 * first Get takes the menu key, or falls back on the older first-game key, and leaves the result
 * stored under the menu key. Set changes both the store and the remembered value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ToolkitTestWorld.h"

using namespace toolkittests;
using Game::StoredFlag;
using QuorlEngine::PlayerPrefs;

namespace
{
// Each case starts in a fresh home and, as a new run does, with nothing read yet.
class GameFlowStoredFlag : public FreshPreferences
{
protected:
    void SetUp() override
    {
        FreshPreferences::SetUp();
        // The remembered value is static and outlives a case; without this, the next Get would
        // answer from an earlier one.
        StoredFlag::hasValue = false;
    }
};

VString* MenuSeen() { return Game::GameText<Game::MenuSeenKey>(); }
VString* FirstGamePlayed() { return Game::GameText<Game::FirstGamePlayedKey>(); }
}

TEST_F(GameFlowStoredFlag, TheFirstReadTakesTheFlagOrTheOlderSetting)
{
    struct Case
    {
        std::optional<int> menuSeen;
        std::optional<int> firstGamePlayed;
        bool read;
        int storedAfter;
    };
    // A stored 0 wins over an older setting of 1, and a stored 7 reads as true but is not
    // rewritten as 1. From the older key, 1 gives true and 2 gives false.
    const Case cases[] = {
        {1, std::nullopt, true, 1}, {0, 1, false, 0}, {7, std::nullopt, true, 7}, {std::nullopt, 1, true, 1}, {std::nullopt, 2, false, 0}, {std::nullopt, std::nullopt, false, 0},
    };
    for (const Case& stored : cases)
    {
        SCOPED_TRACE(testing::Message() << "menu seen " << stored.menuSeen.value_or(-99) << ", first game " << stored.firstGamePlayed.value_or(-99));
        // Each row gets a new home by hand. The pair keeps the calls balanced, as the framework
        // tears down the last SetUp.
        TearDown();
        SetUp();
        if (stored.menuSeen)
            PlayerPrefs::SetInt(MenuSeen(), *stored.menuSeen);
        if (stored.firstGamePlayed)
            PlayerPrefs::SetInt(FirstGamePlayed(), *stored.firstGamePlayed);
        EXPECT_EQ(StoredFlag::Get(), stored.read);
        ASSERT_TRUE(PlayerPrefs::HasKey(MenuSeen()));
        EXPECT_EQ(PlayerPrefs::GetInt(MenuSeen()), stored.storedAfter);
    }
}

TEST_F(GameFlowStoredFlag, LaterReadsAnswerTheFirstWithoutReadingThePreferences)
{
    PlayerPrefs::SetInt(MenuSeen(), 1);
    EXPECT_TRUE(StoredFlag::Get());
    PlayerPrefs::SetInt(MenuSeen(), 0);
    EXPECT_TRUE(StoredFlag::Get());
}

TEST_F(GameFlowStoredFlag, SettingTheFlagStoresItAndIsReadBack)
{
    StoredFlag::Set(true);
    EXPECT_EQ(PlayerPrefs::GetInt(MenuSeen()), 1);
    EXPECT_TRUE(StoredFlag::Get());
    StoredFlag::Set(false);
    EXPECT_EQ(PlayerPrefs::GetInt(MenuSeen(), -1), 0);
    // Get had already remembered true, so this fails if Set writes only to the store.
    EXPECT_FALSE(StoredFlag::Get());
}
