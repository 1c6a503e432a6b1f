/*
 * Checks two walks over object references. ReferenceRemapTransfer hands each PPtr it meets to a
 * functor, which records the ID and flags and answers with a new ID; the tests compare the
 * recorded visits and then the IDs left in the probe. CollectReferencedObjects starts from one
 * object and gathers the IDs it can reach, and the ReferenceProbes fixture supplies the linked
 * objects.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Serialize/Fixtures/TransferProbes.h"
#include "Runtime/Serialize/Transfer/CollectReferencedObjects.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

using namespace probes;

namespace
{
// Records every visit and answers id + 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags metaFlags) override
    {
        visits.push_back({id, metaFlags});
        // The answer differs from the ID passed in, so a write-back is visible: -12 becomes 988
        // and -18 becomes 982.
        return id + 1000;
    }
    std::vector<std::pair<InstanceID, TransferMetaFlags>> visits;
};

class ReferenceProbes : public ::testing::Test
{
protected:
    ReferenceProbe* Make()
    {
        auto* probe = static_cast<ReferenceProbe*>(Object::Produce(ReferenceProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(probe);
        return probe;
    }
    // Runs after a failed ASSERT too, so the probes from Make are freed here and a test must not
    // free them itself.
    void TearDown() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
    }
    std::vector<Object*> m_Made;
};
}

TEST(ReferenceRemapTransfer, ReportsInheritedFlagsAndWritesBackOnlyWhenAsked)
{
    for (bool writeBack : {false, true})
    {
        ReferenceProbe probe(kMemBaseObject);
        probe.m_Strong = PPtr<Object>(-12);
        probe.m_Weak = PPtr<Object>(-14);
        probe.m_Children = {PPtr<Object>(-16), PPtr<Object>(-18)};
        RecordingFunctor functor;
        ReferenceRemapTransfer transfer(kTransferNoOptions, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        probe.VirtualTransfer(transfer);

        // The elements of m_Children are visited in order with the flags of their field, and
        // m_Weak arrives with no flags. Both passes expect the same visits.
        std::vector<std::pair<InstanceID, TransferMetaFlags>> expected = {
            {-12, kTransferStrongReference}, {-14, 0}, {-16, kTransferStrongReference}, {-18, kTransferStrongReference}};
        EXPECT_EQ(functor.visits, expected);
        EXPECT_EQ(probe.m_Strong.GetInstanceID(), writeBack ? 988 : -12);
        EXPECT_EQ(probe.m_Children[1].GetInstanceID(), writeBack ? 982 : -18);
        EXPECT_EQ(probe.m_Value, 0);
    }
}

TEST(ReferenceRemapTransfer, VisitsMapsInKeyOrderKeyBeforeValue)
{
    // std::map orders by key, so the reference under 1 (-32) comes before the one under 2 (-30)
    // although it is listed second. The integer keys cause no visits.
    std::map<int32_t, PPtr<Object>> byKey = {{2, PPtr<Object>(-30)}, {1, PPtr<Object>(-32)}};
    RecordingFunctor functor;
    ReferenceRemapTransfer transfer(kTransferNoOptions, false);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(byKey, "m_ByKey", kTransferStrongReference);
    std::vector<std::pair<InstanceID, TransferMetaFlags>> expected = {{-32, kTransferStrongReference}, {-30, kTransferStrongReference}};
    EXPECT_EQ(functor.visits, expected);
}

TEST_F(ReferenceProbes, CollectorFollowsStrongReferencesOnly)
{
    ReferenceProbe* root = Make();
    ReferenceProbe* strong = Make();
    ReferenceProbe* weak = Make();
    ReferenceProbe* child = Make();
    ReferenceProbe* grandChild = Make();
    root->m_Strong = PPtr<Object>(strong->GetInstanceID());
    root->m_Weak = PPtr<Object>(weak->GetInstanceID());
    // root and strong refer to each other, so the walk has to skip IDs already gathered or it
    // would not end.
    strong->m_Children = {PPtr<Object>(child->GetInstanceID()), PPtr<Object>(root->GetInstanceID())};
    child->m_Strong = PPtr<Object>(grandChild->GetInstanceID());
    grandChild->m_Strong = PPtr<Object>(grandChild->GetInstanceID()); // itself

    InstanceIDSet ids;
    CollectReferencedObjects(*root, ids);
    // weak is reachable only through root's m_Weak, so four of the five probes are expected.
    EXPECT_EQ(ids, (InstanceIDSet{root->GetInstanceID(), strong->GetInstanceID(), child->GetInstanceID(),
                                  grandChild->GetInstanceID()}));
}

TEST_F(ReferenceProbes, CollectorWalksLongChainsWithoutDeepening)
{
    // A walk that called itself for each link would nest 200000 calls here and could exhaust the
    // stack.
    constexpr int kChainLength = 200000;
    std::vector<ReferenceProbe*> chain;
    for (int i = 0; i < kChainLength; ++i)
    {
        chain.push_back(Make());
        if (i > 0)
            chain[i - 1]->m_Strong = PPtr<Object>(chain[i]->GetInstanceID());
    }
    chain.back()->m_Strong = PPtr<Object>(123456); // not loadable: ignored
    InstanceIDSet ids;
    CollectReferencedObjects(*chain.front(), ids);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kChainLength));
}
