/*
 * Checks which managed references keep a native asset loaded through the unused-asset pass. Three
 * clips get wrappers: one is held by a registered static, one by an array under a GC handle and
 * one by nothing; the pass runs, the holds are dropped, and it runs again.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/SceneManager/UnloadUnusedAssets.h"
#include "ScriptSceneHarness.h"

namespace
{
VObject* s_HeldByStatic = nullptr;
// Registers the address of the pointer, not its value, so what the test stores there later counts
// as held.
const Vaxo::StaticRoot kHeldByStaticRoot { &s_HeldByStatic };

Object& MakeClip()
{
    return *Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
}

bool IsLoaded(InstanceID id) { return GetInstanceIDMap().Find(id) != nullptr; }
}

// An asset that scripts still hold stays through the unused-asset pass, however they hold it; one
// that only its own wrapper points back at goes.
TEST(ScriptScenesUnloadReach, AssetsThatScriptsHoldStayAndAnUnheldOneGoes)
{
    Object& byStatic = MakeClip();
    Object& inArray = MakeClip();
    Object& unheld = MakeClip();
    // The IDs are copied before the pass, because a clip that has been unloaded can no longer be
    // asked for its own.
    const InstanceID byStaticID = byStatic.GetInstanceID();
    const InstanceID unheldID = unheld.GetInstanceID();
    s_HeldByStatic = GetOrCreateManagedWrapper(&byStatic);
    VObject* arrayElement = GetOrCreateManagedWrapper(&inArray);
    ASSERT_NE(GetOrCreateManagedWrapper(&unheld), nullptr);
    VArray* array = Vaxo::NewArray(arrayElement->klass, 1);
    VArrayElements<VObject*>(array)[0] = arrayElement;
    const GCHandleId arrayHandle = Vaxo::NewGCHandle(array, kGCHandleNormal);

    UnloadUnusedAssets(true);

    EXPECT_TRUE(IsLoaded(byStaticID)) << "a native static root holds it";
    EXPECT_TRUE(IsLoaded(inArray.GetInstanceID())) << "a managed array under a normal handle holds it";
    EXPECT_FALSE(IsLoaded(unheldID)) << "the engine's own hold on a wrapper keeps nothing";

    s_HeldByStatic = nullptr;
    Vaxo::FreeGCHandle(arrayHandle);
    UnloadUnusedAssets(true);
    EXPECT_FALSE(IsLoaded(byStaticID)) << "let go, it goes";
}
