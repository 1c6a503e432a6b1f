#include <gtest/gtest.h>

#include "Platform/GameKit/GameKitService.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Social/GameCenterState.h"
#include "Runtime/Social/LocalPlayerAuthentication.h"
#include "ScriptingTestWorld.h"
#include "TestSupport/TemporaryHome.h"

namespace scriptingtests
{
TEST(GameCenterLocalPlayer, BeforeSigningInThePlayerIsSignedOutWithEmptyTextsWithOrWithoutGameKit)
{
    TemporaryFolder folder;
    for (bool available : { true, false })
    {
        GameKitScript script;
        script.available = available;
        script.store = folder.Path() + "/GameCenter.sqlite";
        GameKitService::Shared().Configure(script);
        ResetGameCenterStateForTests();
        EXPECT_FALSE(LocalPlayerAuthentication::Authenticated());
        EXPECT_FALSE(LocalPlayerAuthentication::Underage());
        for (ManagedStringPtr text : { LocalPlayerAuthentication::UserName(), LocalPlayerAuthentication::UserID() })
        {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(Vaxo::StringToUtf8(text), "");
        }
    }
}
}
