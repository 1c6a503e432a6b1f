#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "VaxoTestRuntime.h"

TEST_F(VaxoTest, HashtableFindsKeysByValueEquality)
{
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(Vaxo::FindClassInCoreLibrary("System.Collections", "Hashtable")));
    for (int32_t i = 0; i < 100; ++i)
        table->Add(Vaxo::NewStringUtf8(("key" + std::to_string(i)).c_str()), Vaxo::Box(VClassOf<int32_t>::Get(), &i));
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
    EXPECT_GT(ticks, VSystemDateTime::kUnixEpochTicks + 50ll * 365 * 24 * 3600 * 10000000);
    EXPECT_EQ(now.dateData & ~VSystemDateTime::kTicksMask, VSystemDateTime::kKindUtc);
}
