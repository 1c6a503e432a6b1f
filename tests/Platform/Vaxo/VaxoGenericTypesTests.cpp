/*
 * Checks the generic delegate, comparer, hashtable, hash set, array and enum support of the Vaxo
 * runtime by building objects in it and reading the results back. The fixture registers two small
 * script classes and an enum in one image, and the tests reach them through VClassOf. Small
 * helpers copy managed lists and arrays into std::vector, so an expectation can compare whole
 * contents and their order at once. Refused calls are checked through the thrown wrapper or
 * through Raised, whose text starts with the exception's type name, followed by its message.
 */
#include <functional>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArrayMembers.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoComparers.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnumMembers.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "Platform/Vaxo/VaxoHashSet.h"
#include "Platform/Vaxo/VaxoHashtableEnumerator.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "VaxoTestRuntime.h"

namespace
{
constexpr const char* kGenericImage = "GenericTests.dll";

// Ordered by rank alone. The tag plays no part in comparing, so it can show whether objects of
// equal rank kept their relative order in a sort.
struct Ranked : VObject
{
    int32_t rank;
    int32_t tag;
    // The sign of the difference is the answer, which holds while the difference fits in int32_t;
    // the ranks used here are 0 to 2. Other is read without a null check, so a sort has to place
    // null elements without calling this.
    int32_t CompareTo(Ranked* other) { return rank - other->rank; }
};

struct ByLegsDescending : VObject
{
    // Operands are swapped to put more legs first: for a with 2 legs and b with 8 the result is 6,
    // so a goes after b.
    int32_t Compare(TestAnimal* a, TestAnimal* b) { return b->legs - a->legs; }
};

// Swim, Fly and Dig are separate bits, so 3 and 6 are combinations that have no member of their
// own. Lost is negative to show how signed values are named, parsed and ordered.
enum class TestFlags : int32_t
{
    None = 0,
    Swim = 1,
    Fly = 2,
    Dig = 4,
    Lost = -1,
};

void EnsureGenericImage()
{
    // SetUp runs before each test, but a function's static is initialised once, so the types are
    // registered a single time per process.
    static bool registered = [] {
        // The Sort call that takes no comparer depends on this interface and on CompareTo being
        // registered under that name.
        Vaxo::Class<Ranked>(kGenericImage, "Tests", "Ranked")
            .Implements<VIComparable<Ranked*>>()
            .Field<&Ranked::rank>("rank")
            .Field<&Ranked::tag>("tag")
            .Virtual<&Ranked::CompareTo>("CompareTo");
        Vaxo::Class<ByLegsDescending>(kGenericImage, "Tests", "ByLegsDescending")
            .Implements<VIComparer<TestAnimal*>>()
            .Virtual<&ByLegsDescending::Compare>("Compare");
        // These strings, not the C++ enumerator names, are what parsing, IsDefined and conversion
        // to text work with, so the two must be kept in step by hand.
        Vaxo::Enum<TestFlags>(kGenericImage, "Tests", "TestFlags")
            .Value("None", TestFlags::None).Value("Swim", TestFlags::Swim).Value("Fly", TestFlags::Fly).Value("Dig", TestFlags::Dig).Value("Lost", TestFlags::Lost);
        Vaxo::FinishImage(kGenericImage);
        return true;
    }();
    (void)registered;
}

class VaxoGenericTypesTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        EnsureGenericImage();
    }
};

Ranked* NewRanked(int32_t rank, int32_t tag)
{
    auto* ranked = static_cast<Ranked*>(Vaxo::NewObject(VClassOf<Ranked>::Get()));
    ranked->rank = rank;
    ranked->tag = tag;
    return ranked;
}

TestAnimal* NewAnimal(int32_t legs)
{
    auto* animal = static_cast<TestAnimal*>(Vaxo::NewObject(VClassOf<TestAnimal>::Get()));
    animal->legs = legs;
    return animal;
}

