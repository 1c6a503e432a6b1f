#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Social/LocalPlayerBindings.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
TEST(GameCenterLocalPlayer, WithoutGameKitThePlayerIsSignedOutWithEmptyTexts)
{
    EXPECT_FALSE(LocalPlayerBindings::Authenticated());
    EXPECT_FALSE(LocalPlayerBindings::Underage());
    for (ManagedStringPtr text : { LocalPlayerBindings::UserName(), LocalPlayerBindings::UserID() })
    {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Vaxo::StringToUtf8(text), "");
    }
}
}
