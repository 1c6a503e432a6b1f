#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

// A namespace of its own: the blob tests of this program share translation units.
namespace blobwritetest
{
struct Leaf
{
    uint32_t tag = 7;
    float weight = 0.5f;

    static const char* GetTypeString() { return "Leaf"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(tag, "tag");
        transfer.Transfer(weight, "weight");
    }
};

struct Branch
{
    uint32_t id = 0;
    OffsetPtr<Leaf> leaf;

    static const char* GetTypeString() { return "Branch"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(id, "id");
        transfer.Transfer(leaf, "leaf");
    }
};

struct alignas(16) Root
{
    uint32_t branchCount = 0;
    OffsetPtr<Branch> branches;
    uint32_t emptyCount = 0;
    OffsetPtr<uint16_t> empty;
    OffsetPtr<Leaf> none;
    uint32_t code = 0;

    static const char* GetTypeString() { return "Root"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, branchCount, branches, "branches");
        TransferBlobArray(transfer, emptyCount, empty, "empty");
        transfer.Transfer(none, "none");
        transfer.Transfer(code, "code");
    }
};

// Two branches whose leaves live apart from them; an empty array; a null link.
struct Source
{
    kinemo::memory::ChainedAllocator arena;
    Root root;

    Source()
    {
        Branch* branches = static_cast<Branch*>(arena.Allocate(2 * sizeof(Branch), alignof(Branch)));
        for (uint32_t i = 0; i < 2; ++i)
        {
            new (branches + i) Branch();
            branches[i].id = 10 + i;
            Leaf* leaf = arena.Construct<Leaf>();
            leaf->tag = 100 + i;
            branches[i].leaf = leaf;
        }
        root.branchCount = 2;
        root.branches = branches;
        root.code = 0xC0DE;
    }
};

// An image copied to an aligned address of its own.
struct PlacedImage
{
    alignas(16) uint8_t bytes[256];

    explicit PlacedImage(const dynamic_array<uint8_t>& image)
    {
        EXPECT_LE(image.size(), sizeof(bytes));
        std::memcpy(bytes, image.data(), std::min(image.size(), sizeof(bytes)));
    }
    template<class T>
    const T& At(size_t position) const
    {
        return *reinterpret_cast<const T*>(bytes + position);
    }
};

// Each record follows the records before it in the order a reader allocates them: the root, the
// branch array, each branch's leaf, then the null link's default target. Every link holds the
// distance from itself to its target; an empty array links nothing and takes no bytes.
TEST(BlobWriteTransfer, RecordsFollowInTheReadersOrderWithTheirLinksRewritten)
{
    Source source;
    dynamic_array<uint8_t> image(kMemTempAlloc);
    BlobWriteTransfer layout(image);
    layout.TransferRoot(source.root);

    const size_t branchesAt = sizeof(Root);
    const size_t firstLeafAt = branchesAt + 2 * sizeof(Branch);
    const size_t secondLeafAt = firstLeafAt + sizeof(Leaf);
    const size_t defaultLeafAt = secondLeafAt + sizeof(Leaf);
    ASSERT_EQ(image.size(), defaultLeafAt + sizeof(Leaf));
    const PlacedImage placed(image);
    const Root& root = placed.At<Root>(0);
    EXPECT_EQ(root.branchCount, 2u);
    EXPECT_EQ(root.code, 0xC0DEu);
    EXPECT_EQ(root.branches.GetOffset(), int64_t(branchesAt - offsetof(Root, branches)));
    EXPECT_EQ(root.emptyCount, 0u);
    EXPECT_TRUE(root.empty.IsNull());
    EXPECT_EQ(root.none.GetOffset(), int64_t(defaultLeafAt - offsetof(Root, none)));
    EXPECT_EQ(root.none->tag, 7u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const size_t branchAt = branchesAt + i * sizeof(Branch);
        const Branch& branch = placed.At<Branch>(branchAt);
        EXPECT_EQ(branch.id, 10 + i);
        EXPECT_EQ(branch.leaf.GetOffset(), int64_t((i == 0 ? firstLeafAt : secondLeafAt) - branchAt - offsetof(Branch, leaf)));
        EXPECT_EQ(branch.leaf->tag, 100 + i);
    }
    // The source keeps its null link.
    EXPECT_TRUE(source.root.none.IsNull());
    EXPECT_EQ(MeasureBlob(source.root), image.size());
}

// Layouts append: a second blob starts at its root's alignment after the first.
TEST(BlobWriteTransfer, SecondRootStartsAlignedAfterTheFirst)
{
    Leaf leaf;
    Root root;
    dynamic_array<uint8_t> image(kMemTempAlloc);
    BlobWriteTransfer layout(image);
    layout.TransferRoot(leaf);
    layout.TransferRoot(root);
    ASSERT_EQ(image.size(), alignof(Root) + sizeof(Root) + sizeof(Leaf));
    EXPECT_EQ(PlacedImage(image).At<Root>(alignof(Root)).none.GetOffset(), int64_t(sizeof(Root) - offsetof(Root, none)));
}
}