// Turns each element into text through ObjectToString, so a boxed 100 reads "100". A null element
// becomes "null", which a string with that content would also give.
std::vector<std::string> Texts(VSystemArrayList* list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        texts.push_back(list->get_Item(i) == nullptr ? "null" : Vaxo::StringToUtf8(Vaxo::ObjectToString(list->get_Item(i))));
    return texts;
}

VObject* TypeOfClass(VClass* klass) { return Vaxo::GetSystemType(klass); }

// Reads the elements as T without checking the array's class, so T must have the element's size
// and layout. Reading a TestFlags array as int32_t works because that is the enum's underlying
// type.
template<class T>
std::vector<T> Items(VArray* array)
{
    return std::vector<T>(VArrayElements<T>(array), VArrayElements<T>(array) + array->length);
}
}

TEST_F(VaxoGenericTypesTest, GenericDelegatesCheckWhatIsBoundToThem)
{
    int32_t total = 0;
    // The closures copy this pointer, not the number, so total has to outlive every call made
    // through them.
    int32_t* sum = &total;
    VDelegate* add = Vaxo::Closure<VAction<int32_t, int32_t>>([sum](int32_t a, int32_t b) { *sum += a * b; });
    Vaxo::InvokeDelegate<void>(add, 3, 4);
    EXPECT_EQ(total, 12);
    VDelegate* none = Vaxo::Closure<VAction<>>([sum]() { *sum = -1; });
    Vaxo::InvokeDelegate<void>(none);
    EXPECT_EQ(total, -1);
    // VFunc names its result first and its parameters after it: this one takes a string and
    // returns an int32_t.
    VDelegate* length = Vaxo::Closure<VFunc<int32_t, VString*>>([](VString* text) { return Vaxo::StringLength(text); });
    EXPECT_EQ(Vaxo::InvokeDelegate<int32_t>(length, Utf8("four")), 4);
    VDelegate* four = Vaxo::Closure<VFunc<int32_t, int32_t, int32_t, int32_t, int32_t>>([](int32_t a, int32_t b, int32_t c, int32_t d) { return a + b + c + d; });
    EXPECT_EQ(Vaxo::InvokeDelegate<int32_t>(four, 1, 2, 3, 4), 10);

    struct Case
    {
        VClass* klass;
        const char* name;
        size_t arguments;
    };
    // Only type arguments are counted, not parameters. A Func counts its result, so one without
    // parameters is still "Func`1"; a Comparison takes two values of one type and has one
    // argument; the bool result of a Predicate is fixed and not counted.
    const Case cases[] = {
        { VClassOf<VAction<>>::Get(), "Action", 0 },
        { VClassOf<VAction<int32_t, int32_t>>::Get(), "Action`2", 2 },
        { VClassOf<VAction<int32_t, int32_t, int32_t, int32_t>>::Get(), "Action`4", 4 },
        { VClassOf<VFunc<bool>>::Get(), "Func`1", 1 },
        { VClassOf<VFunc<int32_t, VString*>>::Get(), "Func`2", 2 },
        { VClassOf<VPredicate<VString*>>::Get(), "Predicate`1", 1 },
        { VClassOf<VComparison<int32_t>>::Get(), "Comparison`1", 1 },
    };
    for (const Case& c : cases)
    {
        // An assertion rather than an expectation, because the lines below read through the
        // pointer.
        ASSERT_NE(c.klass, nullptr) << c.name;
        EXPECT_STREQ(c.klass->name, c.name);
        EXPECT_EQ(c.klass->genericArguments.size(), c.arguments) << c.name;
        EXPECT_TRUE(Vaxo::IsSubclassOf(c.klass, VClassOf<VDelegate>::Get(), false)) << c.name;
    }
    // The runtime's argument list has the result at the end, the reverse of the C++ template, so
    // index 1 is int32_t here and index 0 is the string.
    VClass* func = VClassOf<VFunc<int32_t, VString*>>::Get();
    EXPECT_EQ(func->genericArguments[1], VClassOf<int32_t>::Get()) << "the result type comes last";
    VClass* action = VClassOf<VAction<int32_t, int32_t>>::Get();
    // Asking for the same instantiation again must give the same VClass, since classes are
    // compared by pointer. The extra parentheses keep the template's comma from splitting the
    // macro's arguments.
    EXPECT_EQ(action, (VClassOf<VAction<int32_t, int32_t>>::Get()));

    // A method of another shape is refused by each delegate type.
    EXPECT_THROW(Vaxo::NewDelegate(VClassOf<VAction<int32_t, int32_t>>::Get(), length->target, length->method), VaxoExceptionWrapper);
    // Only the result differs here: the bound method returns int32_t where the delegate promises
    // bool. The next line binds the same target and method to the matching type, so the refusals
    // come from the shape alone.
    EXPECT_THROW(Vaxo::NewDelegate(VClassOf<VFunc<bool, VString*>>::Get(), length->target, length->method), VaxoExceptionWrapper);
    EXPECT_NO_THROW(Vaxo::NewDelegate(VClassOf<VFunc<int32_t, VString*>>::Get(), length->target, length->method));

    VList<int32_t>* numbers = Vaxo::NewList<int32_t>();
    for (int32_t value : { 15, 22, 7, 31 })
        numbers->Add(value);
    // Compares last digits: 15, 22, 7, 31 have 5, 2, 7, 1 and end up as 31, 22, 15, 7. Find then
    // returns 31, the first value above 20 in the new order; before the sort it would have been
    // 22.
    numbers->Sort(Vaxo::Closure<VComparison<int32_t>>([](int32_t a, int32_t b) { return a % 10 - b % 10; }));
    EXPECT_EQ(numbers->get_Item(0), 31);
    EXPECT_EQ(numbers->Find(Vaxo::Closure<VPredicate<int32_t>>([](int32_t value) { return value > 20; })), 31);
}

