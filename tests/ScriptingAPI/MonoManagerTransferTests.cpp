/*
 * Checks how a MonoManager is serialized: first the shape of its type tree, then the exact bytes
 * it writes and what a fresh manager reads back from them. The round trip needs managers besides
 * the world's, so SecondMonoManager produces one and undoes its effect on the manager table and
 * the log at scope end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "ScriptingTestWorld.h"
#include "StoredBytes.h"

namespace scriptingtests
{
namespace
{
// A second manager for the test's length; the world's manager gets its slot and the log its
// provider back afterwards.
class SecondMonoManager
{
public:
    // The world's manager is looked up before the second one is produced, because the new one
    // takes over the table slot. Members initialize in declaration order, so m_Original has to
    // stay declared ahead of m_Manager.
    SecondMonoManager()
        : m_Original(&MonoManager::Get())
        , m_Manager(static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault)))
    {
    }

    ~SecondMonoManager()
    {
        // Destruction comes first, so whatever it does to the slot or the provider is overwritten
        // by the two restoring calls.
        Object::DestroyAndFree(m_Manager);
        GetManagerTable().Set(ScriptingManager::kManagerTableSlot, m_Original);
        SetStackTraceProvider(&ManagedStackTraceForLog);
    }

    MonoManager& operator*() { return *m_Manager; }
    MonoManager* operator->() { return m_Manager; }

private:
    MonoManager* m_Original;
    MonoManager* m_Manager;
};
}

TEST(MonoManagerTransfer, TheTypeTreeHasTheScriptSetAndTheAssemblyNames)
{
    TypeTree tree;
    BuildTypeTree(MonoManager::Get(), tree, 0);
    // The checks look for fragments, so they prove presence but not order or nesting. On a failure
    // the whole dump is printed.
    const std::string dump(DumpTypeTree(tree).view());
    EXPECT_NE(dump.find("MonoManager Base"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Version{2}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("set m_Scripts"), std::string::npos) << dump;
    EXPECT_NE(dump.find("PPtr<MonoScript> data"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SInt64 m_PathID"), std::string::npos) << dump;
    EXPECT_NE(dump.find("vector m_AssemblyNames"), std::string::npos) << dump;
    EXPECT_NE(dump.find("string data"), std::string::npos) << dump;
}

TEST(MonoManagerTransfer, RawBytesRoundTripAndTheReadManagerOpensItsAssemblies)
{
    std::vector<uint8_t> expected;
    AppendInt32(expected, 2);
    // Each script reference takes 12 bytes: its ID, then eight zero bytes. The IDs are set as 10,
    // 4 but expected as 4, 10, since the scripts are kept in an ordered set.
    for (int32_t id : { 4, 10 })
    {
        AppendInt32(expected, id);
        AppendInt32(expected, 0);
        AppendInt32(expected, 0);
    }
    AppendInt32(expected, 3);
    for (const char* name : { "QuorlEngine.dll", "", "Game.dll" })
        AppendString(expected, name);

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        // The inner scope ends this manager before the reading one is made, so both helpers save
        // the world's manager as the original.
        SecondMonoManager written;
        written->SetScripts({ PPtr<MonoScript>(10), PPtr<MonoScript>(4) });
        written->SetAssemblyNames({ "QuorlEngine.dll", "", "Game.dll" });
        WriteObjectToBytes(*written, bytes, 0);
    }
    EXPECT_EQ(Bytes(bytes), expected);

    SecondMonoManager read;
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(read->GetScripts(), (std::set<PPtr<MonoScript>>{ PPtr<MonoScript>(4), PPtr<MonoScript>(10) }));
    read->OnPostLoad(0);
    ASSERT_EQ(read->GetAssemblyCount(), 3);
    EXPECT_EQ(read->GetAssemblyImage(0), OpenManagedAssembly("QuorlEngine.dll"));
    EXPECT_EQ(read->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(read->GetAssemblyImage(2), OpenManagedAssembly("Game.dll"));
}
}
