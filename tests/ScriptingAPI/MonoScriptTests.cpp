/*
 * Covers TextAsset and MonoScript: the exact bytes each writes and reads back, the mapping of old
 * assembly identifiers, and how scripts find their managed class and are found again through the
 * manager's script set. Expected bytes are assembled by hand field by field, so a change in field
 * order or width shows up as a mismatch.
 */
#include <cstring>
#include <vector>

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "ScriptingTestScripts.h"
#include "StoredBytes.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Hands the object to the caller, which ends it with Object::DestroyAndFree.
template<class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}
}

TEST(TextAsset, BytesRoundTripKeepingEmbeddedZerosAndAnEmptyPathAsFourZeroBytes)
{
    // The zero in the middle would cut the text to one character if a length were taken with
    // strlen, so the size of 3 is passed explicitly everywhere.
    const char script[] = { 'a', '\0', 'b' };
    std::vector<uint8_t> expected;
    AppendString(expected, "t", 1);
    AppendString(expected, script, sizeof(script));
    AppendInt32(expected, 0);

    TextAsset* written = Produce<TextAsset>();
    written->SetName("t");
    EXPECT_TRUE(written->SetScriptText(EngineString(script, sizeof(script))));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*written, bytes, 0);
    EXPECT_EQ(Bytes(bytes), expected);
    EXPECT_TRUE(written->GetScriptClassName().empty());

    TextAsset* read = Produce<TextAsset>();
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_STREQ(read->GetName(), "t");
    // Equal sizes are asserted first, because memcmp reads three bytes from both sides.
    ASSERT_EQ(read->GetScriptText().size(), sizeof(script));
    EXPECT_EQ(std::memcmp(read->GetScriptText().data(), script, sizeof(script)), 0);
    EXPECT_TRUE(read->GetPathName().empty());
    Object::DestroyAndFree(written);
    Object::DestroyAndFree(read);
}

TEST(MonoScript, BytesHoldTheScriptFieldsAndNotTheTextAssets)
{
    // "Player" is expected twice: once as the object's name and once as the class name given to
    // Init.
    std::vector<uint8_t> expected;
    AppendString(expected, "Player", 6);
    AppendInt32(expected, 0);                     // m_ExecutionOrder
    expected.insert(expected.end(), 16, 0);       // m_PropertiesHash
    AppendString(expected, "Player", 6);
    AppendString(expected, "Game", 4);
    AppendString(expected, "Game.dll", 8);
    expected.push_back(0);                        // m_IsEditorScript

    MonoScript* written = Produce<MonoScript>();
    written->SetName("Player");
    // The script text is set on purpose: the comparison below fails if it, or the path of the base
    // class, reaches the stream.
    written->Init(EngineString("ignored text"), "Player", "Game", "Game.dll", false);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*written, bytes, 0);
    EXPECT_EQ(Bytes(bytes), expected);
    EXPECT_EQ(written->GetFullName(), "Game.Player");
    EXPECT_EQ(written->GetScriptClassName(), "Player");

    MonoScript* read = Produce<MonoScript>();
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(read->GetAssemblyName(), "Game.dll");
    Object::DestroyAndFree(written);
    Object::DestroyAndFree(read);
}

TEST(MonoScript, OldAssemblyIdentifiersMapToAssemblyAndNamespace)
{
    const struct
    {
        const char* identifier;
        const char* assembly;
        const char* nameSpace;
    } rows[] = {
        { "Quorl Engine Special", "QuorlEngine.dll", "QuorlEngine" },
        { "Quorl Editor Special", "QuorlEditor.dll", "QuorlEditor" },
        { "CSharp", "Assembly - CSharp.dll", "Kept" },
    };
    for (const auto& row : rows)
    {
        EngineString assembly;
        // The seed shows whether the namespace was written. The two engine identifiers replace it,
        // while "CSharp" sets the assembly and leaves "Kept" in place.
        EngineString nameSpace("Kept");
        MonoScript::MapOldAssemblyIdentifier(row.identifier, assembly, nameSpace);
        EXPECT_EQ(assembly, row.assembly);
        EXPECT_EQ(nameSpace, row.nameSpace);
    }
}

TEST(MonoScript, ScriptsFindTheirClassAndTheSetFindsTheScripts)
{
    MonoManager& manager = MonoManager::Get();
    MonoScript* player = MonoScript::CreateForClass(GameClass("", "Player"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClass(), GameClass("", "Player"));
    // Having a class and being a usable behaviour are separate: Player is found, yet it derives
    // from no scriptable base.
    EXPECT_EQ(player->GetScriptType(), kScriptTypeNothingDerived);
    // With an empty namespace the full name has no leading dot, unlike "Game.Player" above.
    EXPECT_EQ(player->GetFullName(), "Player");
    EXPECT_EQ(manager.FindMonoScriptByClass(GameClass("", "Player")), player);
    EXPECT_EQ(manager.FindMonoScriptByClassName("Player"), player);
    EXPECT_EQ(manager.FindMonoScriptByClass(nullptr), nullptr);

    MonoScript* missing = Produce<MonoScript>();
    // The assembly exists but the class does not. The script still enters the manager's set, as
    // the count below shows.
    missing->Init(EngineString(), "NoSuchClass", "Game", "Game.dll", false);
    missing->OnPostLoad(0);
    EXPECT_EQ(missing->GetClass(), nullptr);
    EXPECT_EQ(missing->GetScriptType(), kScriptTypeScriptMissing);

    // A destroyed script leaves the set at the next search.
    const PPtr<MonoScript> destroyed(missing->GetInstanceID());
    EXPECT_EQ(manager.GetScripts().count(destroyed), 1u);
    Object::DestroyAndFree(missing);
    // This search does the pruning, so the count of 0 holds only after it. The live player script
    // has to survive the same pass.
    EXPECT_EQ(manager.FindMonoScriptByClassName("NoSuchClass"), nullptr);
    EXPECT_EQ(manager.GetScripts().count(destroyed), 0u);
    EXPECT_EQ(manager.GetScripts().count(PPtr<MonoScript>(player->GetInstanceID())), 1u);
    Object::DestroyAndFree(player);
}
}
