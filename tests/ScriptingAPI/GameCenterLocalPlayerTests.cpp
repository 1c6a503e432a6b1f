#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Social/LocalPlayerAuthentication.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
TEST(GameCenterLocalPlayer, BeforeSigningInThePlayerIsSignedOutWithEmptyTexts)
{
    EXPECT_FALSE(LocalPlayerAuthentication::Authenticated());
    EXPECT_FALSE(LocalPlayerAuthentication::Underage());
    for (ManagedStringPtr text : { LocalPlayerAuthentication::UserName(), LocalPlayerAuthentication::UserID() })
    {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Vaxo::StringToUtf8(text), "");
    }
}
}
