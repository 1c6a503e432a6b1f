/*
 * Exercises a list whose links live inside the listed objects, so joining, leaving and destruction
 * relink nodes and the objects stay where they are. Each Item embeds one node and can therefore be
 * in one list at a time. Values walks a list into a vector, which lets the tests compare order and
 * membership in one step. Much of the coverage is about lifetimes: items that die before their
 * list, lists that die before their items, and items destroyed while being visited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Core/Containers/IntrusiveList.h"

namespace
{
// The node is given the item's address so that GetOwner can lead back from a link to its item. A
// copied Item would have a node that still names the source, so the tests build items in place.
struct Item
{
    explicit Item(int value) : value(value), node(this) {}

    int value;
    IntrusiveListNode<Item> node;
};

std::vector<int> Values(const IntrusiveList<Item>& list)
{
    std::vector<int> values;
    list.ForEach([&](Item& item) {
        values.push_back(item.value);
        // True keeps the walk going; false would end it after this item.
        return true;
    });
    return values;
}
}

TEST(IntrusiveList, KeepsJoiningOrderAndMovesANodeThatJoinsAgain)
{
    IntrusiveList<Item> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.First());

    Item a(1), b(2), c(3);
    list.PushBack(a.node);
    list.PushBack(b.node);
    // The first argument is the position and the second the node that joins, so c lands between a
    // and b.
    list.InsertBefore(b.node, c.node);
    EXPECT_EQ((std::vector<int>{1, 3, 2}), Values(list));
    EXPECT_EQ(&a, list.First()->GetOwner());

    // The node is still linked here. Joining again must first take it out of its old place, or 1
    // would stay at the front too.
    list.PushBack(a.node);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Values(list));

    IntrusiveList<Item> other;
    // Joining another list takes b out of the first one without an explicit removal.
    other.PushBack(b.node);
    EXPECT_EQ((std::vector<int>{3, 1}), Values(list));
    EXPECT_EQ((std::vector<int>{2}), Values(other));
}

TEST(IntrusiveList, NodeLeavesOnItsOwnAndWhenDestroyed)
{
    IntrusiveList<Item> list;
    Item a(1), b(2);
    list.PushBack(a.node);
    list.PushBack(b.node);
    {
        // Leaving this scope destroys the node, which must unlink itself; otherwise the list would
        // go on pointing at a dead stack object.
        Item doomed(3);
        list.InsertBefore(b.node, doomed.node);
        EXPECT_EQ((std::vector<int>{1, 3, 2}), Values(list));
    }
    EXPECT_EQ((std::vector<int>{1, 2}), Values(list));

    a.node.RemoveFromList();
    EXPECT_FALSE(a.node.IsInList());
    // A second removal of an unlinked node must do nothing.
    a.node.RemoveFromList();
    EXPECT_EQ((std::vector<int>{2}), Values(list));
}

// A queue drained from its front: each first node leaves, and the list is empty after the last.
TEST(IntrusiveList, TheFrontNodeUnlinksAndTheNextBecomesTheFront)
{
    IntrusiveList<Item> list;
    Item a(1), b(2), c(3);
    for (Item* item : {&a, &b, &c})
        list.PushBack(item->node);
    std::vector<int> drained;
    do
    {
        // Front returns a reference and cannot report an empty list as First does with null, so
        // the loop asks IsEmpty before each further round.
        IntrusiveListNode<Item>& front = list.Front();
        drained.push_back(front.GetOwner()->value);
        front.Unlink();
        EXPECT_FALSE(front.IsInList());
    } while (!list.IsEmpty());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), drained);
    list.PushBack(b.node);
    EXPECT_EQ(&b, list.Front().GetOwner()) << "an emptied list takes nodes again";
    EXPECT_EQ((std::vector<int>{2}), Values(list));
}

// PopFront links the head to the second node without reading the first one's previous link: a
// node appended while the list drains, and the emptied list, must still be whole.
TEST(IntrusiveList, PopFrontLetsTheFirstNodeGoAndKeepsTheRestLinked)
{
    IntrusiveList<Item> list;
    Item a(1), b(2), c(3);
    list.PushBack(a.node);
    list.PushBack(b.node);

    IntrusiveListNode<Item>& first = list.PopFront();
    EXPECT_EQ(&a, first.GetOwner());
    EXPECT_FALSE(a.node.IsInList());
    // At this point b is alone in the list, so this append relies on the links that PopFront left
    // between b and the head.
    list.PushBack(c.node);
    list.PushBack(a.node);
    EXPECT_EQ((std::vector<int>{2, 3, 1}), Values(list));

    std::vector<int> drained;
    while (!list.IsEmpty())
        drained.push_back(list.PopFront().GetOwner()->value);
    EXPECT_EQ((std::vector<int>{2, 3, 1}), drained);
    EXPECT_EQ(nullptr, list.First());
    for (Item* item : {&a, &b, &c})
        EXPECT_FALSE(item->node.IsInList());

    list.PushBack(b.node);
    list.PushBack(c.node);
    c.node.RemoveFromList();
    EXPECT_EQ((std::vector<int>{2}), Values(list)) << "the head's previous link still reaches the last node";
}

TEST(IntrusiveList, DestroyedListLetsItsNodesGoUnlinked)
{
    // The items are declared outside the scope to outlive the list. Its destructor has to unlink
    // them, or b would join the next list while still holding links to a destroyed head.
    Item a(1), b(2);
    {
        IntrusiveList<Item> list;
        list.PushBack(a.node);
        list.PushBack(b.node);
    }
    EXPECT_FALSE(a.node.IsInList());
    EXPECT_FALSE(b.node.IsInList());

    IntrusiveList<Item> list;
    list.PushBack(b.node);
    EXPECT_EQ((std::vector<int>{2}), Values(list));
}

TEST(IntrusiveList, SpliceBackMovesEveryNodeInOrder)
{
    IntrusiveList<Item> list, other;
    Item a(1), b(2), c(3);
    list.PushBack(a.node);
    other.PushBack(b.node);
    other.PushBack(c.node);

    list.SpliceBack(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Values(list));

    // The other list is empty by now, and splicing it must leave both ends of this one intact.
    list.SpliceBack(other);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Values(list));
}

TEST(IntrusiveList, ForEachToleratesTheVisitedNodeLeavingAndStopsOnFalse)
{
    IntrusiveList<Item> list;
    std::vector<std::unique_ptr<Item>> items;
    for (int value = 1; value <= 4; ++value)
    {
        items.push_back(std::make_unique<Item>(value));
        list.PushBack(items.back()->node);
    }

    std::vector<int> visited;
    list.ForEach([&](Item& item) {
        visited.push_back(item.value);
        // Items 2 and 4 are destroyed during their own visit; value 2 sits at index 1. The walk
        // must have fetched the next link before the call, since the visited node no longer exists
        // afterwards.
        if (item.value % 2 == 0)
            items[item.value - 1].reset();
        return true;
    });
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), visited);
    EXPECT_EQ((std::vector<int>{1, 3}), Values(list));

    visited.clear();
    // Items 1 and 3 are left, and returning false at once must keep the walk from reaching 3.
    list.ForEach([&](Item& item) {
        visited.push_back(item.value);
        return false;
    });
    EXPECT_EQ((std::vector<int>{1}), visited);
}