TEST_F(VaxoGenericTypesTest, ComparersAndComparablesOrderListsAndArrays)
{
    VList<TestAnimal*>* animals = Vaxo::NewList<TestAnimal*>();
    for (int32_t legs : { 2, 8, 4, 8, 0 })
        animals->Add(NewAnimal(legs));
    // The earlier of the two animals with 8 legs, remembered by address so the sort can be shown
    // to leave it ahead of its equal.
    TestAnimal* firstEight = animals->get_Item(1);
    auto* comparer = Vaxo::NewObject(VClassOf<ByLegsDescending>::Get());
    animals->SortWithComparer(comparer);
    std::vector<int32_t> legs;
    for (TestAnimal* animal : *animals)
        legs.push_back(animal->legs);
    EXPECT_EQ(legs, (std::vector<int32_t> { 8, 8, 4, 2, 0 }));
    EXPECT_EQ(animals->get_Item(0), firstEight) << "stable";
    EXPECT_EQ(Raised([&] { animals->SortWithComparer(nullptr); }), "System.InvalidOperationException: Failed to compare two elements in the array.");

    VList<Ranked*>* ranked = Vaxo::NewList<Ranked*>();
    // The ranks come out as 0, 2, 1, 0, 2, 1 for tags 0 to 5, so each rank occurs twice, with the
    // lower tag added first.
    for (int32_t i = 0; i < 6; ++i)
        ranked->Add(NewRanked((i * 5) % 3, i));
    ranked->Add(nullptr);
    ranked->Sort();
    std::vector<std::pair<int32_t, int32_t>> order;
    // Starts at 1 because the null element has been sorted into slot 0 and must not be read
    // through.
    for (int32_t i = 1; i < ranked->get_Count(); ++i)
        order.emplace_back(ranked->get_Item(i)->rank, ranked->get_Item(i)->tag);
    EXPECT_EQ(ranked->get_Item(0), nullptr) << "null sorts first";
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>> { { 0, 0 }, { 0, 3 }, { 1, 2 }, { 1, 5 }, { 2, 1 }, { 2, 4 } }));

    auto* array = Vaxo::NewArrayOf<TestAnimal*>(3);
    for (int32_t i = 0; i < 3; ++i)
        VArrayElements<TestAnimal*>(array)[i] = NewAnimal(i);
    VSystemArray::SortWithComparer(array, comparer);
    EXPECT_EQ(VArrayElements<TestAnimal*>(array)[0]->legs, 2);
    EXPECT_TRUE(Vaxo::IsAssignableFrom(VClassOf<VIComparer<TestAnimal*>>::Get(), VClassOf<ByLegsDescending>::Get()));
    EXPECT_TRUE(VClassOf<VIComparable<Ranked*>>::Get()->isInterface);
}

