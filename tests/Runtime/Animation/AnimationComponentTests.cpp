#include "AnimationTestSupport.h"
#include "LegacyAnimationFixtures.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "TestSupport/StoredObjects.h"
#include "TestSupport/TestRenderer.h"

namespace animtest
{
namespace
{
class AnimationComponentTest : public LegacyAnimationTest
{
protected:
    // Reads stored Animation fields into a new component.
    Animation& ReadAnimation(const StoredObject& stored)
    {
        Animation& animation = Attach<Animation>(MakeNode("Stored"));
        EXPECT_TRUE(ReadStored(animation, stored));
        return animation;
    }
    // A component with a playing PassProbe clip on its own root; the probe journals `tag`.
    std::pair<Animation*, PassProbe*> MakeProbed(int tag)
    {
        Transform& root = MakeNode("Probed");
        auto& probe = Attach<PassProbe>(root);
        probe.tag = tag;
        Animation& animation = MakeAnimation(root, {&MakeClip(PassProbeClip("Probe"))});
        animation.Play("Probe", kStopSameLayer);
        return {&animation, &probe};
    }
};

std::string StoredFields(const std::string& extra)
{
    return R"({"m_Enabled": 1, "m_WrapMode": 2, "m_PlayAutomatically": false, "m_AnimatePhysics": true)" + extra + "}";
}
}

TEST_F(AnimationComponentTest, TheStoredLayoutRoundTripsAndOlderDataConverts)
{
    Animation& written = Attach<Animation>(MakeNode("Written"));
    written.SetWrapMode(4);
    written.SetCullingType(kCullingBasedOnRenderers);
    written.SetAnimatePhysics(true);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(written, bytes, 0);
    Animation& read = Attach<Animation>(MakeNode("Read"));
    ASSERT_TRUE(ReadObjectFromBytes(read, bytes, 0));
    EXPECT_EQ(read.GetWrapMode(), 4);
    EXPECT_EQ(read.GetCullingType(), 1);
    EXPECT_TRUE(read.GetAnimatePhysics());
    EXPECT_TRUE(read.GetPlayAutomatically());

    for (const char* stored : {"2", "3"})
    {
        Animation& animation = ReadAnimation(DescribeStored("Animation", StoredFields(std::string(R"(, "m_CullingType": )") + stored)));
        EXPECT_EQ(animation.GetCullingType(), 1) << stored;
        EXPECT_EQ(animation.GetWrapMode(), 2);
    }
    // Version 2 kept a visibility flag, also under an older name.
    for (const char* name : {"m_AnimateOnlyIfVisible", "m_AnimateIfVisible"})
    {
        for (bool onlyIfVisible : {false, true})
        {
            // The culling type's place holds the flag's byte first.
            StoredObject stored = DescribeStored("Animation", StoredFields(onlyIfVisible ? R"(, "m_CullingType": 1)" : ""));
            stored.tree.GetNode(0).m_Version = 2;
            const size_t flag = FindStoredField(stored.tree, "m_CullingType");
            stored.tree.SetName(flag, name);
            stored.tree.SetType(flag, "bool");
            stored.tree.GetNode(flag).m_ByteSize = 1;
            Animation& animation = ReadAnimation(stored);
            EXPECT_EQ(animation.GetCullingType(), onlyIfVisible ? 1 : 0) << name;
            EXPECT_EQ(animation.GetWrapMode(), 2) << name;
        }
    }

    // The old name of the animate-physics flag.
    StoredObject renamed = DescribeStored("Animation", StoredFields(""));
    RenameStoredField(renamed.tree, "m_AnimatePhysics", "m_PlayFixedFrameRate");
    EXPECT_TRUE(ReadAnimation(renamed).GetAnimatePhysics());
}

TEST_F(AnimationComponentTest, PostLoadPlaysTheDefaultClipOnlyForLoadAndActivation)
{
    for (int mode : {0x2, 0x1, 0x8})
    {
        Transform& root = MakeNode("Auto");
        Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Walk", 1))});
        animation.SetPlayAutomatically(true);
        animation.OnPostLoad(mode);
        EXPECT_EQ(animation.IsPlaying(), mode != 0x2) << mode;
    }
}

// Deletion cleans up on the main thread and frees on the batch-delete thread, while the main
// thread goes on (at shutdown, to the clips): the states must have left their clips' lists by the
// end of the cleanup, or freeing them races the clip's own cleanup of the same list.
TEST_F(AnimationComponentTest, TheMainThreadHalfOfDeletionTakesTheStatesOutOfTheirClips)
{
    Transform& root = MakeNode("Deleted");
    AnimationClip& clip = MakeClip(LinearPositionClip("Walk", 2));
    Animation& animation = MakeAnimation(root, {&clip});
    animation.Play("Walk", kStopSameLayer);
    ASSERT_NE(animation.CrossFadeQueued("Walk", 0.25f, kCompleteOthers, kStopSameLayer), nullptr); // a queued clone of the clip
    ASSERT_FALSE(clip.GetLegacyStates().IsEmpty());
    {
        ObjectRegistryLockScope lock;
        Object::PreDeleteCleanup(&animation);
    }
    EXPECT_TRUE(clip.GetLegacyStates().IsEmpty());
    EXPECT_TRUE(animation.GetQueue().empty());
    Object::DeleteAfterCleanup(&animation);
}

// A renderer of the destroyed hierarchy can outlive the Animation's cleanup (it comes later in the
// batch, or in the next one): by then the Animation must no longer listen to it, or the renderer's
// events reach an object the deleting thread is freeing.
TEST_F(AnimationComponentTest, TheMainThreadHalfOfDeletionStopsListeningToTheRenderers)
{
    Transform& root = MakeNode("CulledAndDeleted");
    auto& renderer = Attach<TestRenderer>(MakeNode("Body", &root));
    Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Walk", 2))});
    animation.SetCullingType(kCullingBasedOnRenderers);
    animation.Play("Walk", kStopSameLayer);
    ASSERT_EQ(animation.GetCachedRenderers().size(), 1u);
    {
        ObjectRegistryLockScope lock;
        Object::PreDeleteCleanup(&animation);
    }
    EXPECT_TRUE(animation.GetCachedRenderers().empty());
    renderer.BecameVisible();
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    Object::DeleteAfterCleanup(&animation);
}

TEST_F(AnimationComponentTest, RenderersDriveCullingAndTheirDestructionLeavesTheCache)
{
    Transform& root = MakeNode("Culled");
    Transform& child = MakeNode("Body", &root);
    auto& renderer = Attach<TestRenderer>(child);
    Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Walk", 2))});
    animation.SetCullingType(kCullingBasedOnRenderers);
    animation.Play("Walk", kStopSameLayer);
    ASSERT_EQ(animation.GetCachedRenderers().size(), 1u);
    EXPECT_FALSE(animation.GetManagerNode().IsInList());

    // Turning visible updates at once: the pose of the current time is written.
    root.SetLocalPosition(Vector3f(-1.0f, 0.0f, 0.0f));
    renderer.BecameVisible();
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    EXPECT_EQ(root.GetLocalPosition().x, 0.0f);

    DestroyObjectImmediate(&renderer);
    EXPECT_TRUE(animation.GetCachedRenderers().empty());
    EXPECT_FALSE(animation.IsVisible());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
}

TEST_F(AnimationComponentTest, ADestroyedTargetMakesTheNextSampleRebindAndTheRestAnimates)
{
    Transform& root = MakeNode("Rebound");
    Transform& arm = MakeNode("Arm", &root);
    std::string fields = LinearPositionClip("Walk", 2, "Arm");
    const std::string rootCurve = R"({"path": "", "curve": {"m_Curve": [{"time": 0, "value": {"x": 0, "y": 3, "z": 0}}]}}, )";
    fields.insert(fields.find("{\"path\": \"Arm\""), rootCurve);
    Animation& animation = MakeAnimation(root, {&MakeClip(fields)});
    animation.Play("Walk", kStopSameLayer);
    animation.UpdateAnimation(0.5);
    EXPECT_FLOAT_EQ(arm.GetLocalPosition().x, 5.0f);
    ASSERT_EQ(animation.GetBoundCurves().size(), 2u);

    DestroyObjectImmediate(&arm.GetGameObject());
    root.SetLocalPosition(Vector3f());
    animation.UpdateAnimation(0.75);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().y, 3.0f);
    EXPECT_EQ(animation.GetAffectedTransforms().size(), 1u);
}

