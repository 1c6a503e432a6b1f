/*
 * Tests a store that sorts clips into numbered groups by their names and plays a group through one
 * audio source, in an audio world that is mixed offline. A name such as g3_a yields the number 3;
 * BuildGroups collects the clips of each number and adds a child object per group, and Play then
 * starts a clip of the group asked for. Clips and groups that cannot be used are logged, and what
 * has been reported is partly remembered in static fields, which SetUp clears for every test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Audio/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/LogLineCapture.h"
#include "TestSupport/OfflineAudioWorld.h"

namespace
{
using Game::RandomSoundGroup;
using Game::RandomSoundGroups;
using offlineaudio::Clip;
using ScriptClip = QuorlEngine::AudioClip;
using ScriptSource = QuorlEngine::AudioSource;

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

// Keeps the order of the names, because that order decides both the clip order within a group and
// the order of the child objects.
VArrayOf<ScriptClip*>* Clips(const std::vector<const char*>& names)
{
    VArrayOf<ScriptClip*>* clips = Vaxo::NewArrayOf<ScriptClip*>(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        Vaxo::ArrayAt<ScriptClip*>(clips, static_cast<int32_t>(i)) = Clip(names[i]);
    return clips;
}

// Group number -> the names of its clips in order.
std::map<int, std::vector<std::string>> GroupsOf(RandomSoundGroups* store)
{
    std::map<int, std::vector<std::string>> groups;
    // The numbers are probed one by one. Starting at -1 would reveal clips stored under the "no
    // group" result, and 20 lies above the highest group used here, 12.
    for (int number = -1; number <= 20; ++number)
    {
        RandomSoundGroup* group = nullptr;
        if (!store->groups->TryGetValue(number, group))
            continue;
        std::vector<std::string>& names = groups[number];
        for (int i = 0; i < group->clips->get_Count(); ++i)
            names.push_back(Vaxo::StringToUtf8(group->clips->get_Item(i)->get_name()));
    }
    return groups;
}

// Names come in sibling order, with the children of a new build after those already there; the
// sorting test relies on this.
std::vector<std::string> ChildNames(RandomSoundGroups* store)
{
    std::vector<std::string> names;
    QuorlEngine::Transform* parent = store->get_transform();
    for (int i = 0; i < parent->get_childCount(); ++i)
        names.push_back(Vaxo::StringToUtf8(parent->GetChild(i)->get_gameObject()->get_name()));
    return names;
}

class RandomSoundGroupsTest : public ::testing::Test
{
protected:
    // Each report is made once a run: every test starts as a run does.
    void SetUp() override
    {
        // These fields outlive the stores. Left as they are, a number or a missing store reported
        // in one test would stay silent in the next.
        Vaxo::Static<&RandomSoundGroups::reportedGroups>()->Clear();
        RandomSoundGroups::reportedMissingStore = false;
    }

    // A store on an object of its own, with a source of its own unless asked otherwise.
    RandomSoundGroups* MakeStore(bool withSource = true)
    {
        // Only the latest holder is remembered, so a test that makes a second store has to destroy
        // the first one itself.
        m_Holder = QuorlEngine::GameObject::New(Text("Sound Groups"));
        if (withSource)
            m_Holder->AddComponent<ScriptSource>()->set_playOnAwake(false);
        return m_Holder->AddComponent<RandomSoundGroups>();
    }

    void TearDown() override
    {
        // Destroyed at once and not at the end of a frame, since a following test may expect
        // Instance() to find no store.
        if (m_Holder != nullptr)
            QuorlEngine::Object::DestroyImmediate(m_Holder);
    }

    QuorlEngine::GameObject* m_Holder = nullptr;
};

TEST_F(RandomSoundGroupsTest, AClipNameGivesTheNumberBetweenThePrefixAndTheSeparator)
{
    // The number runs from the second character to the first separator, so g07_x gives 7 and
    // g4_1_2 gives 4. The result -1 means no group: zero, a negative number, missing digits, a
    // missing separator, an empty name, or a value too large for an int.
    const std::vector<std::pair<const char*, int>> cases = {
        {"g3_a", 3},  {"g07_x", 7}, {"g12_", 12}, {"x5_a", 5} /* the prefix is skipped, not compared */, {"g4_1_2", 4},
        {"g0_a", -1}, {"g-2_a", -1}, {"gx_a", -1}, {"g3", -1}, {"g_a", -1}, {"", -1}, {"g", -1}, {"g99999999999_a", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(RandomSoundGroups::GroupNumberOf(Text(name)), number) << name;
}

