/*
 * Checks how a script instance's fields are written, read back and described as a type tree. Most
 * tests make behaviours bound to the golden classes, write one to bytes with WrittenBytes and then
 * compare the bytes or read them into a fresh behaviour. A written object is the behaviour's own
 * fields followed by the script's, so expected bytes are NativePart plus a hand-made script part.
 * Further tests cover reads from a changed layout, reuse of existing arrays and objects, callback
 * order, the depth limit, damaged input and references of the wrong class. Behaviours are
 * destroyed explicitly, by GoldenScene or at the end of a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "ScriptSerializationSupport.h"

namespace
{
using namespace goldenscripts;
using namespace scriptsertests;
using scriptingtests::Bytes;
using scriptingtests::GameClass;
using scriptingtests::LogCapture;

// Writes the whole object, its own fields and the script's, and hands the bytes back as a
// std::vector so that tests can compare, patch and cut them with standard operations.
std::vector<uint8_t> WrittenBytes(::MonoBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(behaviour, bytes, 0);
    return Bytes(bytes);
}

// The way back from WrittenBytes: ReadObjectFromBytes is given a dynamic_array, while the tests
// edit their data as std::vector.
dynamic_array<uint8_t> ToDynamicArray(const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> out(kMemTempAlloc);
    out.assign(bytes.begin(), bytes.end());
    return out;
}

// The bytes of the behaviour's own fields, as a behaviour without a script stores them.
std::vector<uint8_t> NativePart()
{
    ::MonoBehaviour* plain = NewScriptBehaviour(nullptr);
    // This is the prefix that tests put before the script bytes, so it relies on a behaviour with
    // a script storing the same values in its own fields as one without.
    std::vector<uint8_t> bytes = WrittenBytes(*plain);
    Object::DestroyAndFree(plain);
    return bytes;
}

// A golden behaviour filled with FillGolden, with a target behaviour it references.
struct GoldenScene
{
    // The target is made first because FillGolden stores its managed instance in the golden
    // fields.
    GoldenScene()
    {
        target = NewScriptBehaviour("PrivateFields");
        behaviour = NewScriptBehaviour("Golden");
        FillGolden(*InstanceOf<Golden>(behaviour), target);
    }
    ~GoldenScene()
    {
        // Runs in reverse order of creation, so the referenced target outlives the behaviour that
        // points to it. As a destructor it also runs when an ASSERT leaves the test early.
        Object::DestroyAndFree(behaviour);
        Object::DestroyAndFree(target);
    }
    ::MonoBehaviour* target;
    ::MonoBehaviour* behaviour;
};

// Null becomes a visible "<null>", so a comparison can tell a missing string from an empty one.
std::string VString8(VString* text) { return text != nullptr ? ManagedStringToUtf8(text) : std::string("<null>"); }

// Compares the real output with the bytes derived by hand, so a change in field order, padding or
// the set of stored fields fails here.
TEST(ScriptSerializationGolden, WriteEqualsTheHandDerivedBytes)
{
    GoldenScene scene;
    std::vector<uint8_t> expected = NativePart();
    const std::vector<uint8_t> script = GoldenScriptBytes(scene.target->GetInstanceID());
    expected.insert(expected.end(), script.begin(), script.end());
    const std::vector<uint8_t> written = WrittenBytes(*scene.behaviour);
    // The sizes must agree before the loop, which uses one index for both vectors. The loop then
    // stops at the first differing byte and names its offset.
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "at byte " << i << " of " << written.size();
}

// Reads into a behaviour whose fields are still at their defaults, so each expected nonzero value
// must have come from the bytes. The fields from v2 up to target are compared as one block of raw
// memory, which depends on their declaration order in Golden.
TEST(ScriptSerializationGolden, ReadIntoAFreshInstanceGivesTheValuesBack)
{
    GoldenScene scene;
    const dynamic_array<uint8_t> bytes = ToDynamicArray(WrittenBytes(*scene.behaviour));
    ::MonoBehaviour* read = NewScriptBehaviour("Golden");
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    const Golden& original = *InstanceOf<Golden>(scene.behaviour);
    const Golden& copy = *InstanceOf<Golden>(read);
    EXPECT_EQ(copy.baseValue, -5);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.letter, u'Z');
    EXPECT_EQ(copy.number, original.number);
    EXPECT_EQ(copy.small, 0xab);
    EXPECT_EQ(copy.big, original.big);
    EXPECT_EQ(copy.precise, 2.5);
    EXPECT_EQ(copy.ratio, 0.25f);
    EXPECT_EQ(VString8(copy.text), "a");   // a read string ends at its first zero byte
    EXPECT_EQ(copy.intMood, IntMood::Wild);
    EXPECT_EQ(copy.byteMood, ByteMood::High);
    // The source instance held Steep, but the field is not stored, so the fresh instance keeps
    // Flat.
    EXPECT_EQ(copy.shortMood, ShortMood::Flat);
    // Golden adds fields to its bases', so it is not standard-layout; g++ still gives their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    EXPECT_EQ(std::memcmp(&copy.v2, &original.v2, offsetof(Golden, target) - offsetof(Golden, v2)), 0);
#pragma GCC diagnostic pop
    // Identity, not equality of content: the stored instance ID must resolve to the very same
    // managed object, which works because the scene keeps the target alive.
    EXPECT_EQ(copy.target, original.target);
    ASSERT_EQ(Vaxo::ArrayLength(copy.numbers), 3);
    EXPECT_EQ(VArrayElements<int32_t>(copy.numbers)[2], 30);
    ASSERT_NE(copy.path, nullptr);
    EXPECT_EQ(copy.path->get_Count(), 2);
    EXPECT_EQ(copy.path->get_Item(1).z, 2.f);
    ASSERT_EQ(Vaxo::ArrayLength(copy.names), 2);
    EXPECT_EQ(VString8(VArrayElements<VString*>(copy.names)[1]), "");   // stored empty, read as a string
    EXPECT_EQ(Vaxo::ArrayLength(copy.bytes), 5);
    EXPECT_EQ(VArrayElements<scriptingtests::MonoBehaviour*>(copy.targets)[0], original.target);
    ASSERT_NE(copy.item, nullptr);
    EXPECT_EQ(copy.item->count, 7);
    EXPECT_EQ(VString8(copy.item->name), "seven");
    EXPECT_EQ(copy.point.y, 1.5f);
    ASSERT_EQ(Vaxo::ArrayLength(copy.items), 2);
    EXPECT_EQ(VString8(VArrayElements<Item*>(copy.items)[1]->name), "yz");
    EXPECT_EQ(VArrayElements<Point>(copy.points)[0].x, 8);
    EXPECT_EQ(copy.kept, 77);
    // The source held 88, 99 and 111 in these three fields; zeros here show that they never
    // reached the bytes.
    EXPECT_EQ(copy.secret, 0);
    EXPECT_EQ(copy.frozen, 0);
    EXPECT_EQ(copy.transientValue, 0);
    Object::DestroyAndFree(read);
}

// Compares the text dump of the whole tree with a fixture on disk. If the fixture cannot be
// opened, the expected text is empty and the comparison with the dump fails.
TEST(ScriptSerializationGolden, TypeTreeEqualsTheGoldenText)
{
    GoldenScene scene;
    TypeTree tree;
    BuildTypeTree(*scene.behaviour, tree, 0);
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/tests/ScriptingAPI/Fixtures/GoldenTypeTree.txt");
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(std::string(DumpTypeTree(tree).c_str()), golden.str());
}

TEST(ScriptSerializationGolden, APrivateFieldIsStoredWhenItsClassSerializesPrivateVariables)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("PrivateFields");
    // The value is set directly on the managed instance, and the expected output is then just the
    // common prefix and four more bytes holding 42.
    InstanceOf<PrivateFields>(behaviour)->hiddenValue = 42;
    std::vector<uint8_t> expected = NativePart();
    scriptingtests::AppendInt32(expected, 42);
    EXPECT_EQ(WrittenBytes(*behaviour), expected);
    Object::DestroyAndFree(behaviour);
}

// Data stored with another layout: the stored tree names the field by its former name, and the
// script's other fields are absent.
TEST(ScriptSerializationCheckedRead, FindsFieldsByTheirFormerNamesAndLeavesAbsentOnesAlone)
{
    ::MonoBehaviour* written = NewScriptBehaviour("PrivateFields");
    // A nonzero value, so finding it after the read proves that the data was matched to the field.
    InstanceOf<PrivateFields>(written)->hiddenValue = 42;
    TypeTree stored;
    BuildTypeTree(*written, stored, 0);
    // Only the name in the stored tree changes; the bytes stay as written. To the reader this
    // looks like data saved when the field was still called oldHidden.
    for (size_t node = 0; node < stored.GetNodeCount(); ++node)
        if (std::string(stored.GetNameText(node)) == "hiddenValue")
            stored.SetName(node, "oldHidden");
    const dynamic_array<uint8_t> bytes = ToDynamicArray(WrittenBytes(*written));

    ::MonoBehaviour* read = NewScriptBehaviour("PrivateFields");
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, 0, kMemDefault);
    // The reader walks the data by this stored tree and not by the class's current fields, so the
    // layout has to be set before the transfer starts.
    reader.SetStoredLayout(stored, 0);
    read->VirtualTransfer(reader);
    EXPECT_EQ(InstanceOf<PrivateFields>(read)->hiddenValue, 42);

    // Golden's fields are all absent from PrivateFields data: the instance keeps its values.
    ::MonoBehaviour* golden = NewScriptBehaviour("Golden");
    // Set to something other than the default, so that a read that resets absent fields would be
    // noticed.
    InstanceOf<Golden>(golden)->number = 5;
    // The first transfer has moved its stream forward, so the second read gets a new stream over
    // the same bytes.
    MemoryBlockReader again(bytes.data(), bytes.size());
    TypeTreeCheckedReader goldenReader(again, 0, kMemDefault);
    goldenReader.SetStoredLayout(stored, 0);
    golden->VirtualTransfer(goldenReader);
    EXPECT_EQ(InstanceOf<Golden>(golden)->number, 5);
    // An absent string stays null; it is not replaced by an empty one, as it would be if the data
    // held a string of length zero.
    EXPECT_EQ(InstanceOf<Golden>(golden)->text, nullptr);
    Object::DestroyAndFree(golden);
    Object::DestroyAndFree(read);
    Object::DestroyAndFree(written);
}

// Reads the written golden bytes into a golden instance prepared by the case.
struct ArrayReadCase
{
    // Printed when the check fails, to tell which case it was.
    const char* what;
    // Runs on the fresh instance before the read and sets up what the read will find there.
    void (*prepare)(Golden& golden);
    // The first argument is the scene's filled instance that the bytes came from, the second is
    // the instance after the read.
    bool (*check)(const Golden& before, const Golden& after);
};

// Each case puts a certain array, list or object into a fresh instance and then reads the same
// golden bytes over it. The rule under test: a container whose size fits the data is filled in
// place, otherwise a new one takes its place, and null gets a new object.
TEST(ScriptSerializationArrays, ReadsKeepArraysOfEqualLengthAndReplaceTheOthers)
{
    // The cases are plain function pointers, so their lambdas cannot capture. These statics carry
    // an object's identity from a case's prepare to its check.
    static VArray* s_Kept = nullptr;
    static VList<QuorlEngine::Vector3>* s_List = nullptr;
    static Item* s_Item = nullptr;
    // The checks compare identities: the objects must outlive any collection in between.
    static const Vaxo::StaticRoot roots { &s_Kept, &s_List, &s_Item };
    const ArrayReadCase cases[] = {
        { "an int array of the stored length stays", [](Golden& g) { g.numbers = Vaxo::NewArrayOf<int32_t>(3); s_Kept = g.numbers; },
          [](const Golden&, const Golden& g) { return g.numbers == s_Kept && VArrayElements<int32_t>(g.numbers)[0] == 10; } },
        { "an int array of another length is replaced", [](Golden& g) { g.numbers = Vaxo::NewArrayOf<int32_t>(5); s_Kept = g.numbers; },
          [](const Golden&, const Golden& g) { return g.numbers != s_Kept && Vaxo::ArrayLength(g.numbers) == 3; } },
        { "a null list gets a list", [](Golden& g) { g.path = nullptr; },
          [](const Golden&, const Golden& g) { return g.path != nullptr && g.path->get_Count() == 2; } },
        { "a list of the stored count keeps its items", [](Golden& g) {
              // Two zero items match the stored count of 2. The check wants the same list and the
              // same backing array, and an x of 1 in item 0, which shows that the old items were
              // overwritten.
              g.path = Vaxo::NewList<QuorlEngine::Vector3>();
              for (int i = 0; i < 2; ++i)
                  g.path->Add({});
              s_List = g.path;
              s_Kept = g.path->_items;
          },
          [](const Golden&, const Golden& g) { return g.path == s_List && g.path->_items == s_Kept && g.path->get_Item(0).x == 1.f; } },
        { "a null nested class gets a constructed object", [](Golden& g) { g.item = nullptr; },
          [](const Golden&, const Golden& g) { return g.item != nullptr && g.item->count == 7; } },
        { "a nested object is filled in place", [](Golden& g) {
              // Remembers the object itself, so the check can tell filling in place from replacing
              // it with an equal one.
              g.item = static_cast<Item*>(Vaxo::NewObject(VClassOf<Item>::Get()));
              s_Item = g.item;
          },
          [](const Golden&, const Golden& g) { return g.item == s_Item && g.item->count == 7; } },
        { "a null element of a class array gets an object", [](Golden& g) {
              // Element 0 holds an object and element 1 stays null, so one read shows both
              // outcomes: the first is kept and the second is created with the stored count of 2.
              g.items = Vaxo::NewArrayOf<Item*>(2);
              s_Item = static_cast<Item*>(Vaxo::NewObject(VClassOf<Item>::Get()));
              VArrayElements<Item*>(g.items)[0] = s_Item;
          },
          [](const Golden&, const Golden& g) {
              return VArrayElements<Item*>(g.items)[0] == s_Item && VArrayElements<Item*>(g.items)[1] != nullptr &&
                     VArrayElements<Item*>(g.items)[1]->count == 2;
          } },
    };
    GoldenScene scene;
    // Written once and shared by the cases; the behaviour that is read into is new for each case,
    // so no case sees what another left behind.
    const dynamic_array<uint8_t> bytes = ToDynamicArray(WrittenBytes(*scene.behaviour));
    for (const ArrayReadCase& testCase : cases)
    {
        ::MonoBehaviour* read = NewScriptBehaviour("Golden");
        testCase.prepare(*InstanceOf<Golden>(read));
        ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
        EXPECT_TRUE(testCase.check(*InstanceOf<Golden>(scene.behaviour), *InstanceOf<Golden>(read))) << testCase.what;
        Object::DestroyAndFree(read);
    }
}

// Five adds grow the backing array to 8, and two removals leave a count of 3. If the capacity were
// written, the copy would have 8 items instead of 3.
TEST(ScriptSerializationArrays, AListWritesItsCountNotItsCapacityAndNullsWriteEmpty)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("Golden");
    Golden& golden = *InstanceOf<Golden>(behaviour);
    golden.path = Vaxo::NewList<QuorlEngine::Vector3>();
    for (int i = 0; i < 5; ++i)
        golden.path->Add({ float(i), 0, 0 });
    golden.path->RemoveAt(4);
    golden.path->RemoveAt(3);
    // Confirms that capacity and count really differ before the write; otherwise the test would
    // prove nothing.
    ASSERT_EQ(Vaxo::ArrayLength(golden.path->_items), 8);
    const std::vector<uint8_t> bytes = WrittenBytes(*behaviour);
    ::MonoBehaviour* read = NewScriptBehaviour("Golden");
    ASSERT_TRUE(ReadObjectFromBytes(*read, ToDynamicArray(bytes), 0));
    const Golden& copy = *InstanceOf<Golden>(read);
    EXPECT_EQ(copy.path->get_Count(), 3);
    // The new list's backing array is made to the stored count of 3, with no spare room.
    EXPECT_EQ(Vaxo::ArrayLength(copy.path->_items), 3);
    // The null arrays were written as empty ones, and the write made the null nested class.
    EXPECT_EQ(Vaxo::ArrayLength(copy.numbers), 0);
    EXPECT_NE(copy.numbers, nullptr);
    EXPECT_NE(golden.item, nullptr);
    // Writing leaves a null array null in the source; the nested class is what it fills in.
    EXPECT_EQ(golden.numbers, nullptr);
    Object::DestroyAndFree(read);
    Object::DestroyAndFree(behaviour);
}

// The fields of the declared class alone decide what is stored, whatever the object's real class
// is. The second half shows that building a type tree also changes the instance, by creating
// objects for null nested fields.
TEST(ScriptSerializationNested, ASubclassInstanceStoresItsDeclaredClassAndTheTypeTreeFillsNullFields)
{
    GoldenScene scene;
    Golden& golden = *InstanceOf<Golden>(scene.behaviour);
    auto* special = static_cast<SpecialItem*>(Vaxo::NewObject(VClassOf<SpecialItem>::Get()));
    // Count and name repeat the values FillGolden gives its item, so the unchanged golden bytes
    // are still the expected result. The extra 99 belongs to the subclass and must add nothing.
    special->count = 7;
    special->name = Vaxo::NewStringUtf8("seven");
    special->extra = 99;
    golden.item = special;
    std::vector<uint8_t> expected = NativePart();
    const std::vector<uint8_t> script = GoldenScriptBytes(scene.target->GetInstanceID());
    expected.insert(expected.end(), script.begin(), script.end());
    EXPECT_EQ(WrittenBytes(*scene.behaviour), expected);

    golden.item = nullptr;
    TypeTree tree;
    BuildTypeTree(*scene.behaviour, tree, 0);
    ASSERT_NE(golden.item, nullptr);
    // The created object is exactly an Item, the field's declared class.
    EXPECT_EQ(GetManagedObjectClass(reinterpret_cast<ManagedObjectPtr>(golden.item)), VClassOf<Item>::Get());
}

// The two directions mirror each other. On a write the script hears its callback first and the
// nested objects follow; on a read the nested objects come first and the script last, when the
// objects it holds are already restored. The values 1, 2 and 3 identify the objects in the
// journal.
TEST(ScriptSerializationCallbacks, NestedObjectsHearTheirCallbacksBeforeTheScriptAndPerElement)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("ListeningScript");
    ListeningScript& script = *InstanceOf<ListeningScript>(behaviour);
    script.nested = static_cast<Listener*>(Vaxo::NewObject(VClassOf<Listener>::Get()));
    script.nested->value = 1;
    script.listeners = Vaxo::NewArrayOf<Listener*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        VArrayElements<Listener*>(script.listeners)[i] = static_cast<Listener*>(Vaxo::NewObject(VClassOf<Listener>::Get()));
        VArrayElements<Listener*>(script.listeners)[i]->value = i + 2;
    }
    // Emptied right before the write, so the journal holds only entries made by that write.
    CallbackJournal().clear();
    const std::vector<uint8_t> bytes = WrittenBytes(*behaviour);
    EXPECT_EQ(CallbackJournal(), "script:before item1:before item2:before item3:before ");

    CallbackJournal().clear();
    ::MonoBehaviour* read = NewScriptBehaviour("ListeningScript");
    ASSERT_TRUE(ReadObjectFromBytes(*read, ToDynamicArray(bytes), 0));
    EXPECT_EQ(CallbackJournal(), "item1:after item2:after item3:after script:after ");

    CallbackJournal().clear();
    TypeTree tree;
    BuildTypeTree(*read, tree, 0);
    // Building a type tree visits the same fields but must call no callbacks.
    EXPECT_EQ(CallbackJournal(), "");
    Object::DestroyAndFree(read);
    Object::DestroyAndFree(behaviour);
}

// A struct's callback has to act on the stored field or element itself, or its changes must be
// copied back. The restored values show this: a mark of 1 ends with 10, and the array's second
// mark of 3 ends with 30.
TEST(ScriptSerializationCallbacks, StructsHearTheirCallbacksAndKeepWhatTheyChange)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("StructListeningScript");
    StructListeningScript& script = *InstanceOf<StructListeningScript>(behaviour);
    script.mark.value = 1;
    script.marks = Vaxo::NewArrayOf<ListenerMark>(2);
    for (int32_t i = 0; i < 2; ++i)
        VArrayElements<ListenerMark>(script.marks)[i].value = i + 2;
    // Clears the journal so that the exact comparison below sees just this write.
    CallbackJournal().clear();
    const std::vector<uint8_t> bytes = WrittenBytes(*behaviour);
    EXPECT_EQ(CallbackJournal(), "mark1:before mark2:before mark3:before ");

    CallbackJournal().clear();
    ::MonoBehaviour* read = NewScriptBehaviour("StructListeningScript");
    ASSERT_TRUE(ReadObjectFromBytes(*read, ToDynamicArray(bytes), 0));
    EXPECT_EQ(CallbackJournal(), "mark1:after mark2:after mark3:after ");
    const StructListeningScript& restored = *InstanceOf<StructListeningScript>(read);
    EXPECT_EQ(restored.mark.restored, 10);
    ASSERT_NE(restored.marks, nullptr);
    // Asserted before indexing, since the next check reads element 1.
    ASSERT_EQ(restored.marks->length, 2);
    EXPECT_EQ(VArrayElements<ListenerMark>(restored.marks)[1].restored, 30);
    Object::DestroyAndFree(read);
    Object::DestroyAndFree(behaviour);
}

// CycleScript leads to CycleA, which leads to CycleB and back again, so the field walk would never
// end without a limit. The fields alternate: CycleA.b at odd depths and CycleB.a at even ones from
// 2 on. Depth 8 is the first beyond the limit of 7, so the message names CycleB.a.
TEST(ScriptSerializationDepthLimit, ACycleIsCutAtDepthEightWithOneWarningPerTable)
{
    // The capture must exist before the first request for a list, because that request builds the
    // table and logs the warning.
    LogCapture log;
    MonoScriptCache* cache = BuildMonoScriptCache(GameClass("Golden", "CycleScript"), nullptr);
    bool reported = false;
    ASSERT_NE(GetScriptCommandList(cache, kScriptBackendWrite, reported), nullptr);
    EXPECT_TRUE(reported);
    EXPECT_EQ(log.Count(kLogTypeWarning), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& message = log.Lines()[0].second;
    EXPECT_NE(message.find("Serialization depth limit 7 exceeded at 'Golden::CycleB.a'"), std::string::npos) << message;
    EXPECT_NE(message.find("hierarchy:\n8: Golden::CycleB.a\n7: Golden::CycleA.b\n"), std::string::npos) << message;
    EXPECT_NE(message.find("2: Golden::CycleB.a\n1: Golden::CycleA.b\n0: Golden::CycleScript.a\n"), std::string::npos) << message;
    // The table is published: the other lists come from it without a second warning.
    EXPECT_NE(GetScriptCommandList(cache, kScriptBackendTypeTree, reported), nullptr);
    // The swapped reader has no list in the table, so null is the expected answer here and not a
    // failed build.
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendSwappedRead, reported), nullptr);
    EXPECT_EQ(log.Count(kLogTypeWarning), 1);
    cache->Release();
}

// Counts read from data pass the reader's check before any managed array is made.
TEST(ScriptSerializationBadInput, CorruptCountsAndTruncationGiveEmptyFieldsWithoutCrashing)
{
    // Damages good data in two ways, by a wrong element count and by cutting it short. The return
    // values of the reads are not checked; what matters is the state the instance is left in.
    GoldenScene scene;
    const std::vector<uint8_t> good = WrittenBytes(*scene.behaviour);
    size_t countAt = 0;
    // Called just for the offset; the bytes it returns are dropped.
    GoldenScriptBytes(scene.target->GetInstanceID(), &countAt);
    // The offset counts from the start of the script's bytes, so the length of the behaviour's own
    // fields is added to get the place in the whole object.
    countAt += NativePart().size();
    // One negative count, and the largest one an int32_t can hold, which is far more than the data
    // could contain.
    for (int32_t count : { -1, 0x7fffffff })
    {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[countAt], &count, sizeof(count));
        ::MonoBehaviour* read = NewScriptBehaviour("Golden");
        ReadObjectFromBytes(*read, ToDynamicArray(bad), 0);
        EXPECT_EQ(Vaxo::ArrayLength(InstanceOf<Golden>(read)->numbers), 0) << count;
        Object::DestroyAndFree(read);
    }
    // The cuts fall in the middle of the numbers count, halfway through the data, and inside the
    // last field, where three of the four bytes of kept are missing. The instance itself must
    // survive each of them.
    for (size_t length : { countAt + 2, good.size() / 2, good.size() - 3 })
    {
        ::MonoBehaviour* read = NewScriptBehaviour("Golden");
        ReadObjectFromBytes(*read, ToDynamicArray(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length))), 0);
        EXPECT_NE(read->GetInstance(), nullptr);
        Object::DestroyAndFree(read);
    }
}

TEST(ScriptSerializationReferences, AReferenceOfAnotherClassReadsAsNullWithAWarning)
{
    GoldenScene scene;
    // buddy is typed Golden; the stored reference names the PrivateFields behaviour.
    InstanceOf<Golden>(scene.behaviour)->buddy = reinterpret_cast<Golden*>(scene.target->GetInstance());
    const dynamic_array<uint8_t> bytes = ToDynamicArray(WrittenBytes(*scene.behaviour));
    // Started after the write, so only messages logged from the read onwards are captured.
    LogCapture log;
    ::MonoBehaviour* read = NewScriptBehaviour("Golden");
    ASSERT_TRUE(ReadObjectFromBytes(*read, bytes, 0));
    EXPECT_EQ(InstanceOf<Golden>(read)->buddy, nullptr);
    // Both fields refer to the same object, but target is declared as the base MonoBehaviour, so
    // there the reference is accepted.
    EXPECT_EQ(InstanceOf<Golden>(read)->target, InstanceOf<Golden>(scene.behaviour)->target);
    EXPECT_TRUE(log.Contains("The object referenced by field 'buddy' is a PrivateFields, not a Golden; the field is left null."));
    Object::DestroyAndFree(read);
}
}
