/*
 * Checks the class table that the test environment fills before any test runs: lookups by ClassID
 * and name, derivation, and the refusal of bad registrations. Derivation rests on numbering the
 * class tree so that each class and its descendants occupy one contiguous range; several tests
 * check those ranges and the answers drawn from them. The registry is shared by all tests here, so
 * those that try to add something also check that the existing records stay as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

namespace
{
// Object is the root, so its derived classes, with the abstract ones kept, are all registered
// classes including Object itself.
std::vector<int32_t> RegisteredClassIDs()
{
    std::vector<int32_t> all;
    ClassRegistry::FindDerivedClasses(kClassIDObject, all, false);
    return all;
}

TEST(ClassRegistry, EveryClassOfTheBuildIsRegisteredWithItsBaseAndAbstractness)
{
    struct Expected
    {
        ClassID classID;
        const char* name;
        ClassID base;
        bool isAbstract;
    };
    // Object's superclass is given as 0, its own ClassID, so code that climbs by GetSuperClassID
    // has to stop at Object or it would loop. The record says it differently: its base is null, as
    // checked after the loop.
    for (const Expected& expected : {Expected{0, "Object", 0, true}, Expected{9, "GameManager", 0, true},
                                     Expected{6, "GlobalGameManager", 9, true}, Expected{3, "LevelGameManager", 9, true},
                                     Expected{18, "EditorExtension", 0, false}})
    {
        const ClassRecord* record = ClassRegistry::FindClassRecord(expected.classID);
        ASSERT_NE(record, nullptr) << expected.name;
        EXPECT_STREQ(record->name, expected.name);
        EXPECT_EQ(ClassRegistry::GetSuperClassID(expected.classID), expected.base) << expected.name;
        EXPECT_EQ(record->isAbstract, expected.isAbstract) << expected.name;
        EXPECT_EQ(ClassRegistry::StringToClassID(expected.name), expected.classID);
    }
    EXPECT_EQ(ClassRegistry::FindClassRecord(0)->base, nullptr);
    // Object is abstract, so it has no factory to produce an instance with.
    EXPECT_EQ(ClassRegistry::FindClassRecord(0)->factory, nullptr);
}

// Passes that only post-load skip classes whose hook is Object's empty one: a class has its own
// when it or a base below Object overrides the hook, or when it hides it from outside.
struct OverridesPostLoad : Object
{
    void OnPostLoad(int) override {}
};
struct InheritsAnOverride : OverridesPostLoad
{
};
struct HidesPostLoad : Object
{
private:
    void OnPostLoad(int) override {}
};
static_assert(!HasOwnPostLoad<Object>::value);
static_assert(!HasOwnPostLoad<EditorExtension>::value);
static_assert(HasOwnPostLoad<OverridesPostLoad>::value);
static_assert(HasOwnPostLoad<InheritsAnOverride>::value);
static_assert(HasOwnPostLoad<HidesPostLoad>::value);

TEST(ClassRegistry, RecordsTellWhetherTheirClassPostLoads)
{
    // GameObject has its own hook, while EditorExtension (18) and GameManager (9) inherit the
    // empty one.
    for (const auto& [classID, hasPostLoad] : {std::pair{ClassID(kClassIDGameObject), true}, std::pair{ClassID(18), false},
                                               std::pair{ClassID(9), false}})
    {
        const ClassRecord* record = ClassRegistry::FindClassRecord(classID);
        ASSERT_NE(record, nullptr) << classID;
        EXPECT_EQ(record->hasPostLoad, hasPostLoad) << record->name;
    }
}

TEST(ClassRegistry, NamesAreExactAndUnknownsAreNeutral)
{
    // Matching is case-sensitive, and -1 stands for "no such class" because 0 is Object's valid
    // ClassID. In the other direction an unknown ClassID gives an empty name rather than null, so
    // the result can be printed without a check.
    EXPECT_EQ(ClassRegistry::StringToClassID("Transform"), 4);
    EXPECT_EQ(ClassRegistry::StringToClassID("transform"), -1);
    EXPECT_EQ(ClassRegistry::StringToClassID(""), -1);
    EXPECT_EQ(ClassRegistry::StringToClassID(nullptr), -1);
    EXPECT_STREQ(ClassRegistry::GetClassName(kClassIDAssetBundle), "");
    EXPECT_STREQ(ClassRegistry::GetClassName(-5), "");
    EXPECT_EQ(ClassRegistry::FindClassRecord(1011), nullptr);
}

TEST(ClassRegistry, EveryClassDerivesFromItselfAndFromObject)
{
    for (ClassID classID : RegisteredClassIDs())
    {
        EXPECT_TRUE(IsDerivedFrom(classID, classID)) << classID;
        EXPECT_TRUE(IsDerivedFrom(classID, kClassIDObject)) << classID;
    }
}

TEST(ClassRegistry, DerivationFollowsTheTreeAndNotTheSiblings)
{
    struct Case
    {
        ClassID derived;
        ClassID base;
        bool expected;
    };
    // The pairs cover several steps up the tree, the reverse direction (a Transform is not a
    // RectTransform), and classes on separate branches: TagManager is a global manager, so it must
    // not count as a level manager although both kinds derive from GameManager.
    for (const Case& c : {Case{kClassIDRectTransform, kClassIDTransform, true},
                          Case{kClassIDRectTransform, kClassIDComponent, true},
                          Case{kClassIDRectTransform, kClassIDEditorExtension, true},
                          Case{kClassIDTransform, kClassIDRectTransform, false},
                          Case{kClassIDAnimator, kClassIDDirectorPlayer, true},
                          Case{kClassIDAnimator, kClassIDBehaviour, true},
                          Case{kClassIDAudioSource, kClassIDGUIElement, false},
                          Case{kClassIDMaterial, kClassIDComponent, false},
                          Case{kClassIDTagManager, kClassIDGlobalGameManager, true},
                          Case{kClassIDTagManager, kClassIDLevelGameManager, false},
                          Case{kClassIDRenderSettings, kClassIDGameManager, true},
                          Case{kClassIDGameManager, kClassIDEditorExtension, false},
                          Case{kClassIDObject, kClassIDGameObject, false}})
    {
        EXPECT_EQ(IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
    }
}

TEST(ClassRegistry, ClassIDsWithoutRecordOrOutsideTheTableNeverDerive)
{
    // 7 has no record; the others lie outside the 327-entry table (files hold ClassIDs up to 1011).
    for (ClassID unknown : {7, 326, 327, 1011, 2047, INT_MAX, -1, INT_MIN})
    {
        EXPECT_FALSE(IsDerivedFrom(unknown, kClassIDObject)) << unknown;
        EXPECT_FALSE(IsDerivedFrom(kClassIDObject, unknown)) << unknown;
        // A registered class derives from itself, but an unknown ClassID does not, so equal ids
        // alone must not be taken as derivation.
        EXPECT_FALSE(IsDerivedFrom(unknown, unknown)) << unknown;
        EXPECT_EQ(ClassRegistry::FindClassRecord(unknown), nullptr) << unknown;
    }
    const ClassDescendantRange range = ClassRegistry::GetDescendantRange(1011);
    // With a count of 0 no position can fall inside this range, so an unknown base has no
    // descendants.
    EXPECT_EQ(range.start, INT_MIN);
    EXPECT_EQ(range.count, 0);
}

TEST(ClassRegistry, DescendantRangesAreContiguousSubtreesNumberedFromObject)
{
    const ClassRecord* object = ClassRegistry::FindClassRecord(kClassIDObject);
    EXPECT_EQ(object->descendants.start, 0);
    // The numbering has no gaps or duplicates: the root's range is exactly as long as the list of
    // registered classes.
    EXPECT_EQ(object->descendants.count, static_cast<int32_t>(RegisteredClassIDs().size()));
    for (ClassID classID : RegisteredClassIDs())
    {
        const ClassRecord* record = ClassRegistry::FindClassRecord(classID);
        EXPECT_EQ(record->descendants.start, ClassRegistry::GetDescendantRange(classID).start);
        if (record->base == nullptr)
            continue;
        const ClassDescendantRange inner = record->descendants;
        const ClassDescendantRange outer = record->base->descendants;
        // A class is numbered before its descendants, so a child starts strictly after its base
        // and ends no later than the base does. A base with start 10 and count 5 admits a child
        // with start 12 and count 3, since 15 <= 15, but not one with start 13 and count 3.
        EXPECT_GT(inner.start, outer.start) << classID;
        EXPECT_LE(inner.start + inner.count, outer.start + outer.count) << classID;
    }
    // The count includes the class itself: Transform and RectTransform make 2.
    EXPECT_EQ(ClassRegistry::GetDescendantRange(kClassIDTransform).count, 2);
}

TEST(ClassRegistry, FindDerivedClassesAscendsAndCanLeaveOutAbstractClasses)
{
    std::vector<int32_t> concrete;
    ClassRegistry::FindDerivedClasses(kClassIDBehaviour, concrete, true);
    EXPECT_EQ(concrete, (std::vector<int32_t>{20, 81, 82, 95, 114, 131, 132}));

    std::vector<int32_t> all = {-7}; // appends after what is there
    ClassRegistry::FindDerivedClasses(kClassIDBehaviour, all, false);
    // 8, 133, 180 and 320 appear only here, as they are the abstract ones the first call left out.
    // The result is in ascending ClassID order, whatever the shape of the tree.
    EXPECT_EQ(all, (std::vector<int32_t>{-7, 8, 20, 81, 82, 95, 114, 131, 132, 133, 180, 320}));

    std::vector<int32_t> none;
    ClassRegistry::FindDerivedClasses(1011, none, false);
    EXPECT_TRUE(none.empty());
}

// The static initializer is a plain function pointer without user data, so its calls are counted
// in a global.
int s_StaticInitCalls = 0;
void CountStaticInit() { ++s_StaticInitCalls; }

TEST(ClassRegistry, QueueingTwiceForOneClassIDReportsAndKeepsTheSecond)
{
    // A ClassID past the table's current end grows it; the error names the ClassID.
    ClassRegistry::QueueClassRegistration(326, nullptr, &CountStaticInit, nullptr, nullptr);
    // Capture starts after the first registration, so the message found must come from the second.
    testing::internal::CaptureStdout();
    ClassRegistry::QueueClassRegistration(326, nullptr, &CountStaticInit, nullptr, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ClassID: 326 is already registered. ClassID's have to be unique"),
              std::string::npos);
    ClassRegistry::CallStaticInitializers();
    // One call after two registrations shows that the second replaced the first instead of joining
    // it.
    EXPECT_EQ(s_StaticInitCalls, 1);
}

TEST(ClassRegistry, ARecordForARegisteredClassIDKeepsTheFirst)
{
    ClassRecord intruder;
    const ClassRecord* kept = ClassRegistry::AddClassRecord(kClassIDEditorExtension, &intruder, nullptr, "Intruder", 8,
                                                            nullptr, true);
    // The returned pointer is the record in force, not the one passed in, so a caller has to go on
    // with the result. The intruder is a local variable; had the table kept it, it would dangle
    // after this test.
    EXPECT_EQ(kept, &EditorExtension::GetClassRecordStatic());
    EXPECT_EQ(ClassRegistry::StringToClassID("Intruder"), -1);
}

TEST(ClassRegistry, ARecordOutsideTheClassTableIsRefused)
{
    ClassRecord outside;
    testing::internal::CaptureStdout();
    // The base is a registered class and the name is unused, so only the ClassID can be the reason
    // for the refusal. The output is captured only to keep the error out of the test log.
    EXPECT_EQ(ClassRegistry::AddClassRecord(1011, &outside, &GameManager::GetClassRecordStatic(), "Outside", 8, nullptr,
                                            false),
              nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ClassRegistry::FindClassRecord(1011), nullptr);
    EXPECT_EQ(ClassRegistry::StringToClassID("Outside"), -1);
}
}
