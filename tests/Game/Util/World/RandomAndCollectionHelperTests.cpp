/*
 * Checks seeded shuffles, random picks, wrapped indexing, typed array copies, find-or-make lookups
 * and a list walked in a circle. The random tests share one global generator: they seed it, run a
 * helper, then compare its state or next draw with a reference. Small builders turn plain values
 * into script containers, and results are read back as ints or text so that one comparison covers
 * a whole sequence.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Game/Util/CollectionHelpers.h"
#include "Game/Util/CyclicList.h"
#include "Game/Util/RandomPicks.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "UtilTestWorld.h"

namespace utiltests
{
namespace
{
using Game::CollectionHelpers;
using Game::CyclicList;
using Game::RandomPicks;
using QuorlEngine::Random;
using QuorlEngine::Vector3;

bool SameState(Random::State a, Random::State b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// True when running `operation` leaves the generator where it was.
bool DrawsNothing(const std::function<void()>& operation)
{
    // A fixed start makes the result independent of earlier draws. The generator is not put back
    // afterwards, so a test that needs a certain state must seed again after this call.
    Random::InitState(11);
    const Random::State before = Random::get_state();
    operation();
    return SameState(before, Random::get_state());
}

VArrayOf<int32_t>* Ints(const std::vector<int32_t>& values)
{
    VArrayOf<int32_t>* array = Vaxo::NewArrayOf<int32_t>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        VArrayElements<int32_t>(array)[i] = values[i];
    return array;
}

// The order of 0..n-1 after the seeded shuffle in each container kind, read back as ints.
std::vector<std::vector<int32_t>> SeededOrders(int32_t n, int32_t seed)
{
    // Element i starts out holding i in all four containers, so a value read back tells which
    // element the shuffle moved there. For n = 3, the order {2, 0, 1} means that the last element
    // came first.
    VList<int32_t>* list = Vaxo::NewList<int32_t>();
    VArrayOf<VString*>* texts = Vaxo::NewArrayOf<VString*>(n);
    VArrayOf<double>* doubles = Vaxo::NewArrayOf<double>(n);
    VArrayOf<Vector3>* vectors = Vaxo::NewArrayOf<Vector3>(n);
    for (int32_t i = 0; i < n; ++i)
    {
        list->Add(i);
        VArrayElements<VString*>(texts)[i] = Text(std::to_string(i).c_str());
        VArrayElements<double>(doubles)[i] = i;
        VArrayElements<Vector3>(vectors)[i] = Vector3 {static_cast<float>(i), 0.0f, 0.0f};
    }
    // Every call starts from the same draws, so the orders agree only if ints, references, doubles
    // and structs also use those draws in the same way.
    RandomPicks::CallWithSeed(list, seed);
    RandomPicks::CallWithSeed(texts, seed);
    RandomPicks::CallWithSeed(doubles, seed);
    RandomPicks::CallWithSeed(vectors, seed);
    std::vector<std::vector<int32_t>> orders(4);
    for (int32_t i = 0; i < n; ++i)
    {
        orders[0].push_back(list->get_Item(i));
        orders[1].push_back(std::stoi(Vaxo::StringToUtf8(VArrayElements<VString*>(texts)[i])));
        orders[2].push_back(static_cast<int32_t>(VArrayElements<double>(doubles)[i]));
        orders[3].push_back(static_cast<int32_t>(VArrayElements<Vector3>(vectors)[i].x));
    }
    return orders;
}

TEST(GameUtilRandom, ShufflingNoneOrOneElementDrawsNothing)
{
    for (int32_t count : {0, 1})
    {
        SCOPED_TRACE(count);
        VArrayOf<int32_t>* array = Ints(std::vector<int32_t>(count, 7));
        VList<VString*>* list = Vaxo::NewList<VString*>();
        if (count == 1)
            list->Add(Text("only"));
        EXPECT_TRUE(DrawsNothing([&] { RandomPicks::ShuffleInPlace(array); }));
        EXPECT_TRUE(DrawsNothing([&] { RandomPicks::ShuffleInPlace(list); }));
        EXPECT_EQ(Vaxo::ArrayLength(array), count);
    }
    // The counter-check: two elements must cost a draw, otherwise DrawsNothing could be true for
    // everything and the checks above would prove nothing.
    EXPECT_FALSE(DrawsNothing([] { RandomPicks::ShuffleInPlace(Ints({1, 2})); }));
}

TEST(GameUtilRandom, OneSeedGivesOnePermutationInEveryContainerAndLeavesTheGeneratorAlone)
{
    Random::InitState(5);
    const Random::State before = Random::get_state();
    const auto orders = SeededOrders(10, 42);
    EXPECT_TRUE(SameState(before, Random::get_state()));
    for (const auto& order : orders)
        EXPECT_EQ(order, orders[0]);
    EXPECT_EQ(SeededOrders(10, 42), orders);
    // A shuffle that ignored its seed would pass the checks before this one.
    EXPECT_NE(SeededOrders(10, 43)[0], orders[0]);
    // Agreement between containers would not reveal a lost or doubled element; sorting back to
    // 0..9 does.
    std::vector<int32_t> sorted = orders[0];
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // The numbers drawn after the seeded call are those drawn without it.
    Random::InitState(5);
    const int32_t withoutCall = Random::RangeInt(0, 1000000);
    Random::InitState(5);
    RandomPicks::CallWithSeed(Ints({1, 2, 3, 4}), 9);
    EXPECT_EQ(Random::RangeInt(0, 1000000), withoutCall);
}

TEST(GameUtilRandom, PicksTakeTheDrawnElementAndEmptyCheckedCollectionsDrawNothing)
{
    // With nothing to choose from, the checked pick returns the zero value of its element type.
    // The inner expectations run inside DrawsNothing, so result and generator are checked
    // together.
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomPicks::PickRandom(Ints({})), 0); }));
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomPicks::PickRandom(static_cast<VArrayOf<VString*>*>(nullptr)), nullptr); }));
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomPicks::PickRandom(Vaxo::NewList<VString*>()), nullptr); }));
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomPicks::PickRandom(Vaxo::NewArrayOf<Vector3>(0)).x, 0.0f); }));

    VArrayOf<int32_t>* values = Ints({10, 20, 30, 40, 50});
    VList<int32_t>* list = Vaxo::NewList<int32_t>();
    for (int32_t i = 0; i < 5; ++i)
        list->Add(VArrayElements<int32_t>(values)[i]);
    // Drawing from the same seed and range tells in advance which index a pick will use. Slot i
    // holds (i + 1) * 10, so a draw of 2 means that each pick must return 30.
    Random::InitState(3);
    const int32_t drawn = Random::RangeInt(0, 5);
    for (const auto& pick : std::vector<std::function<int32_t()>> {[&] { return RandomPicks::PickRandom(values); },
                                                                   [&] { return RandomPicks::PickRandom(list); },
                                                                   [&] { return RandomPicks::PickRandomUnchecked(values); }})
    {
        Random::InitState(3);
        EXPECT_EQ(pick(), (drawn + 1) * 10);
    }
    // Unlike PickRandom, the unchecked form has no default for an empty or null array: both end in
    // an exception.
    EXPECT_THROW(RandomPicks::PickRandomUnchecked(Ints({})), VaxoExceptionWrapper);
    EXPECT_THROW(RandomPicks::PickRandomUnchecked(static_cast<VArrayOf<int32_t>*>(nullptr)), VaxoExceptionWrapper);
}

TEST(GameUtilCollections, WrappedIndicesTakeTheRemainderAndFailBelowZero)
{
    VArrayOf<int32_t>* values = Ints({0, 1, 2, 3, 4});
    struct Case
    {
        int32_t index, offset, expected;   // -1: index out of range
    };
    // The index used is (index + offset) % 5, and the remainder keeps the sign of the sum. 4 + 13
    // = 17 gives 2, and -7 + 2 = -5 gives 0, which is valid. -7 + 1 = -6 gives -1, which is out of
    // range. 2147483647 + 1 wraps to -2147483648, whose remainder -3 fails as well.
    for (const Case& c : std::vector<Case> {{0, 0, 0}, {3, 1, 4}, {4, 1, 0}, {2, 3, 0}, {4, 13, 2}, {1, -1, 0}, {0, -1, -1}, {-7, 2, 0}, {-7, 1, -1},
                                            {2147483647, 1, -1}})
    {
        SCOPED_TRACE(std::to_string(c.index) + "+" + std::to_string(c.offset));
        if (c.expected < 0)
            EXPECT_THROW(CollectionHelpers::WrappedElementAt(values, c.index, c.offset), VaxoExceptionWrapper);
        else
            EXPECT_EQ(CollectionHelpers::WrappedElementAt(values, c.index, c.offset), c.expected);
    }
    EXPECT_THROW(CollectionHelpers::WrappedElementAt(Ints({}), 0, 0), VaxoExceptionWrapper);
    VArrayOf<Vector3>* vectors = Vaxo::NewArrayOf<Vector3>(2);
    VArrayElements<Vector3>(vectors)[0] = Vector3 {1.0f, 2.0f, 3.0f};
    const Vector3 wrapped = CollectionHelpers::WrappedElementAt(vectors, 1, 1);
    EXPECT_EQ(wrapped.z, 3.0f);
}

TEST(GameUtilCollections, TypedCopiesKeepNullsAndRefuseOtherTypes)
{
    // Slot 1 stays null, and the copy must show that null at the same position instead of skipping
    // or refusing it.
    VArrayOf<VObject*>* untyped = Vaxo::NewArrayOf<VObject*>(3);
    VArrayElements<VObject*>(untyped)[0] = Text("a");
    VArrayElements<VObject*>(untyped)[2] = Text("c");
    VArrayOf<VString*>* typed = CollectionHelpers::ToTypedArray<VString>(untyped);
    ASSERT_EQ(Vaxo::ArrayLength(typed), 3);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(typed)[0]), "a");
    EXPECT_EQ(VArrayElements<VString*>(typed)[1], nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(typed)[2]), "c");

    VArrayElements<VObject*>(untyped)[1] = Vaxo::NewList<int32_t>();
    EXPECT_THROW(CollectionHelpers::ToTypedArray<VString>(untyped), VaxoExceptionWrapper);
    EXPECT_THROW(CollectionHelpers::ToTypedArray<VString>(nullptr), VaxoExceptionWrapper);
}

TEST(GameUtilCollections, GetOrCreateReturnsTheFoundObjectOrANewOneWithTheKey)
{
    auto* stored = static_cast<KeyedRecord*>(Vaxo::NewObject(VClassOf<KeyedRecord>::Get()));
    VString* storedKey = Text("stored");
    // Matches by text, not by identity; null for another key is what makes GetOrCreate call
    // `create`.
    auto lookup = [&](VString* key) { return Vaxo::StringToUtf8(key) == "stored" ? stored : nullptr; };
    int created = 0;
    auto create = [&] {
        ++created;
        return static_cast<KeyedRecord*>(Vaxo::NewObject(VClassOf<KeyedRecord>::Get()));
    };
    EXPECT_EQ(CollectionHelpers::GetOrCreate(storedKey, lookup, create, &KeyedRecord::key), stored);
    EXPECT_EQ(created, 0);
    VString* newKey = Text("new");
    KeyedRecord* made = CollectionHelpers::GetOrCreate(newKey, lookup, create, &KeyedRecord::key);
    EXPECT_EQ(created, 1);
    EXPECT_NE(made, stored);
    // Compared by pointer: the new record holds the very string passed in, stored through the
    // given member pointer.
    EXPECT_EQ(made->key, newKey);
}

// Writes Current first, then Next's result and the new Current for each step. The list {10, 20,
// 30} over three steps gives "10 20/20 30/30 10/10", so a Next that returned the element it left
// would show up.
std::string Walk(CyclicList<int32_t>* list, int steps)
{
    std::string out = std::to_string(list->get_Current());
    for (int i = 0; i < steps; ++i)
    {
        // Next moves the position, so it gets its own statement; inside one expression the order
        // of the two calls would not be fixed.
        const int32_t next = list->Next();
        out += " " + std::to_string(next) + "/" + std::to_string(list->get_Current());
    }
    return out;
}

CyclicList<int32_t>* CycleOf(const std::vector<int32_t>& values)
{
    VList<int32_t>* source = Vaxo::NewList<int32_t>();
    for (int32_t value : values)
        source->Add(value);
    return CyclicList<int32_t>::New(source);
}

TEST(GameUtilCyclicList, NextWalksRoundAndEveryChangeResetsTheWalk)
{
    struct Case
    {
        const char* name;
        std::function<CyclicList<int32_t>*()> make;
        const char* walk;   // Current, then Next/Current for three steps
    };
    // An absent current reads as 0 and the walk then starts at the first element. Removing 20
    // while standing on it goes back to 10 with {10, 30} left, whereas Remove(99) finds nothing
    // and the walk stays on 20. AddRepeated(2, 2) turns {1} into {1, 2, 2}, and counts of 0 or -1
    // add nothing. Replaced items start again from the first new one.
    const std::vector<Case> cases = {
        {"three", [] { return CycleOf({10, 20, 30}); }, "10 20/20 30/30 10/10"},
        {"one", [] { return CycleOf({7}); }, "7 7/7 7/7 7/7"},
        {"set current", [] { auto* l = CycleOf({10, 20, 30}); l->SetCurrent(20); return l; }, "20 30/30 10/10 20/20"},
        {"absent current", [] { auto* l = CycleOf({10, 20, 30}); l->SetCurrent(99); return l; }, "0 10/10 20/20 30/30"},
        {"removed", [] { auto* l = CycleOf({10, 20, 30}); l->Next(); l->Remove(20); return l; }, "10 30/30 10/10 30/30"},
        {"absent removed", [] { auto* l = CycleOf({10, 20}); l->Next(); l->Remove(99); return l; }, "20 10/10 20/20 10/10"},
        {"repeated", [] { auto* l = CycleOf({1}); l->AddRepeated(2, 2); l->AddRepeated(3, 0); l->AddRepeated(4, -1); return l; }, "1 2/2 2/2 1/1"},
        {"items replaced", [] { auto* l = CycleOf({1, 2}); l->Next(); l->set_Items(CycleOf({5, 6, 7})->get_Items()); return l; }, "5 6/6 7/7 5/5"},
        {"with capacity", [] { auto* l = CyclicList<int32_t>::New(8); l->AddRepeated(4, 1); return l; }, "4 4/4 4/4 4/4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.make(), 3), c.walk);
    }
    CyclicList<int32_t>* empty = CyclicList<int32_t>::New(4);
    // Without elements the last index is -1, and Next throws instead of returning a default.
    EXPECT_EQ(empty->lastIndex, -1);
    EXPECT_THROW(empty->Next(), VaxoExceptionWrapper);
}

TEST(GameUtilCyclicList, TheListIsAnInstanceOfTheGenericClassAndCopiesItsSource)
{
    VList<VString*>* source = Vaxo::NewList<VString*>();
    source->Add(Text("a"));
    auto* list = CyclicList<VString*>::New(source);
    // Added after construction: if the cyclic list shared its source instead of copying it, the
    // count below would be 2.
    source->Add(Text("b"));
    EXPECT_EQ(list->get_Items()->get_Count(), 1);
    EXPECT_TRUE(list->Contains(source->get_Item(0)));
    EXPECT_FALSE(list->Contains(source->get_Item(1)));
    VClass* klass = list->klass;
    // Each type argument must lead to its own class object, the one VClassOf returns for that same
    // argument.
    EXPECT_EQ(klass->byValType.kind, kVTypeGenericInst);
    EXPECT_EQ(klass, (VClassOf<CyclicList<VString*>>::Get()));
    EXPECT_NE(klass, (VClassOf<CyclicList<int32_t>>::Get()));
}
}
}
