/*
 * Checks that the cache makes one declaration per vertex layout, serves it from a pending and
 * later a published map, and destroys each exactly once. A derived cache counts creations and
 * notes destroyed pointers. New declarations start out pending until PublishPending moves them,
 * after which lookups need no lock.
 */
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <vector>

#include "Runtime/GfxDevice/VertexDeclarationCache.h"

namespace
{
class CountingDeclarationCache : public VertexDeclarationCache
{
public:
    // Clear must run here, while DestroyDeclaration still resolves to this class and its members
    // are alive.
    ~CountingDeclarationCache() override { Clear(); }

    int created = 0;
    // A multiset, so that destroying the same declaration twice would show as two entries.
    std::multiset<const VertexDeclaration*> destroyed;

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelLayout&) override
    {
        ++created;
        return new VertexDeclaration;
    }
    void DestroyDeclaration(VertexDeclaration* declaration) override
    {
        destroyed.insert(declaration);
        delete declaration;
    }
};

VertexChannelLayout PositionAt(uint8_t offset)
{
    // Everything else is zeroed, so two layouts from this function differ in the offset byte
    // alone.
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = { 0, offset, 0, 3 };
    return layout;
}
} // namespace

TEST(VertexDeclarationCache, OneDeclarationPerLayoutFoundInPendingThenPublished)
{
    CountingDeclarationCache cache;
    VertexDeclaration* first = cache.GetVertexDeclaration(PositionAt(0));
    EXPECT_EQ(cache.GetVertexDeclaration(PositionAt(0)), first);
    EXPECT_EQ(cache.created, 1);
    EXPECT_EQ(cache.GetPendingCount(), 1u);

    VertexDeclaration* shifted = cache.GetVertexDeclaration(PositionAt(12));
    EXPECT_NE(shifted, first) << "layouts differing in one offset byte are different";
    EXPECT_EQ(cache.created, 2);

    cache.PublishPending();
    EXPECT_EQ(cache.GetPublishedCount(), 2u);
    EXPECT_EQ(cache.GetPendingCount(), 0u);
    EXPECT_EQ(cache.GetVertexDeclaration(PositionAt(12)), shifted);
    EXPECT_EQ(cache.created, 2);
}

TEST(VertexDeclarationCache, PublishedLookupsTakeNoLock)
{
    CountingDeclarationCache cache;
    VertexDeclaration* declaration = cache.GetVertexDeclaration(PositionAt(4));
    cache.PublishPending();
    // Publishing has to come first: the lookup under test must not need the creation mutex, which
    // stays locked to the end of the test.
    std::unique_lock<std::mutex> held(cache.GetCreationMutex());
    // Another thread finds the published declaration while the mutex is held here.
    std::future<VertexDeclaration*> found =
        std::async(std::launch::async, [&] { return cache.GetVertexDeclaration(PositionAt(4)); });
    // If the lookup did take the mutex, this would wait forever, so a regression appears as a hang
    // and not as a failed comparison.
    EXPECT_EQ(found.get(), declaration);
}

TEST(VertexDeclarationCache, ClearDestroysEachDeclarationOnceFromBothMaps)
{
    CountingDeclarationCache cache;
    std::vector<const VertexDeclaration*> made { cache.GetVertexDeclaration(PositionAt(0)) };
    cache.PublishPending();
    // Made after publishing, so one declaration sits in each map when Clear runs.
    made.push_back(cache.GetVertexDeclaration(PositionAt(8)));
    cache.Clear();
    EXPECT_EQ(cache.destroyed, std::multiset<const VertexDeclaration*>(made.begin(), made.end()));
    EXPECT_EQ(cache.GetPublishedCount() + cache.GetPendingCount(), 0u);
}
