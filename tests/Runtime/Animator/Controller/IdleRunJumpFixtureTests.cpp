// The Idle -> Run -> Jump controller as a game ships it: written by the data builder from the
// Kinemo fixture, loaded through the persistent manager with its clips, then stepped by a
// controller playable at an eighth of a second (exact in binary) per frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
using kinemo::NameHash;

// Sums of eighths carry no rounding error, so six frames make exactly 0.75 and the tests can name
// the very step on which a state changes.
constexpr float kFrame = 0.125f;
constexpr int64_t kControllerPathID = 1;
// In the order in which the controller is expected to list its clips; the first test compares them
// position by position.
constexpr int64_t kClipPathIDs[] = { 2, 3, 4, 5, 6 };

// A file that cannot be opened gives an empty string here, not an error.
std::string IdleRunJumpJson()
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/Kinemo/Fixtures/IdleRunJump.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every test gets its own folder, written file, managers and playable. TearDown takes them apart
// roughly in reverse, because the later pieces are built on the earlier ones.
class IdleRunJumpFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A file system may already exist. Only one created here is destroyed again, but the
        // current directory is put back in both cases.
        m_OwnsFileSystem = GetVirtualFileSystem() == nullptr;
        if (m_OwnsFileSystem)
            CreateVirtualFileSystem();
        m_SavedDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        GetVirtualFileSystem()->SetCurrentDirectory(m_Folder.path.c_str());
        CreatePersistentManager();
        fileprobes::WriteFixture(m_Folder.path, "idlerunjump.assets", IdleRunJumpJson());
        // The bare file name works because the current directory was set to the temporary folder
        // above.
        ASSERT_EQ(GetPersistentManager().LoadWholeFileAndIntegrate("idlerunjump.assets"), 0);
        DirectorManager::Create();
        playable = AnimationPlayable::CreateWithAllocator<AnimatorControllerPlayable>(allocator);
        controller = PPtr<AnimatorController>(IDOf(kControllerPathID)).Get();
        ASSERT_NE(controller, nullptr);
        playable->SetController(controller);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the playable may never
        // have been made.
        if (playable != nullptr)
        {
            AnimationPlayable::ReleaseTree(*playable);
            // Has to be given the same allocator that CreateWithAllocator used.
            playable->DestroyTree(allocator);
        }
        DirectorManager::Destroy();
        // IDOf asks the persistent manager, so the objects must be freed before that manager is
        // destroyed. Looking them up by ID also copes with a load that stopped halfway, as IDs
        // without an object are skipped.
        for (int64_t pathID : kClipPathIDs)
            if (Object* clip = GetInstanceIDMap().Find(IDOf(pathID)))
                Object::DestroyAndFree(clip);
        if (Object* loaded = GetInstanceIDMap().Find(IDOf(kControllerPathID)))
            Object::DestroyAndFree(loaded);
        DestroyPersistentManager();
        GetVirtualFileSystem()->SetCurrentDirectory(m_SavedDirectory.c_str());
        if (m_OwnsFileSystem)
            DestroyVirtualFileSystem();
    }

    static InstanceID IDOf(int64_t pathID) { return GetPersistentManager().GetInstanceIDForFileObject("idlerunjump.assets", pathID); }

    // The layer's current state and the one a transition leads to (0 when none).
    std::pair<uint32_t, uint32_t> States() const
    {
        AnimatorStateInfo current;
        AnimatorStateInfo next;
        // A missing current state fails the test, while a missing next state is an ordinary
        // answer.
        EXPECT_TRUE(playable->GetAnimatorStateInfo(0, 0, current));
        return { current.nameHash, playable->GetAnimatorStateInfo(0, 1, next) ? next.nameHash : 0u };
    }

    fileprobes::TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
    bool m_OwnsFileSystem = false;
    kinemo::memory::KinemoAllocator allocator { kMemAnimation };
    AnimatorControllerPlayable* playable = nullptr;
    AnimatorController* controller = nullptr;
};
}

TEST_F(IdleRunJumpFixture, TheLoadedControllerKeepsItsParametersAndClips)
{
    ASSERT_TRUE(playable->IsValid());
    EXPECT_EQ(playable->GetLayerCount(), 1);
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(controller->GetAnimationClips().size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(controller->GetAnimationClips()[k].GetInstanceID(), IDOf(kClipPathIDs[k])) << k;
    // Each variable starts with a value other than the expected one, so a getter that leaves it
    // untouched fails the test.
    float speed = 0.0f;
    bool grounded = false;
    bool jump = true;
    EXPECT_EQ(playable->GetFloat(NameHash("Speed"), speed), kParameterSucceeded);
    EXPECT_EQ(speed, 1.5f);
    EXPECT_EQ(playable->GetBool(NameHash("Grounded"), grounded), kParameterSucceeded);
    EXPECT_TRUE(grounded);
    EXPECT_EQ(playable->GetBool(NameHash("Jump"), jump), kParameterSucceeded);
    EXPECT_FALSE(jump);
}

TEST_F(IdleRunJumpFixture, IdleBlendsIntoRunFromItsExitTimeAndJumpFollowsTheTrigger)
{
    // Idle plays alone until the step that reaches its exit time 0.75, the transition lasts 0.25.
    for (int step = 1; step <= 5; ++step)
    {
        playable->UpdateStateMachines(kFrame);
        EXPECT_EQ(States(), std::make_pair(NameHash("Idle"), 0u)) << step;
    }
    // Sixth step: 6 x 0.125 = 0.75, the exit time, so Run appears as the next state.
    playable->UpdateStateMachines(kFrame);
    EXPECT_EQ(States(), std::make_pair(NameHash("Idle"), NameHash("Run")));
    playable->UpdateStateMachines(kFrame);
    EXPECT_EQ(States(), std::make_pair(NameHash("Idle"), NameHash("Run")));
    // Two steps after the start, 2 x 0.125 = 0.25 has passed, the whole transition, and Run stands
    // alone.
    playable->UpdateStateMachines(kFrame);
    EXPECT_EQ(States(), std::make_pair(NameHash("Run"), 0u));

    // The trigger moves Run to Jump at once (no duration) and is used up by that transition.
    playable->UpdateStateMachines(kFrame);
    // One step without the trigger shows that Run does not leave by itself here.
    EXPECT_EQ(States(), std::make_pair(NameHash("Run"), 0u));
    ASSERT_EQ(playable->SetTrigger(NameHash("Jump")), kParameterSucceeded);
    playable->UpdateStateMachines(kFrame);
    EXPECT_EQ(States(), std::make_pair(NameHash("Jump"), 0u));
    // Starts true, so the false below must have come from GetBool.
    bool jump = true;
    playable->GetBool(NameHash("Jump"), jump);
    EXPECT_FALSE(jump);
}