TEST_F(VaxoGenericTypesTest, HashtablesEnumerateInInsertionOrder)
{
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    // Key numbers run down from k19 to k0 while values run up from 0, so insertion order cannot be
    // mistaken for ascending key order.
    for (int32_t i = 0; i < 20; ++i)   // grows twice
        table->Add(Utf8(("k" + std::to_string(19 - i)).c_str()), BoxedInt(i));
    table->Remove(Utf8("k10"));
    table->Remove(Utf8("k0"));
    table->set_Item(Utf8("k19"), BoxedInt(100));   // keeps its place
    table->Add(Utf8("new"), nullptr);
    table->Add(Utf8("k10"), BoxedInt(-10));        // a removed key comes back last
    // Eighteen keys remain of the first twenty: k0 is left out by the loop's bound and k10 by the
    // test, since its return puts it after "new".
    std::vector<std::string> expected;
    for (int32_t i = 19; i >= 1; --i)
        if (i != 10)
            expected.push_back("k" + std::to_string(i));
    expected.push_back("new");
    expected.push_back("k10");
    EXPECT_EQ(Texts(table->get_Keys()), expected);
    std::vector<std::string> values = Texts(table->get_Values());
    EXPECT_EQ(values.front(), "100");
    EXPECT_EQ(values[values.size() - 2], "null");
    EXPECT_EQ(values.back(), "-10");
    EXPECT_EQ(Texts(table->Clone()->get_Keys()), expected);

    VHashtableEnumerator* entries = table->GetEnumerator();
    EXPECT_EQ(Raised([&] { entries->get_Key(); }), "System.InvalidOperationException: Enumeration has either not started or has already finished.");
    std::vector<std::string> keys;
    // The loop steps through the methods of the interface, so the calls have to be dispatched to
    // the hashtable's own enumerator, as they would be for a caller that knows only VIEnumerator.
    const VMethod* moveNext = Vaxo::FindMethod(VClassOf<VIEnumerator>::Get(), "MoveNext", 0);
    const VMethod* getCurrent = Vaxo::FindMethod(VClassOf<VIEnumerator>::Get(), "get_Current", 0);
    while (Vaxo::CallVirtual<bool>(entries, moveNext))
    {
        VObject* current = Vaxo::CallVirtual<VObject*>(entries, getCurrent);
        // The class is asserted before the unboxed bytes are read as a VDictionaryEntry. The key
        // is then compared by pointer: both routes must give the same object.
        ASSERT_STREQ(current->klass->name, "DictionaryEntry");
        EXPECT_EQ(static_cast<VDictionaryEntry*>(Vaxo::Unbox(current))->_key, entries->get_Key());
        keys.push_back(Vaxo::StringToUtf8(static_cast<VString*>(entries->get_Key())));
    }
    EXPECT_EQ(keys, expected);
    // Past the end MoveNext stays false and reading an entry throws, as it does before the first
    // step. Reset returns to that earlier state, so one MoveNext is needed before k19 can be read.
    EXPECT_FALSE(entries->MoveNext());
    EXPECT_THROW(entries->get_Value(), VaxoExceptionWrapper);
    entries->Reset();
    EXPECT_TRUE(entries->MoveNext());
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(entries->get_Key())), "k19");

    table->Clear();
    EXPECT_EQ(table->get_Keys()->get_Count(), 0);
    // A cleared table must still accept keys, with nothing of the old order showing.
    table->Add(Utf8("again"), nullptr);
    EXPECT_EQ(Texts(table->get_Keys()), std::vector<std::string> { "again" });
}

