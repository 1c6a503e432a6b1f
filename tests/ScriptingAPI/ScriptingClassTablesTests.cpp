/*
 * Verifies the lookup tables that tie native code to managed classes: the engine class table, the
 * core library classes held by the manager, and the mapping between native ClassIDs and managed
 * classes. Entries are compared with an independent lookup by name or checked through the name
 * they report. The ClassID mapping is tested in both directions, which are not exact inverses
 * because several native classes can share one managed ancestor. One test rebuilds the common
 * classes while capturing the log; the others read the tables already in place.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
TEST(ScriptingClassTable, HoldsTheEngineAssemblysClassesAndMethods)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    // Two calls must yield the same address, so references to the table taken earlier keep meaning
    // the same object.
    EXPECT_EQ(&ScriptingClassTable::Get(), &table);
    EXPECT_EQ(table.object, EngineClass("Object"));
    EXPECT_EQ(table.component, EngineClass("Component"));
    EXPECT_EQ(table.monoBehaviour, EngineClass("MonoBehaviour"));
    EXPECT_EQ(table.quorlException, EngineClass("QuorlException"));
    // Method entries are tested for having been found at all, whereas the class entries above are
    // matched against a lookup by name.
    EXPECT_TRUE(table.stackTraceUtility_ExtractStringFromExceptionInternal);
    EXPECT_TRUE(table.stackTraceUtility_PostprocessStacktrace);
    EXPECT_TRUE(table.unhandledExceptionHandler_RegisterUECatcher);
    EXPECT_NE(table.gcScoreData, nullptr);
    EXPECT_EQ(table.vector4, EngineClass("Vector4"));
    EXPECT_EQ(table.sharedBetweenAnimatorsAttribute, EngineClass("SharedBetweenAnimatorsAttribute"));
    for (ManagedClassPtr marker : { table.assemblyIsEditorAssembly, table.hideInInspector, table.imageEffectOpaque, table.imageEffectTransformsToLDR, table.rpc })
        EXPECT_NE(marker, nullptr);
}

TEST(ScriptingClassTable, ARebuildReportsOnlyTheMissingReportedEntries)
{
    // The capture must be in place before the rebuild, as the checks below concern the messages
    // written during it.
    LogCapture log;
    MonoManager::Get().InitCommonClasses();
    EXPECT_FALSE(log.Contains("SendReapplyDrivenProperties"));
    EXPECT_FALSE(log.Contains("GcScoreData"));
    EXPECT_FALSE(log.Contains("SetProjectFolder"));
    // The leading bracket ties the match to a name that directly follows a closing bracket in the
    // log, so a mention of the class elsewhere in a message does not fail the test.
    for (const char* present : { "QuorlEngine.Object", "QuorlEngine.Component", "QuorlEngine.MonoBehaviour", "QuorlEngine.QuorlException",
                                 "QuorlEngine.StackTraceUtility", "QuorlEngine.UnhandledExceptionHandler", "mscorlib.dll" })
        EXPECT_FALSE(log.Contains(std::string("]") + present)) << present;
    EXPECT_FALSE(log.Contains("Vector4"));
    for (const char* found : { "QuorlEngine.Camera", "QuorlEngine.CullingGroup", "QuorlEngine.Display", "QuorlEngine.SendMouseEvents",
                               "QuorlEngine.iOS.ADBannerView", "QuorlEngine.iOS.LocalNotification" })
        EXPECT_FALSE(log.Contains(std::string("]") + found)) << found;
}

TEST(ScriptingManager, CommonClassesComeFromTheCoreLibrary)
{
    const CommonScriptingClasses& common = MonoManager::Get().GetCommonClasses();
    EXPECT_EQ(common.engineImage, OpenManagedAssembly("QuorlEngine.dll"));
    EXPECT_STREQ(GetManagedClassName(common.int32), "Int32");
    EXPECT_STREQ(GetManagedClassName(common.hashtable), "Hashtable");
    // Goes from the array class to its element type and back to a class, which must be the very
    // same pointer as the stored Single class.
    EXPECT_EQ(GetManagedClassFromType(GetManagedArrayElementType(common.singleArray)), common.single);
    EXPECT_STREQ(GetManagedMethodName(common.iEnumeratorMoveNext.method), "MoveNext");
    EXPECT_STREQ(GetManagedMethodName(common.iDisposableDispose.method), "Dispose");
}

TEST(ScriptingManager, ClassIDTableMapsEveryNativeClassToItsNearestManagedAncestor)
{
    const MonoManager& manager = MonoManager::Get();
    std::vector<int32_t> classIDs;
    // The highest ClassID must itself be a valid index, hence a size of maximum plus one. The
    // maximum is dereferenced directly, so the search has to return at least one ID.
    ClassRegistry::FindDerivedClasses(0, classIDs, false);
    EXPECT_EQ(manager.GetClassIDTableSize(), *std::max_element(classIDs.begin(), classIDs.end()) + 1);

    struct Case
    {
        ClassID classID;
        const char* managedName;
        // What the managed class maps back to. It equals classID when the native class has a
        // managed counterpart, and otherwise is the ancestor's ID.
        int32_t reverseClassID;
    };
    // MonoManager shows the fallback: it has no managed class of its own, resolves to Object, and
    // the reverse lookup then gives 0 and not the ID it started from.
    const Case cases[] = {
        { kClassIDObject, "Object", 0 },
        { kClassIDTransform, "Transform", kClassIDTransform },
        { 224, "RectTransform", 224 },
        { kClassIDMonoBehaviour, "MonoBehaviour", kClassIDMonoBehaviour },
        { kClassIDCamera, "Camera", kClassIDCamera },
        { kClassIDMonoManager, "Object", 0 },
    };
    for (const Case& c : cases)
    {
        ManagedClassPtr klass = manager.FindManagedClassForClassID(c.classID);
        // Ends the test on null, since the lines below use the class pointer.
        ASSERT_NE(klass, nullptr) << c.classID;
        EXPECT_STREQ(GetManagedClassName(klass), c.managedName) << c.classID;
        EXPECT_EQ(manager.GetClassIDForClass(klass), c.reverseClassID) << c.classID;
    }
    // An unused small number and a far larger one both have to answer null, so a caller may pass
    // an ID without knowing whether a class exists for it.
    EXPECT_EQ(manager.GetClassForClassID(7), nullptr);   // no class has this ClassID
    EXPECT_EQ(manager.GetClassForClassID(100000), nullptr);
}

TEST(ScriptingManager, ValueTypesAndScriptsHaveTheirReverseEntries)
{
    const MonoManager& manager = MonoManager::Get();
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    // Primitive value types have reserved IDs in the same reverse map that holds the engine
    // classes.
    EXPECT_EQ(manager.GetClassIDForClass(common.int32), kManagedClassIDInt32);
    EXPECT_EQ(manager.GetClassIDForClass(common.boolean), kManagedClassIDBoolean);
    EXPECT_EQ(manager.GetClassIDForClass(common.single), kManagedClassIDSingle);
    // A script class from the game assembly has no ClassID and gives -1, which stays distinct from
    // 0, the answer for Object.
    EXPECT_EQ(manager.GetClassIDForClass(GameClass("", "Player")), -1);
}
}
