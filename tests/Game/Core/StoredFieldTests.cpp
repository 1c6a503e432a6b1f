#include <gtest/gtest.h>

#include "Game/Components/GameAchievement.h"
#include "Game/Components/Pickup.h"
#include "Game/Flow/Achievements/SoloModeWinAchievement.h"
#include "Game/Flow/Achievements/SoloThemeWinAchievement.h"
#include "Game/Flow/Startup/LookAtTarget.h"
#include "Game/Screens/InfoSettings.h"
#include "Game/Util/SaveFiles.h"
#include "TestSupport/StoredFormat.h"

// The script classes of the game image whose fields are a stored format besides the game state's:
// the records a save stream holds and the scripts whose fields the game's bundle holds. Each has
// its field list written once, beside its class; its registration declares it and this test reads
// it (the first-pass image's are checked with that image, tests/Game/Util).
namespace
{
using storedformat::StoredClass;

const StoredClass kStoredClasses[] = {
    {SAVABLE_RECORD_STORED_FIELDS(STORED_CLASS), 0x4ecbe42e0f8f0a2eull},
    {INFO_ENTRY_STORED_FIELDS(STORED_CLASS), 0xda2b1e58d93cd84aull},
    {INFO_SETTINGS_STORED_FIELDS(STORED_CLASS), 0x257ed1db0775f16bull},
    {GAME_ACHIEVEMENT_STORED_FIELDS(STORED_CLASS), 0xd6dadf21c3ddb581ull},
    {SOLO_MODE_WIN_ACHIEVEMENT_STORED_FIELDS(STORED_CLASS), 0xf4a064eec9673cd5ull},
    {SOLO_THEME_WIN_ACHIEVEMENT_STORED_FIELDS(STORED_CLASS), 0x23d799c0d6b728e3ull},
    {PICKUP_STORED_FIELDS(STORED_CLASS), 0xaa02d2edaa043645ull},
    {LOOK_AT_TARGET_STORED_FIELDS(STORED_CLASS), 0x5ec0e11d77d16d92ull},
};

TEST(GameStoredFieldsTest, EachClassStoresItsFieldListInOrderWithTheNamesAndTypesItHasToday)
{
    for (const StoredClass& stored : kStoredClasses)
        storedformat::ExpectStoredFields(stored);
}
}
