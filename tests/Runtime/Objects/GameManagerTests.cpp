#include <gtest/gtest.h>

#include "Fixtures/ObjectFixtures.h"
#include "Fixtures/TestClassTree.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TagManager.h"

namespace
{
using testtree::ObjectTest;

TEST_F(ObjectTest, DestroyingAManagerClearsEverySlotThatHoldsIt)
{
    TagManager* tags = Make<TagManager>();
    testtree::RenderSettings* render = Make<testtree::RenderSettings>();
    ManagerTable& table = GetManagerTable();
    table.Set(2, tags);
    table.Set(20, tags);
    table.Set(ManagerTable::kFirstLevelManagerSlot, render);

    Object::DestroyAndFree(tags);
    EXPECT_FALSE(table.HasManager(2));
    EXPECT_FALSE(table.HasManager(20));
    EXPECT_EQ(table.Get(ManagerTable::kFirstLevelManagerSlot), render);

    table.Set(ManagerTable::kFirstLevelManagerSlot, nullptr);
}

TEST_F(ObjectTest, DestroyingAManagerInNoSlotChangesNothing)
{
    TagManager* inSlot = Make<TagManager>();
    TagManager* loose = Make<TagManager>();
    ManagerTable& table = GetManagerTable();
    table.Set(2, inSlot);
    Object::DestroyAndFree(loose);
    EXPECT_EQ(table.Get(2), inSlot);
    table.Set(2, nullptr);
}

TEST(ManagerTable, SlotsOutsideTheTableAreEmptyAndIgnored)
{
    ManagerTable& table = GetManagerTable();
    for (int slot : {-1, ManagerTable::kSlotCount, 1000})
    {
        table.Set(slot, reinterpret_cast<GameManager*>(16));
        EXPECT_EQ(table.Get(slot), nullptr);
    }
}

TEST_F(ObjectTest, AManagerIsNamedAfterItsClass)
{
    EXPECT_STREQ(Make<TagManager>()->GetName(), "TagManager");
    EXPECT_STREQ(Make<testtree::RenderSettings>()->GetName(), "RenderSettings");
    EXPECT_TRUE(Make<TagManager>()->GameManagerFlag());
}

TEST_F(ObjectTest, EditorExtensionIsProducedBare)
{
    Object* object = Make<EditorExtension>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), kClassIDEditorExtension);
    EXPECT_STREQ(object->GetName(), "");
}
}
