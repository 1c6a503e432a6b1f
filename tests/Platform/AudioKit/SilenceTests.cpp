// Units that nothing sounds into skip their clearing and summing; what the graph puts out must
// stay the sum a unit that cleared and summed every input would give, sample for sample.
#include <cstring>

#include "OfflineKit.h"

using namespace audiokit_test;

namespace
{
AudioKit::Result AddAnEighth(AudioKit::DSPState*, float* in, float* out, unsigned int length, int inChannels, int)
{
    for (unsigned int i = 0; i < length * static_cast<unsigned int>(inChannels); ++i)
        out[i] = in[i] + 0.125f;
    return AudioKit::OK;
}

// Groups a and b under the master group, each playing its constant (none for 0) at volumes given.
struct TwoGroups
{
    OfflineKit kit;
    AudioKit::ChannelGroup* groups[2] = {};

    TwoGroups(float a, float b, float volumeA = 1.0f)
    {
        const float values[2] = {a, b};
        for (int index = 0; index < 2; ++index)
        {
            EXPECT_EQ(AudioKit::OK, kit.system->createChannelGroup(index == 0 ? "a" : "b", &groups[index]));
            if (values[index] == 0.0f)
                continue;
            AudioKit::Channel* channel = kit.Play(kit.MakeConstant(values[index], 48000, AudioKit::MODE_LOOP_NORMAL), true);
            channel->setChannelGroup(groups[index]);
            channel->setPaused(false);
        }
        groups[0]->setVolume(volumeA);
    }
};
}

// The first sounding input of a unit may be passed on without a copy; a second one must still be
// added to it, in every unit up to the output.
TEST(AudioKitSilence, EverySoundingGroupReachesTheOutputBesideTheOthers)
{
    struct Case
    {
        float a, b, volumeA;
    };
    for (const Case& mix : {Case {0.25f, 0.5f, 1.0f}, Case {0.25f, 0.0f, 1.0f}, Case {0.0f, 0.5f, 1.0f}, Case {0.3f, -0.7f, 0.6f}})
    {
        const float left = Left(TwoGroups(mix.a, 0.0f, mix.volumeA).kit.Render(kBlock), 7);
        const float right = Left(TwoGroups(0.0f, mix.b).kit.Render(kBlock), 7);
        const std::vector<float> both = TwoGroups(mix.a, mix.b, mix.volumeA).kit.Render(2 * kBlock);
        for (size_t frame : {size_t {0}, size_t {kBlock - 1}, size_t {kBlock}, size_t {2 * kBlock - 1}})
            EXPECT_EQ(left + right, Left(both, frame)) << mix.a << " and " << mix.b << " at frame " << frame;
    }
}

TEST(AudioKitSilence, NothingPlayingMixesExactZeros)
{
    TwoGroups silent(0.0f, 0.0f);
    AudioKit::ChannelGroup* master = nullptr;
    silent.kit.system->getMasterChannelGroup(&master);
    master->setVolume(0.5f);
    const std::vector<float> out = silent.kit.Render(kBlock);
    for (float sample : out)
        ASSERT_EQ(0u, std::memcmp(&sample, "\0\0\0\0", sizeof sample)) << "a silent mix is +0";
}

// An effect may sound when nothing feeds it: it still runs, on zeros.
TEST(AudioKitSilence, AnEffectOnASilentGroupStillRunsOnZeros)
{
    TwoGroups silent(0.0f, 0.0f);
    AudioKit::DSPDescription description = {};
    std::strncpy(description.name, "eighth", sizeof(description.name) - 1);
    description.read = &AddAnEighth;
    AudioKit::DSP* effect = nullptr;
    ASSERT_EQ(AudioKit::OK, silent.kit.system->createDSP(&description, &effect));
    ASSERT_EQ(AudioKit::OK, silent.groups[1]->addDSP(effect, nullptr));
    const std::vector<float> out = silent.kit.Render(kBlock);
    EXPECT_EQ(0.125f, Left(out, 0));
    EXPECT_EQ(0.125f, Right(out, kBlock - 1));
    // Turned off, the effect and its group are silent again.
    effect->setActive(false);
    EXPECT_EQ(0.0f, Left(silent.kit.Render(kBlock), 0));
}
