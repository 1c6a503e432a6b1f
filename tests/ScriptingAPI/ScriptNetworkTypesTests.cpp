/*
 * Checks the small network value types that scripts handle: their text, hash and equality when
 * boxed, and the members that ask the network layer for an answer. No session is started here, so
 * those members have to fall back to their defaults, in two cases with a logged error.
 */
#include <gtest/gtest.h>

#include "ScriptValueTypeSupport.h"
#include "Runtime/Network/Legacy/NetworkBindings.h"
#include "Runtime/Mono/ScriptingGlue.h"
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
    // The hash fits an exclusive or of the three fields: 1 ^ 2 = 3 and 3 ^ 3 = 0.
    EXPECT_EQ(BoxedHash(QuorlEngine::NetworkViewID { 1, 2, 3 }), 0);
    EXPECT_TRUE(BoxedEquals(QuorlEngine::NetworkViewID { 1, 2, 3 }, Boxed(QuorlEngine::NetworkViewID { 1, 2, 3 })));
    EXPECT_FALSE(BoxedEquals(QuorlEngine::NetworkViewID { 1, 2, 3 }, Boxed(QuorlEngine::NetworkViewID { 0, 2, 3 })));
    // Both values start with 5, but a box of another type is unequal whatever it holds.
    EXPECT_FALSE(BoxedEquals(QuorlEngine::NetworkViewID { 5, 0, 0 }, Boxed(QuorlEngine::NetworkPlayer { 5 })));
    // The fields are the time, the sender and the view ID, in that order.
    const QuorlEngine::NetworkMessageInfo info { 2.5, { 3 }, { 0, 7, 1 } };
    EXPECT_EQ(info.get_timestamp(), 2.5);
    EXPECT_EQ(info.get_sender().index, 3);
}
}

namespace scriptingtests
{
TEST(ScriptNetworkTypes, TheManagedMembersAskTheNetworkLayer)
{
    LogCapture log;
    // Without a running session this peer's own index is -1, the unassigned player's: it answers
    // with the local address, any other player with nothing.
    const QuorlEngine::NetworkPlayer own = QuorlEngine::NetworkPlayer::get_unassigned();
    EXPECT_EQ(own.index, -1);
    EXPECT_EQ(ManagedStringToUtf8(own.get_ipAddress()), ManagedStringToUtf8(NetworkBindings::GetLocalIP()));
    EXPECT_EQ(ManagedStringToUtf8(QuorlEngine::NetworkPlayer { 3 }.get_ipAddress()), "");
    EXPECT_EQ(QuorlEngine::NetworkPlayer { 3 }.get_port(), 0);

    const QuorlEngine::NetworkViewID unassigned = QuorlEngine::NetworkViewID::get_unassigned();
    EXPECT_TRUE(unassigned == (QuorlEngine::NetworkViewID { 0, 0, 0 }));
    EXPECT_TRUE(unassigned != (QuorlEngine::NetworkViewID { 1, 0, 0 })) << "the level prefix counts";
    EXPECT_EQ(ManagedStringToUtf8(unassigned.ToString()), "AllocatedID: 0");
    // With nobody owning the ID, the owner is the unassigned player, -1.
    EXPECT_EQ(unassigned.get_owner().index, -1);

    const QuorlEngine::NetworkMessageInfo unfilled {};
    EXPECT_EQ(unfilled.get_networkView(), nullptr);
    // The error counts add up over the test: the missing view logs the first, the null address
    // below the second.
    EXPECT_EQ(log.Count(kLogTypeError), 1);
    EXPECT_EQ(QuorlEngine::NetworkPlayer(nullptr, 25000).index, 0);
    EXPECT_EQ(log.Count(kLogTypeError), 2);
}
}
