#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "ScriptSerializationSupport.h"

// Data stored by an earlier layout of a script, read into the current layout through the stored
// tree: fields are matched by name, other scalar types go through the reader's converters.
namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

void ConvertFloatToInt(void* destination, TypeTreeCheckedReader& reader)
{
    *static_cast<int32_t*>(destination) = static_cast<int32_t>(reader.ReadCurrentFieldValue<float>());
}

VArrayOf<int32_t>* IntArray(std::initializer_list<int32_t> values)
{
    auto* array = Vaxo::NewArrayOf<int32_t>(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (int32_t value : values)
        Vaxo::ArrayAt<int32_t>(array, index++) = value;
    return array;
}

// The earlier layout's tree and data.
struct StoredEarlierLayout
{
    explicit StoredEarlierLayout(std::initializer_list<int32_t> counts)
    {
        ::MonoBehaviour* earlier = NewScriptBehaviour("EarlierLayout");
        EarlierLayout& fields = *InstanceOf<EarlierLayout>(earlier);
        fields.formerName = 11;
        fields.amount = 7.75f;
        fields.spot = { 1.0f, 2.0f };
        fields.label = 5;
        fields.counts = IntArray(counts);
        fields.single = 3;
        fields.text = Vaxo::NewStringUtf8("ab\0cd", 5);
        BuildTypeTree(*earlier, tree, 0);
        WriteObjectToBytes(*earlier, bytes, 0);
        Object::DestroyAndFree(earlier);
    }

    TypeTree tree;
    dynamic_array<uint8_t> bytes = dynamic_array<uint8_t>(kMemTempAlloc);
};

// A current-layout script with values the read may keep, read from the stored data.
class ScriptOldLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        current = NewScriptBehaviour("CurrentLayout");
        CurrentLayout& fields = *InstanceOf<CurrentLayout>(current);
        fields.currentName = 77;
        fields.amount = 99;
        fields.spot = { 0.0f, 0.0f, 9.0f };
        fields.counts = IntArray({ 0, 0, 0, 0, 0 });
        previousFloatToInt = GetScalarConverterRegistry().Find("float", "int");
    }
    void TearDown() override
    {
        GetScalarConverterRegistry().Register("float", "int", previousFloatToInt);
        Object::DestroyAndFree(current);
    }

    CurrentLayout& Read(const StoredEarlierLayout& stored)
    {
        MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
        TypeTreeCheckedReader reader(stream, 0, kMemDefault);
        reader.SetStoredLayout(stored.tree, 0);
        current->VirtualTransfer(reader);
        return *InstanceOf<CurrentLayout>(current);
    }

    ::MonoBehaviour* current = nullptr;
    ScalarConverter previousFloatToInt = nullptr;
};

TEST_F(ScriptOldLayoutTest, FieldsAreMatchedByNameAndTypeLikeTheStoredTreeSays)
{
    GetScalarConverterRegistry().Register("float", "int", nullptr);
    VArrayOf<int32_t>* fiveCounts = InstanceOf<CurrentLayout>(current)->counts;
    const CurrentLayout& fields = Read(StoredEarlierLayout({ 4, 5, 6 }));
    EXPECT_EQ(fields.currentName, 77);                 // renamed without a registered rename: absent
    EXPECT_EQ(fields.amount, 99);                      // stored as float, no converter: kept
    EXPECT_EQ(std::make_tuple(fields.spot.x, fields.spot.y, fields.spot.z), std::make_tuple(1.0f, 2.0f, 9.0f));
    ASSERT_NE(fields.label, nullptr);                  // stored as int: the empty string
    EXPECT_EQ(ManagedStringToUtf8(fields.label), "");
    ASSERT_NE(fields.counts, nullptr);                 // 3 stored, 5 held: a new array of 3
    EXPECT_NE(fields.counts, fiveCounts);
    ASSERT_EQ(Vaxo::ArrayLength(fields.counts), 3);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(fields.counts, 2), 6);
    ASSERT_NE(fields.single, nullptr);                 // a plain int where an array is declared: empty
    EXPECT_EQ(Vaxo::ArrayLength(fields.single), 0);
    ASSERT_NE(fields.text, nullptr);                   // cut at the zero byte
    EXPECT_EQ(ManagedStringToUtf8(fields.text), "ab");
}

TEST_F(ScriptOldLayoutTest, AConverterTakesTheOtherTypeAndAnArrayOfTheHeldLengthIsFilledInPlace)
{
    GetScalarConverterRegistry().Register("float", "int", &ConvertFloatToInt);
    VArrayOf<int32_t>* fiveCounts = InstanceOf<CurrentLayout>(current)->counts;
    const CurrentLayout& fields = Read(StoredEarlierLayout({ 1, 2, 3, 4, 5 }));
    EXPECT_EQ(fields.amount, 7);
    EXPECT_EQ(fields.counts, fiveCounts);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(fields.counts, 4), 5);
}
}
