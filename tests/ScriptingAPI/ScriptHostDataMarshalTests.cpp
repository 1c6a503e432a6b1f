/*
 * Takes a HostData object to its native form and back and compares the texts, numbers and address
 * list on both sides, then checks cleanup and a host without addresses.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/HostDataMarshal.h"
#include "ScriptingTestWorld.h"

TEST(ScriptHostDataMarshal, AHostCrossesWithItsTextsAndANullEndedAddressList)
{
    auto* host = static_cast<QuorlEngine::HostData*>(Vaxo::NewObject(VClassOf<QuorlEngine::HostData>::Get()));
    host->m_Nat = true;
    host->m_GameType = Vaxo::NewStringUtf8("QuorlRace");
    host->m_ConnectedPlayers = 3;
    host->m_PlayerLimit = 8;
    host->m_IP = Vaxo::NewArrayOf<VString*>(3);
    const char* addresses[] = { "10.0.0.2", "192.168.1.4", "fe80::1" };
    for (int i = 0; i < 3; ++i)
        VArrayElements<VString*>(host->m_IP)[i] = Vaxo::NewStringUtf8(addresses[i]);
    host->m_Port = 25000;
    host->m_GUID = Vaxo::NewStringUtf8("1234");

    QuorlEngine::HostDataNative native {};
    QuorlEngine::MarshalToNative(*host, native);
    EXPECT_EQ(native.useNat, 1);
    EXPECT_STREQ(native.gameType, "QuorlRace");
    // The game name was left null and stays null; it does not turn into an empty text.
    EXPECT_EQ(native.gameName, nullptr);
    ASSERT_NE(native.ip, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(native.ip[i], addresses[i]);
    // The native list carries no length, so three addresses take four slots and the way back finds
    // its end at the null.
    EXPECT_EQ(native.ip[3], nullptr) << "a fourth slot ends the list";
    EXPECT_EQ(native.passwordProtected, 0);

    auto* back = static_cast<QuorlEngine::HostData*>(Vaxo::NewObject(VClassOf<QuorlEngine::HostData>::Get()));
    QuorlEngine::MarshalFromNative(native, *back);
    EXPECT_TRUE(back->m_Nat);
    EXPECT_EQ(back->m_GameName, nullptr);
    EXPECT_EQ(back->m_PlayerLimit, 8);
    ASSERT_EQ(Vaxo::ArrayLength(back->m_IP), 3);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(back->m_IP)[2]), "fe80::1");
    EXPECT_EQ(Vaxo::StringToUtf8(back->m_GUID), "1234");

    // Cleanup sets the pointers to null, so the same struct can be filled again below.
    QuorlEngine::CleanupNative(native);
    EXPECT_EQ(native.gameType, nullptr);
    EXPECT_EQ(native.ip, nullptr);
    EXPECT_EQ(native.guid, nullptr);

    // No array gives no list at all, which differs from a list holding just the ending null.
    host->m_IP = nullptr;
    QuorlEngine::MarshalToNative(*host, native);
    EXPECT_EQ(native.ip, nullptr);
    QuorlEngine::CleanupNative(native);
}