TEST_F(RandomSoundGroupsTest, ClipsAreSortedIntoGroupsByNumberInTheirOrder)
{
    // All cases build on this one store. Each build replaces the groups, while the child objects
    // of earlier builds stay.
    RandomSoundGroups* store = MakeStore();
    struct Case
    {
        std::vector<const char*> clips;
        std::map<int, std::vector<std::string>> groups;
        std::vector<std::string> children;
    };
    // g07_a and g7_b share the number 7, and the child takes its name from the text of the first
    // clip, "07".
    const std::vector<Case> cases = {
        {{"g3_a", "g3_b", "g1_a"}, {{3, {"g3_a", "g3_b"}}, {1, {"g1_a"}}}, {"3", "1"}},
        {{"g07_a", "g7_b"}, {{7, {"g07_a", "g7_b"}}}, {"07"}},
        {{"g12_a", "g1_a"}, {{12, {"g12_a"}}, {1, {"g1_a"}}}, {"12", "1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clips.front());
        const std::vector<std::string> before = ChildNames(store);
        store->BuildGroups(Clips(c.clips));
        EXPECT_EQ(GroupsOf(store), c.groups);
        const std::vector<std::string> children = ChildNames(store);
        // Only the children added by this build are compared: the first case leaves two, so the
        // second case starts at index 2.
        EXPECT_EQ(std::vector<std::string>(children.begin() + static_cast<long>(before.size()), children.end()), c.children)
            << "a child object per group, named with its number text";
    }
}

TEST_F(RandomSoundGroupsTest, AClipThatNamesNoGroupIsReportedOnceAndLeftOutOfTheBuild)
{
    RandomSoundGroups* store = MakeStore();
    LogLineCapture log;
    // The unusable names stand before and between the good ones, which shows that they neither end
    // the build nor split group 3.
    store->BuildGroups(Clips({"nogroup", "g3_a", "g0_a", "gx_a", "g3_b"}));
    EXPECT_EQ(GroupsOf(store), (std::map<int, std::vector<std::string>> {{3, {"g3_a", "g3_b"}}}));
    for (const char* name : {"'nogroup'", "'g0_a'", "'gx_a'"})
        EXPECT_EQ(log.CountContaining(name), 1) << name;
    // The total matches the three names above, so the two good clips cause no error.
    EXPECT_EQ(log.CountOfType(kLogTypeError), 3);
}

TEST_F(RandomSoundGroupsTest, AGroupWithoutClipsPlaysNothingAndIsReportedOncePerNumber)
{
    RandomSoundGroups* store = MakeStore();
    store->BuildGroups(Clips({"g3_a", "g1_a"}));
    // Capturing starts after the build, so the counts below hold only what Play logs.
    LogLineCapture log;
    // Group 5 comes back after group 2, so remembering just the last reported number would not be
    // enough to pass.
    for (int group : {5, 5, 2, 5, 0})
        store->Play(group);
    EXPECT_FALSE(store->EnsureSource()->get_isPlaying());
    EXPECT_EQ(log.CountContaining("Sound group 5 "), 1);
    EXPECT_EQ(log.CountContaining("Sound group 2 "), 1);
    EXPECT_EQ(log.CountContaining("Sound group 0 "), 1);
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 3);
}

TEST_F(RandomSoundGroupsTest, PlayingAGroupCutsOffWhatTheSourceWasPlaying)
{
    RandomSoundGroups* store = MakeStore();
    store->BuildGroups(Clips({"g9_tone"}));
    ScriptSource* source = store->EnsureSource();
    source->set_clip(Clip("Long"));
    // Looping keeps the steady level from ending by itself, which would look the same as being cut
    // off.
    source->set_loop(true);
    source->Play();
    int rate = 0;
    // A steady level shows up as power at 0 Hz. It has to be heard first, or its absence later
    // would prove nothing.
    const std::vector<float> before = offlineaudio::MixSeconds(0.1, &rate);
    ASSERT_GT(pcmsignals::PowerAt(before, 0.0, rate), 1.0) << "the steady level plays";

    store->Play(9);
    // The first block after the play was mixed before it.
    std::vector<float> after = offlineaudio::MixSeconds(0.3, &rate);
    // Drops the first third, about 0.1 s of the 0.3 s, so that the level mixed before the play is
    // not taken for one that goes on.
    after.erase(after.begin(), after.begin() + static_cast<long>(after.size() / 3));
    // The group holds a single clip, a 440 Hz sine, so the random choice cannot change the result.
    const double tone = pcmsignals::PowerAt(after, 440.0, rate);
    EXPECT_GT(tone, 1.0) << "the group's take is heard";
    // The limit is relative: what is left at 0 Hz must stay below a thousandth of the tone's
    // power.
    EXPECT_LT(pcmsignals::PowerAt(after, 0.0, rate), tone * 1e-3) << "the steady level stopped";
}

TEST_F(RandomSoundGroupsTest, APlayBeforeTheStartFindsOrAddsItsSource)
{
    for (bool withSource : {true, false})
    {
        SCOPED_TRACE(withSource);
        RandomSoundGroups* store = MakeStore(withSource);
        // No frame has been stepped, so the field is null even when the holder already has a
        // source.
        ASSERT_EQ(store->source, nullptr) << "the start message has not come yet";
        store->BuildGroups(Clips({"g3_a"}));
        store->Play(3);
        VArrayOf<QuorlEngine::Component*>* sources = m_Holder->GetComponents(QuorlEngine::TypeOf<ScriptSource>());
        // One source is right in both passes: the existing one is reused in the first, and one is
        // added in the second.
        ASSERT_EQ(Vaxo::ArrayLength(sources), 1);
        EXPECT_EQ(store->source, Vaxo::ArrayAt<QuorlEngine::Component*>(sources, 0));
        EXPECT_TRUE(store->source->get_isPlaying());
        EXPECT_FALSE(static_cast<::AudioSource*>(store->source->GetNativePointer())->GetPlayOnAwake());
        // The next pass overwrites m_Holder, so this store has to go now; the null keeps TearDown
        // from destroying it again.
        QuorlEngine::Object::DestroyImmediate(m_Holder);
        m_Holder = nullptr;
    }
}

TEST_F(RandomSoundGroupsTest, WithoutAStoreInTheSceneAGroupPlaysNothingAndThatIsReportedOnce)
{
    LogLineCapture log;
    EXPECT_EQ(RandomSoundGroups::Instance(), nullptr);
    // Two different groups give one line in the log: a missing store is reported once, not once
    // per number.
    RandomSoundGroups::PlayGroup(3);
    RandomSoundGroups::PlayGroup(4);
    EXPECT_EQ(log.CountContaining("no RandomSoundGroups"), 1);

    RandomSoundGroups* store = MakeStore();
    EXPECT_EQ(RandomSoundGroups::Instance(), store) << "a store made later is found";
}
}
