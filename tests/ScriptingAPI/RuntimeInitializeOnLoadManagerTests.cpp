/*
 * Checks how RuntimeInitializeOnLoadManager finds and runs startup methods from its index tables.
 * An entry in an execution order list picks a row of m_ClassMethodInfos, whose class index picks a
 * row of m_ClassInfos, whose assembly index picks a name in m_AssemblyNames. The fixture fills
 * these tables, each test adds its own order lists, and the methods that ran are read back from
 * the text in InitializeOnLoadCalls. The last tests reach the manager through the scene load
 * callbacks and through its stored form.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "ScriptingTestScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
using Manager = RuntimeInitializeOnLoadManager;

class InitializeOnLoadTest : public testtree::ObjectTest
{
protected:
    void SetUp() override
    {
        // The text is shared by all tests in the process, so calls recorded by an earlier test
        // would otherwise show up here.
        InitializeOnLoadCalls().clear();
        m_Manager = Make<Manager>();
        m_Manager->m_AssemblyNames = { "QuorlEngine.dll", "Game.dll" };
        m_Manager->m_NamespaceNames = { "Game" };
        // Only the first row can be resolved. The second names a class that is not found, and the
        // third has assembly index 7 where only 0 and 1 exist.
        m_Manager->m_ClassInfos = { Class(1, "StartupHooks"), Class(1, "Missing"), Class(7, "StartupHooks") };
        // Order lists refer to these rows by position: 0 to 4 are A, B, C, D and Throw on the
        // usable class. Rows 5 to 8 each fail differently: missing class, missing method, bad
        // assembly index, and class index 9 in a table of three.
        m_Manager->m_ClassMethodInfos = { Method(0, "A"), Method(0, "B"), Method(0, "C"), Method(0, "D"), Method(0, "Throw"),
                                          Method(1, "A"), Method(0, "Absent"), Method(2, "A"), Method(9, "A") };
    }

    static Manager::ClassInfo Class(int32_t assembly, const char* name)
    {
        Manager::ClassInfo info;
        info.m_AssemblyNameIndex = assembly;
        info.m_ClassName = name;
        return info;
    }

    static Manager::ClassMethodInfo Method(int32_t classIndex, const char* name)
    {
        Manager::ClassMethodInfo info;
        info.m_ClassIndex = classIndex;
        info.m_MethodName = name;
        return info;
    }

    Manager* m_Manager = nullptr;
};
}

TEST_F(InitializeOnLoadTest, EngineMethodsRunBeforeTheGamesInEachGroup)
{
    // With true, the Quorl list runs first (0 gives "a"), then the other one (1 and 2 give "bc").
    // With false only the after lists run, adding "d" without repeating the earlier calls.
    m_Manager->m_BeforeQuorlMethodExecutionOrders = { 0 };
    m_Manager->m_BeforeMethodExecutionOrders = { 1, 2 };
    m_Manager->m_AfterMethodExecutionOrders = { 3 };
    m_Manager->ExecuteInitializeOnLoad(true);
    EXPECT_EQ(InitializeOnLoadCalls(), "abc");
    m_Manager->ExecuteInitializeOnLoad(false);
    EXPECT_EQ(InitializeOnLoadCalls(), "abcd");
}

TEST_F(InitializeOnLoadTest, MissingEntriesAreSkippedSilentlyAndAThrowDoesNotStopTheWalk)
{
    // Entries 5 to 8 fail at some step of the lookup, while 42 and -1 lie outside the nine rows.
    // Entry 4 records "!" and throws, and entry 1 must still run after it, giving "!b". The single
    // logged exception is the one from Throw.
    m_Manager->m_BeforeMethodExecutionOrders = { 5, 6, 7, 8, 42, -1, 4, 1 };
    LogCapture log;
    ResetStopCount();
    m_Manager->ExecuteInitializeOnLoad(true);
    EXPECT_EQ(InitializeOnLoadCalls(), "!b");
    EXPECT_EQ(log.Count(kLogTypeException), 1);
    EXPECT_EQ(log.Count(kLogTypeError), 0) << "the exception is not reported as unhandled";
    EXPECT_EQ(StopCount(), 0);
}

TEST_F(InitializeOnLoadTest, OnlyTheStartupSceneLoadRunsTheGroups)
{
    m_Manager->m_BeforeMethodExecutionOrders = { 0 };
    m_Manager->m_AfterMethodExecutionOrders = { 3 };
    // The listeners sit in the global callbacks, so they have to be unregistered at the end, or
    // scene loads in later tests would still reach them.
    Manager::RegisterSceneLoadListeners();
    PostLoadQueue queue(kMemTempAlloc);
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    // Modes 0 and 1 run neither group. Mode 2 runs the before lists on the first callback and the
    // after lists on the second, hence "a" and then "ad".
    for (int32_t mode : { 0, 1 })
    {
        callbacks.sceneLoadedBeforeAwake.Invoke(nullptr, queue, mode);
        callbacks.sceneLoadedAfterAwake.Invoke(nullptr, queue, mode);
    }
    EXPECT_EQ(InitializeOnLoadCalls(), "");
    callbacks.sceneLoadedBeforeAwake.Invoke(nullptr, queue, 2);
    EXPECT_EQ(InitializeOnLoadCalls(), "a");
    callbacks.sceneLoadedAfterAwake.Invoke(nullptr, queue, 2);
    EXPECT_EQ(InitializeOnLoadCalls(), "ad");
    Manager::UnregisterSceneLoadListeners();
}
}

namespace scriptingtests
{
TEST_F(InitializeOnLoadTest, TablesRoundTripThroughTheirStoredForm)
{
    m_Manager->m_BeforeMethodExecutionOrders = { 1, 2 };
    m_Manager->m_AfterQuorlMethodExecutionOrders = { 3 };
    m_Manager->m_ClassInfos[0].m_IsQuorlClass = true;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*m_Manager, bytes, 0);
    // This second manager does not get the fixture's tables, so what is compared below has to come
    // from the bytes.
    Manager* read = Make<Manager>();
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(read->m_AssemblyNames, m_Manager->m_AssemblyNames);
    ASSERT_EQ(read->m_ClassInfos.size(), 3u);
    EXPECT_EQ(read->m_ClassInfos[0].m_ClassName, "StartupHooks");
    EXPECT_TRUE(read->m_ClassInfos[0].m_IsQuorlClass);
    ASSERT_EQ(read->m_ClassMethodInfos.size(), m_Manager->m_ClassMethodInfos.size());
    EXPECT_EQ(read->m_ClassMethodInfos[4].m_MethodName, "Throw");
    EXPECT_EQ(read->m_BeforeMethodExecutionOrders, (std::vector<int32_t>{ 1, 2 }));
    EXPECT_EQ(read->m_AfterQuorlMethodExecutionOrders, (std::vector<int32_t>{ 3 }));
    // The stored size must be a multiple of four even though the tables hold names such as
    // "Missing", whose seven characters need padding.
    EXPECT_EQ(bytes.size() % 4, 0u);

    TypeTree tree;
    BuildTypeTree(*m_Manager, tree, 0);
    const std::string dump(DumpTypeTree(tree).view());
    EXPECT_NE(dump.find("ClassInfo data"), std::string::npos) << dump;
    EXPECT_NE(dump.find("ClassMethodInfo data"), std::string::npos) << dump;
    EXPECT_NE(dump.find("vector m_AfterMethodExecutionOrders"), std::string::npos) << dump;
}
}