TEST_F(VaxoGenericTypesTest, HashSetsKeepOneOfEachItem)
{
    VHashSet<VString*>* words = Vaxo::NewHashSet<VString*>();
    struct Step
    {
        const char* word;
        bool added;
    };
    // Each word is a newly made string, so the repeats are recognised by content and not by
    // address.
    const Step steps[] = { { "b", true }, { "a", true }, { "b", false }, { "c", true }, { "a", false } };
    for (const Step& step : steps)
        EXPECT_EQ(words->Add(Utf8(step.word)), step.added) << step.word;
    EXPECT_EQ(words->get_Count(), 3);
    EXPECT_TRUE(words->Contains(Utf8("c")));
    EXPECT_TRUE(words->Remove(Utf8("a")));
    EXPECT_FALSE(words->Remove(Utf8("a")));
    EXPECT_FALSE(words->Contains(Utf8("a")));
    std::vector<std::string> items;
    for (VString* word : *words)
        items.push_back(Vaxo::StringToUtf8(word));
    EXPECT_EQ(items, (std::vector<std::string> { "b", "c" }));
    EXPECT_THROW(words->Add(nullptr), VaxoExceptionWrapper);

    VHashSet<int32_t>* numbers = Vaxo::NewHashSet<int32_t>();
    // Leaves the 37 values 0 to 36. The union brings 36, already there, and 40, which is new,
    // giving 38 with 40 at the end.
    for (int32_t i = 0; i < 1000; ++i)
        numbers->Add(i % 37);
    VHashSet<int32_t>* more = Vaxo::NewHashSet<int32_t>();
    more->Add(36);
    more->Add(40);
    numbers->UnionWith(more);
    EXPECT_EQ(numbers->get_Count(), 38);
    EXPECT_EQ(Items<int32_t>(numbers->ToArray()).back(), 40);
    VClass* setClass = numbers->klass;
    EXPECT_STREQ(setClass->name, "HashSet`1");
    EXPECT_EQ(setClass->genericArguments[0], VClassOf<int32_t>::Get());
    // The first item is 0, so 100 is added, which really changes the set; the error follows when
    // the loop goes on. Adding a value already present would not show this.
    EXPECT_EQ(Raised([&] {
        for (int32_t n : *numbers)
            numbers->Add(n + 100);
    }), "System.InvalidOperationException: Collection was modified; enumeration operation may not execute.");
}

