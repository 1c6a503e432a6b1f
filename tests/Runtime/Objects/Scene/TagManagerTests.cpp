/*
 * Checks the tag, layer and sorting-layer tables by reading in-memory field dictionaries into a
 * manager and asking it for names and numbers. Load drives TransferFields with a reader, and the
 * round-trip test drives the same method with a writer, so both directions share one field list.
 * The layout version given to the reader decides which layer fields count. Failed lookups answer
 * -1 or an empty string, so several tests also look at the logged messages.
 */
#include <gtest/gtest.h>

#include "Fixtures/FieldDictionaryTransfer.h"
#include "Fixtures/SceneFixtures.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TagManager.h"

namespace
{
using namespace scenetest;
using Names = std::vector<EngineString>;

SortingLayerEntry Layer(const char* name, uint32_t uniqueID)
{
    SortingLayerEntry entry;
    entry.name = name;
    entry.uniqueID = uniqueID;
    return entry;
}

class TagManagerTest : public SceneTest
{
protected:
    // Reads stored fields of the given layout version into a fresh manager.
    TagManager& Load(const FieldDictionary& fields, int16_t version = 2)
    {
        // ResetToDefaults is not called here, yet tests still find "Player" at 6 after a load, so
        // the built-in names must be in place by the time reading ends.
        TagManager& manager = *Make<TagManager>();
        FieldDictionaryReader reader(fields, version);
        manager.TransferFields(reader);
        return manager;
    }
};

TEST_F(TagManagerTest, DefaultsNameTheBuiltInTagsAndLayersExactly)
{
    TagManager& tags = *Make<TagManager>();
    tags.ResetToDefaults();
    EXPECT_EQ(tags.StringToTag("Player"), 6);
    // Lookup is case-sensitive: a name that differs only in case is unknown and gives -1.
    EXPECT_EQ(tags.StringToTag("player"), -1);
    EXPECT_EQ(tags.StringToTag("MainCamera"), 5);
    // Tag 4 is a gap in the built-in numbers. It reads as an empty name, and the last check shows
    // that this logs nothing.
    EXPECT_STREQ(tags.TagToString(4), "");
    EXPECT_STREQ(tags.TagToString(7), "GameController");
    EXPECT_EQ(tags.NameToLayer("Water"), 4);
    EXPECT_EQ(tags.NameToLayer("Ignore Raycast"), 2);
    // Unnamed built-in layers such as 3 do not register the empty name, so looking it up fails
    // instead of finding the first gap.
    EXPECT_EQ(tags.NameToLayer(""), -1);
    EXPECT_STREQ(tags.LayerToString(3), "");
    EXPECT_STREQ(tags.LayerToString(5), "UI");
    ASSERT_EQ(tags.GetSortingLayers().size(), 1u);
    EXPECT_EQ(tags.GetSortingLayers()[0].name, "Default");
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(TagManagerTest, LayerPastTheLastIsAnErrorAndReadsEmpty)
{
    TagManager& tags = *Make<TagManager>();
    tags.ResetToDefaults();
    // Layers run from 0 to 31, so 32 is the first index out of range.
    EXPECT_STREQ(tags.LayerToString(32), "");
    // Comparing the whole list also proves that the message is logged exactly once.
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Layer index out of bounds"});
}

TEST_F(TagManagerTest, LoadedTagsAreNumberedFrom20000SkippingEmptyNames)
{
    // Numbers follow the names accepted, not the list positions: the empty entry at index 1 uses
    // up no number, so "B" gets 20001 and not 20002.
    TagManager& tags = Load({{"tags", Names{"A", "", "B"}}});
    EXPECT_EQ(tags.StringToTag("A"), 20000);
    EXPECT_EQ(tags.StringToTag("B"), 20001);
    EXPECT_STREQ(tags.TagToString(20001), "B");
    EXPECT_EQ(tags.StringToTag("Player"), 6);
}

TEST_F(TagManagerTest, DuplicateNamesKeepTheFirstRegistrationAndAreLogged)
{
    TagManager& tags = Load({{"tags", Names{"Player", "A"}}});
    // The two directions are kept separately. The name still leads to 6, while number 20000 does
    // get the name "Player"; that number is then taken, so "A" moves on to 20001.
    EXPECT_EQ(tags.StringToTag("Player"), 6);
    EXPECT_STREQ(tags.TagToString(20000), "Player");
    EXPECT_EQ(tags.StringToTag("A"), 20001);
    EXPECT_TRUE(Logged("Default GameObject Tag: Player already registered"));

    // "Water" is already layer 4, so only the direction from number to name accepts this call.
    tags.RegisterLayer(9, "Water");
    EXPECT_TRUE(Logged("Default GameObject BitMask: Water already registered"));
    EXPECT_EQ(tags.NameToLayer("Water"), 4);
    EXPECT_STREQ(tags.LayerToString(9), "Water");
    // Here the name is new but number 9 already has one, which is the other kind of duplicate and
    // has its own message.
    tags.RegisterLayer(9, "Other");
    EXPECT_TRUE(Logged("Default GameObject BitMask for name: Other already registered"));
    EXPECT_STREQ(tags.LayerToString(9), "Water");
}

TEST_F(TagManagerTest, StoredLayersBelowEightCannotRenameBuiltInLayers)
{
    Names layers(32);
    // Built-in layer 3 has no name of its own, but a stored name for it is still ignored.
    layers[3] = "Three";
    layers[0] = "NotDefault";
    layers[9] = "Enemies";
    TagManager& tags = Load({{"layers", layers}});
    EXPECT_EQ(tags.NameToLayer("Three"), -1);
    EXPECT_STREQ(tags.LayerToString(0), "Default");
    EXPECT_EQ(tags.NameToLayer("Enemies"), 9);
    // Layer 8 was stored empty while the empty name was unknown: it now names layer 8.
    EXPECT_EQ(tags.NameToLayer(""), 8);
}

TEST_F(TagManagerTest, ShortLayerListNamesOnlyWhatItHasAndLongOneStopsAt32)
{
    // Ten entries cover indices 0 to 9, so reading must stop there and leave layers 10 to 31
    // unnamed.
    Names shortList(10);
    shortList[9] = "Nine";
    TagManager& shortTags = Load({{"layers", shortList}});
    EXPECT_STREQ(shortTags.LayerToString(9), "Nine");
    EXPECT_STREQ(shortTags.LayerToString(31), "");

    // Index 31 is the last one used; the entry at 35 has no layer to go to and is dropped.
    Names longList(40);
    longList[31] = "Last";
    longList[35] = "Beyond";
    TagManager& longTags = Load({{"layers", longList}});
    EXPECT_STREQ(longTags.LayerToString(31), "Last");
    EXPECT_EQ(longTags.NameToLayer("Beyond"), -1);
}

TEST_F(TagManagerTest, Version1DataNamesUserLayersFromSeparateFields)
{
    TagManager& tags = Load({{"Builtin Layer 3", std::string("Three")},
                             {"User Layer 8", std::string("Ground")},
                             {"User Layer 31", std::string("Top")}},
                            1);
    EXPECT_EQ(tags.NameToLayer("Ground"), 8);
    EXPECT_EQ(tags.NameToLayer("Top"), 31);
    EXPECT_EQ(tags.NameToLayer("Three"), -1);
    // Fields missing from the data register nothing, so the empty name stays unknown.
    EXPECT_EQ(tags.NameToLayer(""), -1);
    EXPECT_STREQ(tags.LayerToString(9), "");
}

TEST_F(TagManagerTest, TagsAbsentFromStoredDataRegisterNothing)
{
    TagManager& tags = Load({});
    EXPECT_EQ(tags.StringToTag("Player"), 6);
    EXPECT_STREQ(tags.TagToString(20000), "");
    EXPECT_EQ(tags.GetDefaultSortingLayerIndex(), 0);
}

TEST_F(TagManagerTest, SortingLayerValuesCountFromTheDefaultLayer)
{
    // A layer's value is its index minus the index of "Default", here 1: "Back" gives 0 - 1 = -1
    // and "Front" gives 2 - 1 = 1.
    TagManager& tags = Load({{"m_SortingLayers", std::vector<SortingLayerEntry>{Layer("Back", 7), Layer("Default", 0), Layer("Front", 9)}}});
    EXPECT_EQ(tags.GetDefaultSortingLayerIndex(), 1);
    struct Case
    {
        uint32_t id;
        int32_t value;
    };
    // The unknown id 42 gives 0, the same value as the default layer.
    for (Case c : {Case{7, -1}, Case{9, 1}, Case{0, 0}, Case{42, 0}})
        EXPECT_EQ(tags.GetSortingLayerValueFromUniqueID(c.id), c.value) << c.id;
}

TEST_F(TagManagerTest, DataWithoutDefaultSortingLayerGetsOneInFront)
{
    // "Default" is inserted at index 0 and pushes the others up, so "Front" ends at index 2 with
    // value 2 - 0 = 2.
    TagManager& tags = Load({{"m_SortingLayers", std::vector<SortingLayerEntry>{Layer("Back", 7), Layer("Front", 9)}}});
    ASSERT_EQ(tags.GetSortingLayers().size(), 3u);
    EXPECT_EQ(tags.GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(tags.GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(tags.GetSortingLayerValueFromUniqueID(9), 2);
}

TEST_F(TagManagerTest, WritingKeepsOnlyUserTagsAndRoundTrips)
{
    TagManager& original = Load({{"tags", Names{"A", "B"}},
                                 {"m_SortingLayers", std::vector<SortingLayerEntry>{Layer("Default", 0), Layer("Front", 9)}}});
    // This tag works in memory, but its number lies outside those written as user tags, so it must
    // not reach the stored list.
    original.RegisterTag(30001, "OutOfRange");
    FieldDictionary written;
    FieldDictionaryWriter writer(written);
    original.TransferFields(writer);

    // any_cast throws unless the held type matches exactly, so these lines check the stored types
    // as well as the values.
    EXPECT_EQ(std::any_cast<Names>(written["tags"]), (Names{"A", "B"}));
    // The layer list is written at full length, however few layers have names.
    EXPECT_EQ(std::any_cast<Names>(written["layers"]).size(), 32u);
    EXPECT_EQ(std::any_cast<int16_t>(written["(version)"]), 2);

    TagManager& copy = Load(written);
    EXPECT_EQ(copy.StringToTag("B"), 20001);
    EXPECT_EQ(copy.StringToTag("OutOfRange"), -1);
    EXPECT_EQ(copy.GetSortingLayerValueFromUniqueID(9), 1);
}

TEST_F(TagManagerTest, GetAnswersTheManagerInSlotTwo)
{
    EXPECT_EQ(TagManager::Get(), nullptr);
    TagManager* tags = Make<TagManager>();
    GetManagerTable().Set(2, tags);
    EXPECT_EQ(TagManager::Get(), tags);
    // The slot outlives this test's manager, so it is emptied again; the null check at the top
    // also relies on that.
    GetManagerTable().Set(2, nullptr);
}
}
