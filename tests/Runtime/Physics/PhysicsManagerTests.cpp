/*
 * Checks the physics manager's settings: the defaults of a fresh manager, what stored data of
 * several shapes reads back as, and how the layer matrix and ignored collider pairs steer the
 * filter shader. Stored objects are described in JSON that names just the fields a test cares
 * about, then read into a manager, sometimes after their type tree is edited. Tests that reach the
 * manager through global state, such as those of the filter shader, install it first; the others
 * work on a loose one.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Physics/PhysicsFilterShader.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"

namespace
{
constexpr ClassID kTestColliderClassID = 56;
constexpr ClassID kTestBoxColliderClassID = 65;

class PhysicsManagerSettings : public PhysicsManagerTest
{
};
}

TEST_F(PhysicsManagerSettings, FreshManagerHoldsTheDefaults)
{
    PhysicsManager& manager = MakeManager();
    EXPECT_EQ(manager.GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
    EXPECT_FLOAT_EQ(manager.GetBounceThreshold(), 2.0f);
    EXPECT_FLOAT_EQ(manager.GetSleepThreshold(), 0.005f);
    EXPECT_FLOAT_EQ(manager.GetDefaultContactOffset(), 0.01f);
    EXPECT_EQ(manager.GetSolverIterationCount(), 6);
    EXPECT_EQ(manager.GetSolverVelocityIterations(), 1);
    EXPECT_TRUE(manager.GetQueriesHitTriggers());
    EXPECT_FALSE(manager.GetEnableAdaptiveForce());
    // A pair is looked up in both orders because the matrix need not be symmetric: (0, 3) and (3,
    // 0) are separate bits. The assert stops at the first wrong pair instead of reporting
    // hundreds.
    for (int a = 0; a < PhysicsManager::kLayerCount; ++a)
        for (int b = 0; b < PhysicsManager::kLayerCount; ++b)
            ASSERT_FALSE(manager.GetIgnoreLayerCollision(a, b));
    EXPECT_TRUE(manager.IsRigidbodyClassPresent());
    const dynamic_array<int32_t>& colliders = manager.GetColliderClasses();
    EXPECT_EQ(std::count(colliders.begin(), colliders.end(), kTestColliderClassID), 0) << "abstract classes are skipped";
    EXPECT_EQ(std::count(colliders.begin(), colliders.end(), kTestBoxColliderClassID), 1);
}

TEST_F(PhysicsManagerSettings, StoredSolverCountsAreClampedIntoOneTo255)
{
    // The counts come in through stored data, so it is the clamp on reading that is tested. -5 has
    // to be compared as a signed number: wrapped to unsigned it would be huge and end at 255
    // instead of 1.
    const std::pair<int, int> cases[] = {{0, 1}, {300, 255}, {-5, 1}, {12, 12}};
    for (auto [stored, expected] : cases)
    {
        // A fresh manager for each case, so that no count is left over from the case before.
        PhysicsManager& manager = MakeManager();
        const std::string count = std::to_string(stored);
        ASSERT_TRUE(ReadStored(manager, DescribePhysicsManager("{\"m_SolverIterationCount\": " + count + ", \"m_SolverVelocityIterations\": " + count + "}")));
        EXPECT_EQ(manager.GetSolverIterationCount(), expected) << stored;
        EXPECT_EQ(manager.GetSolverVelocityIterations(), expected) << stored;
    }
}

TEST_F(PhysicsManagerSettings, ContactOffsetMustBePositive)
{
    PhysicsManager& manager = MakeManager();
    // Zero is already refused, not just negative values, and the default of 0.01 stays in place.
    ASSERT_TRUE(ReadStored(manager, DescribePhysicsManager("{\"m_DefaultContactOffset\": 0}")));
    EXPECT_EQ(Logged("The default contact offset must be greater than zero"), 1);
    EXPECT_FLOAT_EQ(manager.GetDefaultContactOffset(), 0.01f);
    manager.SetDefaultContactOffset(0.02f);
    EXPECT_FLOAT_EQ(manager.GetDefaultContactOffset(), 0.02f);
    manager.SetDefaultContactOffset(-1.0f);
    EXPECT_EQ(Logged("The default contact offset must be greater than zero"), 2);
    // A refused value leaves the last accepted one, 0.02, and does not fall back to the default of
    // 0.01.
    EXPECT_FLOAT_EQ(manager.GetDefaultContactOffset(), 0.02f);
}

TEST_F(PhysicsManagerSettings, FormerFieldNamesAreRead)
{
    PhysicsManager& version1 = MakeManager();
    // The stored value is the opposite of the default true, so a field whose old name went
    // unrecognised would show up as true.
    StoredObject stored = DescribePhysicsManager("{\"m_QueriesHitTriggers\": false}");
    stored.tree.GetNode(0).m_Version = 1;
    RenameStoredField(stored.tree, "m_QueriesHitTriggers", "m_RaycastsHitTriggers");
    ASSERT_TRUE(ReadStored(version1, stored));
    EXPECT_FALSE(version1.GetQueriesHitTriggers());

    // Here the root's version is left as described, so the misspelt name has to be accepted at the
    // current version. 5 differs from the default of 2.
    PhysicsManager& misspelt = MakeManager();
    stored = DescribePhysicsManager("{\"m_BounceThreshold\": 5}");
    RenameStoredField(stored.tree, "m_BounceThreshold", "m_BounceTreshold");
    ASSERT_TRUE(ReadStored(misspelt, stored));
    EXPECT_FLOAT_EQ(misspelt.GetBounceThreshold(), 5.0f);
}

TEST_F(PhysicsManagerSettings, EveryTransferBackendKeepsTheFieldsAndTheirOrder)
{
    // 4294967287 is 0xFFFFFFF7, all bits but bit 3, so row 0 ignores layer 3. Only that one row is
    // stored.
    const StoredObject stored = DescribePhysicsManager(
        "{\"m_Gravity\": {\"x\": 1, \"y\": -3, \"z\": 2}, \"m_BounceThreshold\": 4, \"m_SolverIterationCount\": 9,"
        " \"m_EnableAdaptiveForce\": true, \"m_LayerCollisionMatrix\": [4294967287]}");
    const char* const order[] = {"m_Gravity", "m_DefaultMaterial", "m_BounceThreshold", "m_SleepThreshold",
                                 "m_DefaultContactOffset", "m_SolverIterationCount", "m_SolverVelocityIterations",
                                 "m_QueriesHitTriggers", "m_EnableAdaptiveForce", "m_LayerCollisionMatrix"};
    std::vector<std::string> names;
    // Node 0 is the root. Keeping depth 1 leaves the manager's direct fields and drops what is
    // nested in them, such as the x, y and z of the gravity.
    for (size_t i = 1; i < stored.tree.GetNodeCount(); ++i)
        if (stored.tree.GetNode(i).m_Depth == 1)
            names.emplace_back(stored.tree.GetNameText(i));
    EXPECT_EQ(names, std::vector<std::string>(std::begin(order), std::end(order)));
    EXPECT_EQ(stored.tree.GetNode(0).m_Version, 2);

    PhysicsManager& source = MakeManager();
    ASSERT_TRUE(ReadStored(source, stored));
    // The gravity, threshold, count, switch and (0, 3) bit all differ from the defaults, so a
    // backend that read nothing would fail here.
    auto expectSame = [](const PhysicsManager& m) {
        EXPECT_EQ(m.GetGravity(), Vector3f(1.0f, -3.0f, 2.0f));
        EXPECT_FLOAT_EQ(m.GetBounceThreshold(), 4.0f);
        EXPECT_EQ(m.GetSolverIterationCount(), 9);
        EXPECT_TRUE(m.GetEnableAdaptiveForce());
        EXPECT_TRUE(m.GetIgnoreLayerCollision(0, 3));
        EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 0)) << "rows read short are completed with every bit set";
    };
    expectSame(source);

    // The plain writer and reader: the same order without names.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryBlockWriter writer(bytes);
    StreamWriteTransfer write(writer, kTransferNoOptions);
    source.VirtualTransfer(write);
    writer.Complete();
    PhysicsManager& plain = MakeManager();
    // The reader takes the buffer's pointer and size as they are at this moment, so the writer has
    // to be completed before it is made.
    MemoryBlockReader plainStream(bytes.data(), bytes.size());
    StreamReadTransfer plainRead(plainStream, kTransferNoOptions, kMemBaseObject);
    plain.VirtualTransfer(plainRead);
    // Without names, a field read out of order shifts those after it, which shows as wrong values
    // or as a read past the end.
    EXPECT_FALSE(plainStream.HasFailed());
    expectSame(plain);

    // Big-endian data through the swapping reader.
    const StoredObject big = DescribePhysicsManager(
        "{\"m_Gravity\": {\"x\": 1, \"y\": -3, \"z\": 2}, \"m_BounceThreshold\": 4, \"m_SolverIterationCount\": 9,"
        " \"m_EnableAdaptiveForce\": true, \"m_LayerCollisionMatrix\": [4294967287]}", true);
    PhysicsManager& swapped = MakeManager();
    // Only the bytes are handed over, not the type tree, so this reader too depends on the field
    // order.
    MemoryBlockReader swappedStream(big.bytes.data(), big.bytes.size());
    SwappedStreamReadTransfer swappedRead(swappedStream, kTransferNoOptions, kMemBaseObject);
    swapped.VirtualTransfer(swappedRead);
    EXPECT_FALSE(swappedStream.HasFailed());
    expectSame(swapped);
}

TEST_F(PhysicsManagerSettings, TheDefaultMaterialReferenceIsVisitedWithItsFlag)
{
    // Notes each reference the transfer visits and returns its id unchanged, so the remapping
    // leaves the manager as it was.
    struct Visits : GenerateIDFunctor
    {
        InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags flags) override
        {
            seen.push_back({id, flags});
            return id;
        }
        std::vector<std::pair<InstanceID, TransferMetaFlags>> seen;
    } visits;
    PhysicsManager& manager = MakeManager();
    ReferenceRemapTransfer remap(kTransferNoOptions, false);
    remap.SetGenerateIDFunctor(&visits);
    manager.VirtualTransfer(remap);
    // The material is the only reference the manager holds; a second one would need this count
    // changed.
    ASSERT_EQ(visits.seen.size(), 1u);
    EXPECT_TRUE(visits.seen[0].second & 0x800);
}

TEST_F(PhysicsManagerSettings, LayersOutsideTheMatrixAreAnErrorAndCollide)
{
    PhysicsManager& manager = MakeManager();
    manager.IgnoreLayerCollision(3, 7, true);
    // 32 is the first layer past the end, tried on either side of the pair, and -1 is below the
    // start. Each lookup logs once, which makes three messages.
    for (auto [a, b] : {std::pair{32, 0}, std::pair{0, 32}, std::pair{-1, 3}})
        EXPECT_FALSE(manager.GetIgnoreLayerCollision(a, b));
    EXPECT_EQ(Logged("layer numbers must be between 0 and 31"), 3);
    // The valid pair set beforehand still reads as ignored after the refused lookups.
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(3, 7));
}

TEST_F(PhysicsManagerSettings, DefaultMaterialIsPointSixPointSixZero)
{
    PhysicsKit::Material* material = GetPhysicsSDK()->getMaterial(0);
    // Spoils the friction of the SDK's shared material first, so the 0.6 read afterwards must have
    // been put there by OnPostLoad, which changes this same material in place.
    material->setDynamicFriction(1.0f);
    PhysicsManager& manager = MakeInstalledManager();
    manager.OnPostLoad(0);
    EXPECT_FLOAT_EQ(material->getDynamicFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material->getStaticFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.0f);
}

namespace
{
// One call of the filter shader: the attributes and two data words of the first object (A) and the
// second (B), then the answer and pair flags expected. In the cases, word 0 holds the layer in its
// low bits with the wanted reports above it, and word 2 holds the collision detection bits.
struct FilterCase
{
    const char* name;
    uint32_t attributes0, word0A, word2A;
    uint32_t attributes1, word0B, word2B;
    PhysicsKit::FilterFlags filter;
    PhysicsKit::PairFlags flags;
};

// Words 1 and 3 carry the collider's identity, which matters only for ignored pairs, so they stay
// zero here.
PhysicsKit::FilterData Data(uint32_t word0, uint32_t word2) { return {word0, 0, word2, 0}; }
}

TEST_F(PhysicsManagerSettings, FilterShaderAnswersEveryCase)
{
    PhysicsManager& manager = MakeInstalledManager();
    manager.IgnoreLayerCollision(3, 7, false);
    // Row 3 lacks bit 7, row 7 keeps bit 3.
    const StoredObject stored = DescribePhysicsManager(
        "{\"m_LayerCollisionMatrix\": [4294967295, 4294967295, 4294967295, 4294967167]}");
    // 4294967167 is 0xFFFFFFFF less 128, which is bit 7. Rows 4 to 31 are not stored and are
    // completed with every bit set, so the answer for layers 3 and 7 depends on which object comes
    // first.
    ASSERT_TRUE(ReadStored(manager, stored));
    const uint32_t trigger = PhysicsKit::kFilterObjectTrigger;
    // The reports sit eight bits up in word 0: 0x21C00 shifted right by 8 gives the 0x21C expected
    // in the pair flags.
    const uint32_t stay = 0x21C00;
    // In word 2, bit 4 alone adds 0x801 only against an object with attributes 0; with bit 8 as
    // well (12) it is also added against attributes 1. Suppressed pairs expect no flags at all.
    const FilterCase cases[] = {
        {"plain contact", 1, 0, 2, 0, 0, 1, 0, 0x401},
        {"first on 3, second on 7: suppressed", 1, 3, 2, 0, 7, 1, 2, 0},
        {"first on 7, second on 3: collides", 1, 7, 2, 0, 3, 1, 0, 0x401},
        {"trigger gets trigger defaults and the reports asked for", trigger, 0, 1, 1, stay, 2, 0, 0x14 | 0x21C},
        {"contact with reports", 1, stay, 2, 0, 0, 1, 0, 0x401 | 0x21C},
        {"continuous body against static", 1, 0, 2 | 4, 0, 0, 1, 0, 0x401 | 0x801},
        {"continuous body against dynamic", 1, 0, 2 | 4, 1, 0, 2, 0, 0x401},
        {"continuous-dynamic against dynamic", 1, 0, 2 | 12, 1, 0, 2, 0, 0x401 | 0x801},
        {"detection off", 1, 0, 2 | 0x10, 0, 0, 1, 2, 0},
    };
    for (const FilterCase& c : cases)
    {
        // Reset for each case, since the shader writes into it and a suppressed pair must leave it
        // at zero.
        PhysicsKit::PairFlags flags = 0;
        const PhysicsKit::FilterFlags answer = PhysicsFilterShader(c.attributes0, Data(c.word0A, c.word2A), c.attributes1,
                                                                   Data(c.word0B, c.word2B), flags, nullptr, 0);
        EXPECT_EQ(answer, c.filter) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

TEST_F(PhysicsManagerSettings, FilterShaderSuppressesPairsAColliderIgnores)
{
    MakeInstalledManager();
    // A collider's identity is joined from word 3 as the high half and word 1 as the low half: 1
    // and 0x10 make 0x100000010. The query matches in one order only, so swapping the objects
    // below must give the default answer.
    SetIgnoredColliderPairQuery([](uintptr_t first, uintptr_t second) { return first == 0x100000010 && second == 0x20; });
    PhysicsKit::PairFlags flags = 0;
    const PhysicsKit::FilterData first{0, 0x10, 2, 1};
    const PhysicsKit::FilterData second{0, 0x20, 1, 0};
    EXPECT_EQ(PhysicsFilterShader(1, first, 0, second, flags, nullptr, 0), PhysicsKit::kFilterSuppress);
    EXPECT_EQ(PhysicsFilterShader(0, second, 1, first, flags, nullptr, 0), PhysicsKit::kFilterDefault) << "the first collider's set only";
    // The query is global and would otherwise stay set for later tests. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    SetIgnoredColliderPairQuery(nullptr);
}