TEST_F(VaxoGenericTypesTest, ArrayMembersCopySearchSortAndResize)
{
    auto* numbers = Vaxo::NewArrayOf<int32_t>(6);
    for (int32_t i = 0; i < 6; ++i)
        VArrayElements<int32_t>(numbers)[i] = i + 1;
    // Moves 1, 2, 3, 4 two places up within one array. Copying element by element from the front
    // would read slots already overwritten and give 1, 2, 1, 2, 1, 2.
    VSystemArray::CopyRange(numbers, 0, numbers, 2, 4);   // overlapping
    EXPECT_EQ(Items<int32_t>(numbers), (std::vector<int32_t> { 1, 2, 1, 2, 3, 4 }));
    EXPECT_EQ(VSystemArray::IndexOf<int32_t>(numbers, 3), 4);
    EXPECT_EQ(VSystemArray::IndexOf<int32_t>(numbers, 9), -1);
    VSystemArray::Clear(numbers, 1, 2);
    EXPECT_EQ(Items<int32_t>(numbers), (std::vector<int32_t> { 1, 0, 0, 2, 3, 4 }));
    VSystemArray::SortWithComparison(numbers, Vaxo::Closure<VComparison<int32_t>>([](int32_t a, int32_t b) { return b - a; }));
    EXPECT_EQ(Items<int32_t>(numbers), (std::vector<int32_t> { 4, 3, 2, 1, 0, 0 }));
    VSystemArray::Sort(numbers);
    EXPECT_EQ(Items<int32_t>(numbers), (std::vector<int32_t> { 0, 0, 1, 2, 3, 4 }));

    VArrayOf<int32_t>* resized = numbers;
    // Resize replaces the pointer it is given, so resized moves to another array while numbers
    // still refers to the six elements used further down.
    VSystemArray::Resize(resized, 8);
    EXPECT_EQ(Items<int32_t>(resized), (std::vector<int32_t> { 0, 0, 1, 2, 3, 4, 0, 0 }));
    VSystemArray::Resize(resized, 2);
    EXPECT_EQ(Items<int32_t>(resized), (std::vector<int32_t> { 0, 0 }));
    // A null array counts as empty: Resize makes a new one and stores it in the variable.
    VArrayOf<int32_t>* none = nullptr;
    VSystemArray::Resize(none, 3);
    EXPECT_EQ(none->length, 3);
    EXPECT_THROW(VSystemArray::Resize(none, -1), VaxoExceptionWrapper);

    auto* words = Vaxo::NewArrayOf<VString*>(3);
    VArrayElements<VString*>(words)[1] = Utf8("two");
    EXPECT_EQ(VSystemArray::IndexOf<VString*>(words, Utf8("two")), 1);
    // The source holds plain objects and the target strings, so the copy is allowed only because
    // each element turns out to be a string.
    auto* objects = ObjectArray({ Utf8("x"), Utf8("y") });
    VSystemArray::Copy(objects, words, 2);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(words)[1]), "y");

    struct Refusal
    {
        const char* name;
        std::function<void()> call;
        const char* raised;
    };
    // Elements as wide as int32_t, so the mismatch case has to be refused by type and not by size.
    auto* floats = Vaxo::NewArrayOf<float>(6);
    // Numbers has six elements: 4 + 3 and 5 + 2 both reach 7, one past the end.
    const Refusal refusals[] = {
        { "null source", [&] { VSystemArray::Copy(nullptr, numbers, 0); }, "System.ArgumentNullException" },
        { "too long", [&] { VSystemArray::CopyRange(numbers, 4, numbers, 0, 3); }, "System.ArgumentException" },
        { "negative index", [&] { VSystemArray::CopyRange(numbers, -1, numbers, 0, 1); }, "System.ArgumentOutOfRangeException" },
        { "value mismatch", [&] { VSystemArray::Copy(numbers, floats, 1); }, "System.ArrayTypeMismatchException" },
        { "element cast", [&] { VSystemArray::Copy(ObjectArray({ BoxedInt(1) }), words, 1); }, "System.InvalidCastException" },
        { "clear range", [&] { VSystemArray::Clear(numbers, 5, 2); }, "System.IndexOutOfRangeException" },
        { "sort null", [&] { VSystemArray::Sort<int32_t>(nullptr); }, "System.ArgumentNullException" },
    };
    // Searching backwards from position 0 can match only at the start, so this compares the
    // exception type and leaves the message free. On a failure the call runs a second time for the
    // output.
    for (const Refusal& refusal : refusals)
        EXPECT_EQ(Raised(refusal.call).rfind(refusal.raised, 0), 0u) << refusal.name << ": " << Raised(refusal.call);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(words)[0]), "x") << "a refused copy writes nothing";
}

TEST_F(VaxoGenericTypesTest, AnEnumValueReadsAsItsMemberNameOrItsNumber)
{
    // A combination such as 3, Swim with Fly, has no member of its own and reads as its number,
    // not as a list of names.
    const struct
    {
        int32_t value;
        const char* text;
    } cases[] = { { 0, "None" }, { 2, "Fly" }, { -1, "Lost" }, { 3, "3" }, { -7, "-7" } };
    for (const auto& c : cases)
    {
        const auto value = static_cast<TestFlags>(c.value);
        EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(Vaxo::Box(VClassOf<TestFlags>::Get(), &value))), c.text) << c.value;
    }
}