TEST_F(AnimationComponentTest, AnimatePhysicsMovesAListedComponentAndOnlyStoresOtherwise)
{
    Transform& root = MakeNode("Mover");
    Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Walk", 2))});
    LegacyAnimationManager& manager = *GetLegacyAnimationManager();
    animation.SetAnimatePhysics(true); // not listed yet: only stored
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    animation.SetAnimatePhysics(false);
    animation.Play("Walk", kStopSameLayer);
    ASSERT_EQ(manager.GetList(false).First(), &animation.GetManagerNode());
    animation.SetAnimatePhysics(true);
    EXPECT_TRUE(manager.GetList(false).IsEmpty());
    EXPECT_EQ(manager.GetList(true).First(), &animation.GetManagerNode());
}

TEST_F(AnimationComponentTest, TheManagerUpdatesInJoiningOrderAndHonoursChangesDuringThePass)
{
    auto [a, probeA] = MakeProbed(1);
    auto [b, probeB] = MakeProbed(2);
    auto [c, probeC] = MakeProbed(3);
    auto [d, probeD] = MakeProbed(4);
    d->SetEnabled(false);
    LegacyAnimationManager& manager = *GetLegacyAnimationManager();
    IntrusiveList<Animation>& list = manager.GetList(false);
    manager.UpdateList(list, 0.1);
    EXPECT_EQ(DeliveryJournal(), (std::vector<int>{1, 2, 3}));

    // A disables B, which waits in the pass; C enables D, which joins for the next pass.
    probeA->toggled = b;
    probeC->toggled = d;
    probeC->enableToggled = true;
    DeliveryJournal().clear();
    manager.UpdateList(list, 0.2);
    EXPECT_EQ(DeliveryJournal(), (std::vector<int>{1, 3}));
    DeliveryJournal().clear();
    probeA->toggled = probeC->toggled = nullptr;
    manager.UpdateList(list, 0.3);
    EXPECT_EQ(DeliveryJournal(), (std::vector<int>{1, 3, 4}));
    (void)probeB;
    (void)probeD;
}
}
