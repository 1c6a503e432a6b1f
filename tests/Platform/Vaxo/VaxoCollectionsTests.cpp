/*
 * Exercises the managed collections and DateTime of the Vaxo runtime: the untyped Hashtable and
 * ArrayList, the typed list, dictionary, stack and queue, and the delegates that lists take as
 * comparisons and predicates. String lookups mostly use freshly made strings, so they succeed by
 * value equality and not by address. Some tests force a garbage collection between filling a
 * container and reading it back. The struct, enum and delegate types declared here are registered
 * by DeclareCollectionTestTypes, which a test calls before it uses them.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoStackQueue.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "VaxoTestRuntime.h"

TEST_F(VaxoTest, HashtableFindsKeysByValueEquality)
{
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(Vaxo::FindClassInCoreLibrary("System.Collections", "Hashtable")));
    for (int32_t i = 0; i < 100; ++i)
        table->Add(Vaxo::NewStringUtf8(("key" + std::to_string(i)).c_str()), Vaxo::Box(VClassOf<int32_t>::Get(), &i));
    // The test keeps no pointers to the keys and boxed values made above, so the table must keep
    // them alive through the collection.
    Vaxo::CollectGarbage();
    EXPECT_EQ(table->get_Count(), 100);
    VObject* value = table->get_Item(Vaxo::NewStringUtf8("key42"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(value)), 42);
    EXPECT_EQ(table->get_Item(Vaxo::NewStringUtf8("absent")), nullptr);
    EXPECT_THROW(table->Add(Vaxo::NewStringUtf8("key1"), nullptr), VaxoExceptionWrapper);
    EXPECT_THROW(table->get_Item(nullptr), VaxoExceptionWrapper);
    table->Remove(Vaxo::NewStringUtf8("key42"));
    EXPECT_FALSE(table->ContainsKey(Vaxo::NewStringUtf8("key42")));
    EXPECT_TRUE(table->ContainsKey(Vaxo::NewStringUtf8("key43")));
    // Puts key42 back with a null value: 99 entries become 100, so a stored null still counts as
    // an entry.
    table->set_Item(Vaxo::NewStringUtf8("key42"), nullptr);
    EXPECT_EQ(table->get_Count(), 100);
}

TEST_F(VaxoTest, ListsGrowKeepOrderAndCheckIndexes)
{
    auto* list = static_cast<VSystemArrayList*>(Vaxo::NewObject(Vaxo::FindClassInCoreLibrary("System.Collections", "ArrayList")));
    VString* a = Vaxo::NewStringUtf8("a");
    list->Add(a);
    list->Add(Vaxo::NewStringUtf8("b"));
    list->Add(Vaxo::NewStringUtf8("c"));
    list->RemoveAt(0);
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_EQ(list->IndexOf(Vaxo::NewStringUtf8("c")), 1);
    EXPECT_FALSE(list->Contains(a));
    EXPECT_THROW(list->get_Item(2), VaxoExceptionWrapper);

    VList<int32_t>* numbers = Vaxo::NewList<int32_t>();
    for (int32_t i = 0; i < 10; ++i)
        numbers->Add(i * i);
    // On a list of integers RemoveAt takes a position, not a value: the leading 0 goes, 1 moves to
    // index 0, and index 9 is no longer valid.
    numbers->RemoveAt(0);
    EXPECT_EQ(numbers->get_Item(0), 1);
    EXPECT_EQ(numbers->get_Count(), 9);
    EXPECT_THROW(numbers->set_Item(9, 0), VaxoExceptionWrapper);
    VClass* listClass = numbers->klass;
    EXPECT_EQ(listClass->genericDefinition, Vaxo::GetGenericListDefinition());
    EXPECT_EQ(listClass, VClassOf<VList<int32_t>>::Get());
    EXPECT_STREQ(listClass->genericDefinition->fields[1]->name, "_items");
}

TEST_F(VaxoTest, DateTimeCountsTicksFromYearOne)
{
    VDateTime now = VSystemDateTime::get_UtcNow();
    int64_t ticks = static_cast<int64_t>(now.dateData & VSystemDateTime::kTicksMask);
    // Going 50 years of 365 days past the Unix epoch gives 20 December 2019, a lower bound that
    // the current time passes unless the unit or the starting year is wrong.
    EXPECT_GT(ticks, VSystemDateTime::kUnixEpochTicks + 50ll * 365 * 24 * 3600 * 10000000);
    EXPECT_EQ(now.dateData & ~VSystemDateTime::kTicksMask, VSystemDateTime::kKindUtc);
}

// The zone is set for the test's span: 2001-01-01 is winter in New York (UTC-5).
TEST_F(VaxoTest, DateTimeToUniversalTimeShiftsLocalAndUnspecifiedValuesOnly)
{
    const char* savedZone = std::getenv("TZ");
    // Copied into a string because setenv below may invalidate the pointer getenv returned.
    const std::string restoreZone = savedZone != nullptr ? savedZone : "";
    setenv("TZ", "America/New_York", 1);
    // The C library rereads TZ here; the same call is needed again after the old value is
    // restored.
    tzset();
    // From year 1 to the end of 2000 there are 730485 days; times 86400 seconds and 10000000
    // ticks, this gives the number.
    constexpr int64_t kNewYear2001 = 631139040000000000ll;
    constexpr int64_t kFiveHours = 5ll * 3600 * 10000000;
    const VDateTime utc = DateTimeToUniversalTime(VDateTime { static_cast<uint64_t>(kNewYear2001) | VSystemDateTime::kKindUtc });
    const VDateTime local = DateTimeToUniversalTime(VDateTime { static_cast<uint64_t>(kNewYear2001) | VSystemDateTime::kKindLocal });
    const VDateTime unspecified = DateTimeToUniversalTime(VDateTime { static_cast<uint64_t>(kNewYear2001) });
    if (savedZone != nullptr)
        setenv("TZ", restoreZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(utc.dateData, static_cast<uint64_t>(kNewYear2001) | VSystemDateTime::kKindUtc);
    // Midnight at UTC-5 is 05:00 UTC, so five hours are added and the kind becomes UTC. A value of
    // unspecified kind is taken as local.
    EXPECT_EQ(local.dateData, static_cast<uint64_t>(kNewYear2001 + kFiveHours) | VSystemDateTime::kKindUtc);
    EXPECT_EQ(unspecified.dateData, local.dateData);
}

TEST_F(VaxoTest, GenericListEditsSearchesAndSorts)
{
    VList<int32_t>* numbers = Vaxo::NewList<int32_t>();
    for (int32_t value : { 5, 3, 9, 3 })
        numbers->Add(value);
    // The list becomes 7, 5, 3, 9, 3; inserting at 5, equal to the count, appends the 1. With six
    // items, position 7 is beyond that limit and raises.
    numbers->Insert(0, 7);
    numbers->Insert(5, 1);
    EXPECT_THROW(numbers->Insert(7, 0), VaxoExceptionWrapper);
    EXPECT_EQ(numbers->IndexOf(3), 2);
    // Removes the first 3 only, which is why Contains still finds one and five items remain.
    EXPECT_TRUE(numbers->Remove(3));
    EXPECT_FALSE(numbers->Remove(42));
    EXPECT_TRUE(numbers->Contains(3));
    // Appending the list to itself must add just the five items present at the call, though the
    // same list grows meanwhile: 5 + 5 = 10.
    numbers->AddRange(numbers);
    EXPECT_EQ(numbers->get_Count(), 10);
    numbers->Sort();
    VArrayOf<int32_t>* sorted = numbers->ToArray();
    std::vector<int32_t> items(VArrayElements<int32_t>(sorted), VArrayElements<int32_t>(sorted) + sorted->length);
    EXPECT_EQ(items, (std::vector<int32_t> { 1, 1, 3, 3, 5, 5, 7, 7, 9, 9 }));
    numbers->Reverse();
    EXPECT_EQ(numbers->get_Item(0), 9);
    // Capacity may not fall below the count of 10; raising it to 40 leaves the items alone.
    EXPECT_THROW(numbers->set_Capacity(3), VaxoExceptionWrapper);
    numbers->set_Capacity(40);
    EXPECT_EQ(numbers->get_Capacity(), 40);
    EXPECT_EQ(numbers->get_Count(), 10);

    VList<VString*>* words = Vaxo::NewList<VString*>();
    for (const char* word : { "pear", "fig", "apple" })
        words->Add(Vaxo::NewStringUtf8(word));
    EXPECT_EQ(words->IndexOf(Vaxo::NewStringUtf8("fig")), 1);
    words->Sort();
    EXPECT_EQ(Vaxo::StringToUtf8(words->get_Item(0)), "apple");
}

namespace
{
struct GridCell
{
    int32_t x;
    int32_t y;
};
enum class Facing : int32_t { North, East };

// Signature gives the parameter and return types for closures of this delegate. A result above 0
// places the first argument after the second: sorting by last digit, 14 against 7 gives 7 - 4 = 3,
// so 14 goes after 7.
struct NumberComparison : VDelegate
{
    using Signature = int32_t(int32_t, int32_t);
};

struct NumberPredicate : VDelegate
{
    using Signature = bool(int32_t);
};

void DeclareCollectionTestTypes()
{
    // More than one test calls this, in whichever order they run; the static makes the
    // registration happen once and keeps its outcome.
    static const bool declared = [] {
        Vaxo::Delegate<NumberComparison>("CollectionTests.dll", "Lists", "NumberComparison");
        Vaxo::Delegate<NumberPredicate>("CollectionTests.dll", "Lists", "NumberPredicate");
        Vaxo::ValueType<GridCell>("CollectionTests.dll", "Lists", "GridCell")
            .Field<&GridCell::x>("x")
            .Field<&GridCell::y>("y")
            .HoldsNoReferences();
        Vaxo::Enum<Facing>("CollectionTests.dll", "Lists", "Facing").Value("North", Facing::North).Value("East", Facing::East);
        return Vaxo::FinishImage("CollectionTests.dll");
    }();
    ASSERT_TRUE(declared);
}
}

TEST_F(VaxoTest, GenericListTakesPredicatesAndComparisons)
{
    DeclareCollectionTestTypes();
    VList<int32_t>* numbers = Vaxo::NewList<int32_t>();
    for (int32_t value : { 14, 3, 22, 7, 30, 41 })
        numbers->Add(value);
    // By last digit, descending; equal last digits keep their order.
    numbers->Sort(Vaxo::Closure<NumberComparison>([](int32_t a, int32_t b) { return b % 10 - a % 10; }));
    std::vector<int32_t> items;
    for (int32_t value : *numbers)
        items.push_back(value);
    EXPECT_EQ(items, (std::vector<int32_t> { 7, 14, 3, 22, 41, 30 }));
    EXPECT_EQ(numbers->Find(Vaxo::Closure<NumberPredicate>([](int32_t value) { return value > 20; })), 22);
    // With no match Find returns the type's default, so this 0 cannot be told from a stored 0.
    EXPECT_EQ(numbers->Find(Vaxo::Closure<NumberPredicate>([](int32_t value) { return value > 99; })), 0);
    // Drops 14, 22 and 30 and closes the gaps in order, leaving 7, 3, 41.
    EXPECT_EQ(numbers->RemoveAll(Vaxo::Closure<NumberPredicate>([](int32_t value) { return value % 2 == 0; })), 3);
    EXPECT_EQ(numbers->get_Count(), 3);
    EXPECT_EQ(numbers->get_Item(2), 41);
    // A comparison that raises leaves the list as it was.
    auto raising = Vaxo::Closure<NumberComparison>([](int32_t, int32_t) -> int32_t { throw std::runtime_error("no order"); });
    // The std::runtime_error thrown by the closure comes out of Sort as a managed exception; 7 and
    // 41 must still be first and last.
    EXPECT_THROW(numbers->Sort(raising), VaxoExceptionWrapper);
    EXPECT_EQ(numbers->get_Item(0), 7);
    EXPECT_EQ(numbers->get_Item(2), 41);
}

TEST_F(VaxoTest, GenericListEnumerationRaisesWhenModified)
{
    VList<int32_t>* numbers = Vaxo::NewList<int32_t>();
    for (int32_t i = 0; i < 3; ++i)
        numbers->Add(i);
    int32_t sum = 0;
    for (int32_t value : *numbers)
        sum += value;
    EXPECT_EQ(sum, 3);
    auto addWhileEnumerating = [numbers] {
        // Each pass adds one more item, so without a check the loop would never end; the
        // enumerator raises on its next step after the change instead.
        for (int32_t value : *numbers)
            numbers->Add(value);
    };
    EXPECT_THROW(addWhileEnumerating(), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, DictionaryKeepsInsertionOrderAndRaisesOnMisuse)
{
    auto* table = Vaxo::NewDictionary<VString*, int32_t>();
    using Table = VDictionary<VString*, int32_t>;
    EXPECT_EQ(VClassOf<Table>::Get()->genericDefinition, Vaxo::GetGenericDictionaryDefinition());
    const char* names[] = { "idle", "walk", "run", "jump", "fall", "land", "crouch", "slide", "climb", "swim", "dive", "hurt", "die" };
    for (int32_t i = 0; i < 13; ++i)
        table->Add(Vaxo::NewStringUtf8(names[i]), i * 10);
    Vaxo::CollectGarbage();
    int32_t index = 0;
    for (const VKeyValuePair<VString*, int32_t>& pair : *table)
    {
        EXPECT_EQ(Vaxo::StringToUtf8(pair.key), names[index]);
        EXPECT_EQ(pair.value, index++ * 10);
    }
    EXPECT_EQ(index, 13);
    EXPECT_EQ(table->get_Item(Vaxo::NewStringUtf8("swim")), 90);
    int32_t value = -1;
    EXPECT_FALSE(table->TryGetValue(Vaxo::NewStringUtf8("fly"), value));
    // A failed lookup overwrites the out argument with the default rather than leaving the -1.
    EXPECT_EQ(value, 0);
    EXPECT_THROW(table->Add(Vaxo::NewStringUtf8("run"), 1), VaxoExceptionWrapper);
    EXPECT_EQ(Raised([&] { table->get_Item(Vaxo::NewStringUtf8("fly")); }),
              "System.Collections.Generic.KeyNotFoundException: The given key was not present in the dictionary.");
    EXPECT_THROW(table->get_Item(nullptr), VaxoExceptionWrapper);
    // The first removal, of idle, goes through; the step to the next pair raises. That leaves 12
    // of the 13 entries.
    auto removeWhileEnumerating = [table] {
        for (const VKeyValuePair<VString*, int32_t>& pair : *table)
            table->Remove(pair.key);
    };
    EXPECT_THROW(removeWhileEnumerating(), VaxoExceptionWrapper);
    EXPECT_EQ(table->get_Count(), 12);
    EXPECT_FALSE(table->ContainsKey(Vaxo::NewStringUtf8("idle")));
    table->set_Item(Vaxo::NewStringUtf8("fly"), 130);   // takes the freed entry
    EXPECT_TRUE(table->ContainsValue(130));
    // The new key comes first because it reuses the entry idle left: insertion order holds only
    // until a removal is followed by an add.
    EXPECT_EQ(table->get_Keys()->get_Count(), 13);
    EXPECT_EQ(Vaxo::StringToUtf8(table->get_Keys()->get_Item(0)), "fly");
    table->Clear();
    EXPECT_EQ(table->get_Count(), 0);
}

TEST_F(VaxoTest, DictionaryComparesStructAndEnumKeysByValue)
{
    DeclareCollectionTestTypes();
    auto* cells = Vaxo::NewDictionary<GridCell, float>();
    // Both x and y take part in equality: (42, -42) is stored, (42, 42) is not.
    for (int32_t i = 0; i < 100; ++i)
        cells->Add(GridCell { i, -i }, static_cast<float>(i));
    EXPECT_EQ(cells->get_Item(GridCell { 42, -42 }), 42.0f);
    EXPECT_FALSE(cells->ContainsKey(GridCell { 42, 42 }));
    for (int32_t i = 0; i < 100; i += 2)
        EXPECT_TRUE(cells->Remove(GridCell { i, -i }));
    EXPECT_EQ(cells->get_Count(), 50);
    EXPECT_TRUE(cells->ContainsKey(GridCell { 99, -99 }));

    auto* facings = Vaxo::NewDictionary<Facing, VString*>();
    facings->Add(Facing::East, Vaxo::NewStringUtf8("east"));
    EXPECT_EQ(Vaxo::StringToUtf8(facings->get_Item(Facing::East)), "east");
    EXPECT_FALSE(facings->ContainsKey(Facing::North));
}

TEST_F(VaxoTest, StackAndQueueKeepTheirOrderAcrossGrowth)
{
    VStack<VString*>* stack = Vaxo::NewStack<VString*>();
    VQueue<int32_t>* queue = Vaxo::NewQueue<int32_t>();
    EXPECT_THROW(stack->Pop(), VaxoExceptionWrapper);
    EXPECT_THROW(queue->Peek(), VaxoExceptionWrapper);
    // Values 0 to 2 go in and 0 comes out, so once 3 to 9 are added the queue holds 1 to 9.
    for (int32_t i = 0; i < 3; ++i)
        queue->Enqueue(i);
    EXPECT_EQ(queue->Dequeue(), 0);   // the ring's head moves, then the ring grows while wrapped
    for (int32_t i = 3; i < 10; ++i)
        queue->Enqueue(i);
    for (int32_t i = 0; i < 10; ++i)
        stack->Push(Vaxo::NewStringUtf8(std::to_string(i).c_str()));
    Vaxo::CollectGarbage();
    EXPECT_TRUE(stack->Contains(Vaxo::NewStringUtf8("4")));
    EXPECT_TRUE(queue->Contains(9));
    for (int32_t i = 9; i >= 0; --i)
        EXPECT_EQ(Vaxo::StringToUtf8(stack->Pop()), std::to_string(i));
    for (int32_t i = 1; i < 10; ++i)
        EXPECT_EQ(queue->Dequeue(), i);
    EXPECT_EQ(queue->get_Count(), 0);
}