TEST_F(VaxoGenericTypesTest, EnumsParseListAndCheckTheirMembers)
{
    VObject* flags = TypeOfClass(VClassOf<TestFlags>::Get());
    struct Case
    {
        const char* text;
        bool ignoreCase;
        int32_t value;
    };
    // Spaces around a name are dropped, parts split by commas are combined as bits, and numbers
    // may stand in for names: "Fly,4" is 2 | 4 = 6. A number needs no matching member, as 6 and -3
    // show.
    const Case cases[] = { { "Fly", false, 2 }, { " Dig ", false, 4 }, { "swim", true, 1 }, { "Swim, Fly", false, 3 }, { "Lost", false, -1 },
                           { "6", false, 6 }, { "-3", false, -3 }, { "Fly,4", false, 6 } };
    for (const Case& c : cases)
    {
        VObject* parsed = VSystemEnumMembers::ParseIgnoringCase(flags, Utf8(c.text), c.ignoreCase);
        EXPECT_EQ(parsed->klass, VClassOf<TestFlags>::Get());
        EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(parsed)), c.value) << c.text;
    }
    // Parse is case sensitive, so "swim" fails here though it passed above with case ignored. A
    // trailing comma leaves an empty part, which is refused like an empty text.
    for (const char* bad : { "swim", "Swim,", "Walk", "", "  " })
        EXPECT_EQ(Raised([&] { VSystemEnumMembers::Parse(flags, Utf8(bad)); }).rfind("System.ArgumentException", 0), 0u) << bad;
    EXPECT_EQ(Raised([&] { VSystemEnumMembers::Parse(flags, Utf8("Walk")); }), "System.ArgumentException: Requested value 'Walk' was not found.");
    EXPECT_EQ(Raised([&] { VSystemEnumMembers::Parse(TypeOfClass(VClassOf<int32_t>::Get()), Utf8("1")); }).rfind("System.ArgumentException: Type provided must be an Enum.", 0), 0u);

    VArray* values = VSystemEnumMembers::GetValues(flags);
    EXPECT_EQ(values->klass->elementClass, VClassOf<TestFlags>::Get());
    // Taken as unsigned, -1 is the largest 32-bit value, so Lost comes last instead of first.
    EXPECT_EQ(Items<int32_t>(values), (std::vector<int32_t> { 0, 1, 2, 4, -1 })) << "by unsigned magnitude";

    TestFlags fly = TestFlags::Fly;
    // Both bits of 3 belong to members, but IsDefined looks for one member with exactly that
    // value, so it answers false.
    TestFlags mixed = static_cast<TestFlags>(3);
    int32_t four = 4;
    int32_t five = 5;
    // Equal to Dig in value, yet refused: a boxed number must have the enum's underlying type,
    // int32_t. A wrong type throws instead of answering false, as do a box of another enum and a
    // null.
    int64_t wide = 4;
    EXPECT_TRUE(VSystemEnumMembers::IsDefined(flags, Utf8("Dig")));
    EXPECT_FALSE(VSystemEnumMembers::IsDefined(flags, Utf8("dig")));
    EXPECT_TRUE(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<TestFlags>::Get(), &fly)));
    EXPECT_FALSE(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<TestFlags>::Get(), &mixed)));
    EXPECT_TRUE(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<int32_t>::Get(), &four)));
    EXPECT_FALSE(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<int32_t>::Get(), &five)));
    EXPECT_THROW(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<int64_t>::Get(), &wide)), VaxoExceptionWrapper);
    VDateTimeKind otherEnum = VDateTimeKind::Local;
    EXPECT_THROW(VSystemEnumMembers::IsDefined(flags, Vaxo::Box(VClassOf<VDateTimeKind>::Get(), &otherEnum)), VaxoExceptionWrapper);
    EXPECT_THROW(VSystemEnumMembers::IsDefined(flags, nullptr), VaxoExceptionWrapper);
}
