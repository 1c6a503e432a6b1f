#include <gtest/gtest.h>

#include "ScriptValueTypeSupport.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
TEST(ScriptNetworkTypes, PlayersFormatHashAndCompareByIndex)
{
    const QuorlEngine::NetworkPlayer five { 5 };
    EXPECT_EQ(BoxedText(five), "5");
    EXPECT_EQ(BoxedHash(five), 5);
    EXPECT_TRUE(BoxedEquals(five, Boxed(QuorlEngine::NetworkPlayer { 5 })));
    EXPECT_FALSE(BoxedEquals(five, Boxed(QuorlEngine::NetworkPlayer { 6 })));
    EXPECT_TRUE(five == QuorlEngine::NetworkPlayer { 5 });
    EXPECT_TRUE(five != QuorlEngine::NetworkPlayer { -1 });
}

TEST(ScriptNetworkTypes, ViewIDsHashTheirFieldsAndEqualOnlyWhenAllMatch)
{
    EXPECT_EQ(BoxedHash(QuorlEngine::NetworkViewID { 1, 2, 3 }), 0);
    EXPECT_TRUE(BoxedEquals(QuorlEngine::NetworkViewID { 1, 2, 3 }, Boxed(QuorlEngine::NetworkViewID { 1, 2, 3 })));
    EXPECT_FALSE(BoxedEquals(QuorlEngine::NetworkViewID { 1, 2, 3 }, Boxed(QuorlEngine::NetworkViewID { 0, 2, 3 })));
    EXPECT_FALSE(BoxedEquals(QuorlEngine::NetworkViewID { 5, 0, 0 }, Boxed(QuorlEngine::NetworkPlayer { 5 })));
    const QuorlEngine::NetworkMessageInfo info { 2.5, { 3 }, { 0, 7, 1 } };
    EXPECT_EQ(info.get_timestamp(), 2.5);
    EXPECT_EQ(info.get_sender().index, 3);
}
}
