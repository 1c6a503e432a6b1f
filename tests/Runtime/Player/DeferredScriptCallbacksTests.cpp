#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Startup/PlayerScriptingStartup.h"

namespace
{
// The script side of the banner events, declared in C++ as script code is.
struct ScriptedBannerView : VObject
{
    static int& Loaded()
    {
        static int calls = 0;
        return calls;
    }
    static void FireBannerWasLoaded() { ++Loaded(); }
};

// The class goes into the core library, which every lookup searches first; this program has no
// script domain manager to list the engine assembly. Earlier tests may have built the class
// table before the class existed, so it is rebuilt once the class is declared.
TEST(DeferredScriptCallbacks, ARaisedEventCallsItsScriptMethodOnceAtTheNextDispatch)
{
    if (!Vaxo::IsRuntimeStarted())
    {
        ASSERT_TRUE(StartPlayerScripting("/opt/game"));
    }
    Vaxo::Class<ScriptedBannerView>(Vaxo::kCoreLibraryImageName, "QuorlEngine.iOS", "ADBannerView")
        .Method<&ScriptedBannerView::FireBannerWasLoaded>("FireBannerWasLoaded");
    RebuildScriptClassCaches();
    ASSERT_TRUE(ScriptingClassTable::Get().adBannerView_FireBannerWasLoaded);

    ScriptedBannerView::Loaded() = 0;
    RaiseBannerLoaded(nullptr);
    RaiseBannerLoaded(nullptr);
    EXPECT_EQ(ScriptedBannerView::Loaded(), 0) << "raising only marks the event";
    DispatchDeferredScriptCallbacks();
    EXPECT_EQ(ScriptedBannerView::Loaded(), 1);
    DispatchDeferredScriptCallbacks();
    EXPECT_EQ(ScriptedBannerView::Loaded(), 1) << "the flag was lowered";
}
}
