// The shape of the mixing graph that the audio manager walks, units and their connections.
#include <cstring>

#include "OfflineKit.h"

using namespace audiokit_test;

namespace
{
// Checks how units, groups, channels and reverbs are wired, and what they do to the signal, mostly
// by rendering offline and comparing samples with values worked out by hand. Each test builds its
// own OfflineKit, so no graph carries over to the next. Sources have a constant level, which makes
// gains readable: Halve multiplies by 0.5, so the level that comes out tells which halvers, mixes
// and volumes it passed. A channel meant for a group is played paused, moved there and only then
// unpaused, so its first block already takes that path. Halve writes as many samples as it reads,
// which suits equal input and output channel counts.
AudioKit::Result Halve(AudioKit::DSPState*, float* in, float* out, unsigned int length, int inChannels, int)
{
    for (unsigned int i = 0; i < length * static_cast<unsigned int>(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return AudioKit::OK;
}

AudioKit::DSP* MakeHalver(AudioKit::System* system, const char* name)
{
    AudioKit::DSPDescription description = {};
    // The description starts zeroed and the copy stops one byte short, so a name that is too long
    // is cut but still terminated.
    std::strncpy(description.name, name, sizeof(description.name) - 1);
    description.read = &Halve;
    AudioKit::DSP* dsp = nullptr;
    // ASSERT_EQ cannot be used here, as it returns without a value; on failure the caller gets
    // whatever dsp holds, null unless createDSP wrote to it.
    EXPECT_EQ(AudioKit::OK, system->createDSP(&description, &dsp));
    return dsp;
}

std::string NameOf(AudioKit::DSP* dsp)
{
    // Zeroed, so the result is an empty string if getInfo writes nothing.
    char name[32] = {};
    dsp->getInfo(name, nullptr, nullptr, nullptr, nullptr);
    return name;
}
}

TEST(AudioKitGraph, OutputMixesTheMasterHeadAndTheSfxReverbUnit)
{
    OfflineKit kit;
    AudioKit::ChannelGroup* master = nullptr;
    kit.system->getMasterChannelGroup(&master);
    AudioKit::DSP* head = nullptr;
    master->getDSPHead(&head);
    AudioKit::DSP* output = nullptr;
    ASSERT_EQ(AudioKit::OK, head->getOutput(0, &output, nullptr));
    int inputs = 0;
    output->getNumInputs(&inputs);
    // Fatal, because input 1 is fetched next and has to exist.
    ASSERT_EQ(2, inputs);
    AudioKit::DSP* reverb = nullptr;
    output->getInput(1, &reverb, nullptr);
    EXPECT_EQ("SFX Reverb", NameOf(reverb));

    // The re-routing the audio manager does: the reverb unit moves under the master chain.
    AudioKit::DSP* masterDSP = MakeHalver(kit.system, "MasterDSP");
    ASSERT_EQ(AudioKit::OK, master->addDSP(masterDSP, nullptr));
    AudioKit::DSP* target = nullptr;
    head->getInput(0, &target, nullptr);
    EXPECT_EQ(masterDSP, target);
    // Steps one unit further from the head, to what fed the head before MasterDSP was put between
    // them.
    target->getInput(0, &target, nullptr);
    ASSERT_NE(nullptr, target);
    // The reverb must leave the output before it joins the master chain, or it would reach the
    // output by two paths. The input count falling from 2 to 1 shows that the old link is gone.
    ASSERT_EQ(AudioKit::OK, reverb->disconnectAll(false, true));
    ASSERT_EQ(AudioKit::OK, target->addInput(reverb, nullptr));
    output->getNumInputs(&inputs);
    EXPECT_EQ(1, inputs);
    // A loop is refused.
    EXPECT_EQ(AudioKit::ERR_DSP_CONNECTION, reverb->addInput(head, nullptr));
}

TEST(AudioKitGraph, AddedUnitsProcessBypassAndActiveStates)
{
    OfflineKit kit;
    AudioKit::ChannelGroup* group = nullptr;
    kit.system->createChannelGroup("effects", &group);
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 48000), true);
    channel->setChannelGroup(group);
    channel->setPaused(false);
    AudioKit::DSP* first = MakeHalver(kit.system, "first");
    AudioKit::DSP* second = MakeHalver(kit.system, "second");
    group->addDSP(first, nullptr);
    AudioKit::DSPConnection* connection = nullptr;
    group->addDSP(second, &connection);
    AudioKit::DSP* head = nullptr;
    group->getDSPHead(&head);
    AudioKit::DSP* top = nullptr;
    head->getInput(0, &top, nullptr);
    EXPECT_EQ(second, top); // the last added sits right below the head

    // Both halvers work: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(0.125f, Left(kit.Render(kBlock), 3));
    // A bypassed unit hands its input on unprocessed, so only first still halves: 0.5 * 0.5 =
    // 0.25.
    second->setBypass(true);
    EXPECT_FLOAT_EQ(0.25f, Left(kit.Render(kBlock), 3));
    // The mix scales what passes through the connection, even with second bypassed: 0.25 * 2 =
    // 0.5.
    connection->setMix(2.0f);
    EXPECT_FLOAT_EQ(0.5f, Left(kit.Render(kBlock), 3));
    // Unlike bypass, an inactive unit lets nothing through, so what feeds it goes silent too.
    first->setActive(false);
    EXPECT_FLOAT_EQ(0.0f, Left(kit.Render(kBlock), 3));

    // Taking a unit out joins what fed it to what it fed.
    first->setActive(true);
    connection->setMix(1.0f);
    // With first gone, second still bypassed and the mix back at 1, the source's 0.5 arrives
    // unchanged.
    ASSERT_EQ(AudioKit::OK, first->remove());
    EXPECT_FLOAT_EQ(0.5f, Left(kit.Render(kBlock), 3));
    EXPECT_EQ(AudioKit::OK, first->release());
}

// A unit mixes its inputs into its buffer several samples at a time: the samples at the end of a
// block that do not fill a whole step are mixed too, and each with the connection's mix.
TEST(AudioKitGraph, ConnectionMixReachesEverySampleOfEveryBlockLength)
{
    // 1024 divides evenly into steps of 4, 8 or 16 samples, 1023 falls one short of doing so, and
    // 17 leaves a single sample over.
    for (unsigned int blockFrames : {1024u, 1023u, 17u})
    {
        OfflineKit kit(32, 64, blockFrames);
        AudioKit::ChannelGroup* group = nullptr;
        kit.system->createChannelGroup("effects", &group);
        AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 48000), true);
        channel->setChannelGroup(group);
        channel->setPaused(false);
        AudioKit::DSPConnection* connection = nullptr;
        ASSERT_EQ(AudioKit::OK, group->addDSP(MakeHalver(kit.system, "halver"), &connection));
        connection->setMix(0.75f);
        kit.Render(blockFrames);
        const std::vector<float> frames = kit.Render(blockFrames);
        for (unsigned int frame = 0; frame < blockFrames; ++frame)
        {
            // Frames are compared with frame 3 of the same block, and frame 3 itself is checked
            // against the expected level after the loop. Being fatal, the check stops at the first
            // wrong frame instead of reporting up to 1024 of them.
            ASSERT_FLOAT_EQ(Left(frames, 3), Left(frames, frame)) << "frame " << frame << " of blocks of " << blockFrames;
            ASSERT_FLOAT_EQ(Right(frames, 3), Right(frames, frame)) << "frame " << frame << " of blocks of " << blockFrames;
        }
        // Source 0.5, halved to 0.25, times the mix of 0.75 gives 0.1875.
        EXPECT_FLOAT_EQ(0.75f * 0.25f, Left(frames, 3)) << "blocks of " << blockFrames;
    }
}

TEST(AudioKitGraph, GroupPitchAndHierarchy)
{
    OfflineKit kit;
    AudioKit::ChannelGroup* parent = nullptr;
    AudioKit::ChannelGroup* child = nullptr;
    kit.system->createChannelGroup("parent", &parent);
    kit.system->createChannelGroup("child", &child);
    ASSERT_EQ(AudioKit::OK, parent->addGroup(child));
    AudioKit::ChannelGroup* found = nullptr;
    child->getParentGroup(&found);
    EXPECT_EQ(parent, found);
    // The parent already holds the child, so the reverse link would make a loop.
    EXPECT_EQ(AudioKit::ERR_DSP_CONNECTION, child->addGroup(parent));

    // Set on the parent only, while the channel plays in the child: the checks below show that
    // both values pass down the hierarchy.
    parent->setPitch(2.0f);
    parent->setVolume(0.5f);
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(1.0f, 48000), true);
    channel->setChannelGroup(child);
    channel->setPaused(false);
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.5f, Left(out, 3));
    unsigned int position = 0;
    channel->getPosition(&position, AudioKit::TIMEUNIT_PCM);
    // At pitch 2 the sound advances two frames for each frame rendered.
    EXPECT_EQ(2 * kBlock, position);

    // Releasing a group hands its channels to the master group; they keep playing.
    ASSERT_EQ(AudioKit::OK, child->release());
    AudioKit::ChannelGroup* now = nullptr;
    channel->getChannelGroup(&now);
    AudioKit::ChannelGroup* master = nullptr;
    kit.system->getMasterChannelGroup(&master);
    EXPECT_EQ(master, now);
    // The channel no longer sits below parent, so the volume of 0.5 has stopped applying and the
    // full 1.0 is heard.
    EXPECT_FLOAT_EQ(1.0f, Left(kit.Render(kBlock), 3));
}

TEST(AudioKitGraph, ChannelReverbSendReachesTheSfxReverb)
{
    OfflineKit kit;
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 2000), true);
    AudioKit::ReverbChannelProperties send = {};
    channel->getReverbProperties(&send);
    // The channel's send is 0 without being set, and the test leaves it so: the tail heard later
    // needs only a reverb zone.
    EXPECT_EQ(0, send.room);
    channel->setPaused(false);
    // The system's reverb is off: the sound ends dry.
    kit.Render(3 * kBlock);
    EXPECT_FLOAT_EQ(0.0f, Left(kit.Render(kBlock), 0));

    // Starting from the off preset, only the three fields set below differ from it.
    AudioKit::ReverbProperties hall = AudioKit::kReverbPresetOff;
    hall.room = -1000;
    hall.reverb = 0;
    hall.decayTime = 2.0f;
    AudioKit::Reverb* zone = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createReverb(&zone));
    AudioKit::Vector origin = {0, 0, 0};
    zone->set3DAttributes(&origin, 10.0f, 20.0f);
    zone->setProperties(&hall);
    kit.Play(kit.MakeConstant(0.5f, 2000));
    kit.Render(3 * kBlock);
    std::vector<float> tail = kit.Render(kBlock);
    // The dry run above gave exact zeros at this point, so a nonzero sample can only come from the
    // reverb.
    EXPECT_NE(0.0f, Left(tail, 100)); // the reverb rings on after the sound ended
    EXPECT_EQ(AudioKit::OK, zone->release());
}

namespace
{
// Block length of the latest Generate call, kept at file scope because the callback cannot reach
// the test's locals.
unsigned int g_GeneratorLength = 0;

// A source with no use for its input: the sample count therefore comes from outChannels, where
// Halve goes by inChannels.
AudioKit::Result Generate(AudioKit::DSPState*, float*, float* out, unsigned int length, int, int outChannels)
{
    g_GeneratorLength = length;
    for (unsigned int i = 0; i < length * static_cast<unsigned int>(outChannels); ++i)
        out[i] = 0.5f;
    return AudioKit::OK;
}
}

TEST(AudioKitGraph, UnitPlayedOnAChannelGeneratesWholeBlocks)
{
    OfflineKit kit;
    AudioKit::DSPDescription description = {};
    description.read = &Generate;
    AudioKit::DSP* dsp = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createDSP(&description, &dsp));
    AudioKit::Channel* channel = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->playDSP(-1, dsp, true, &channel));
    channel->setVolume(0.5f);
    channel->setPaused(false);
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_EQ(kBlock, g_GeneratorLength);
    // The generated 0.5 times the channel volume of 0.5, on both sides.
    EXPECT_FLOAT_EQ(0.25f, Left(out, 7));
    EXPECT_FLOAT_EQ(0.25f, Right(out, 7));
    // Releasing the unit ends the channel that plays it.
    EXPECT_EQ(AudioKit::OK, dsp->release());
    bool playing = true;
    // The handle is already invalid here, with no update or render since the release.
    EXPECT_EQ(AudioKit::ERR_INVALID_HANDLE, channel->isPlaying(&playing));
}

TEST(AudioKitGraph, AStreamPlaysOneVoiceAtATime)
{
    OfflineKit kit;
    std::vector<float> samples(48000, 0.5f);
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    // The length is in bytes: 48000 samples of 4 bytes make 192000.
    info.length = static_cast<unsigned int>(samples.size() * sizeof(float));
    info.numChannels = 1;
    info.defaultFrequency = kRate;
    info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
    AudioKit::Sound* stream = nullptr;
    // With MODE_OPENMEMORY the first argument is the sample data, not a path; raw data has no
    // header, so info has to describe its layout.
    ASSERT_EQ(AudioKit::OK, kit.system->createStream(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW | AudioKit::MODE_LOOP_OFF, &info, &stream));
    AudioKit::Channel* first = kit.Play(stream);
    kit.Render(kBlock);
    AudioKit::Channel* second = kit.Play(stream);
    // Starts as true, so a call that leaves it untouched fails the check.
    bool playing = true;
    first->isPlaying(&playing);
    EXPECT_FALSE(playing);
    std::vector<float> out = kit.Render(kBlock);
    // Two voices of the stream together would give 1.0.
    EXPECT_FLOAT_EQ(0.5f, Left(out, 3)); // one voice, not two
    unsigned int position = 0;
    second->getPosition(&position, AudioKit::TIMEUNIT_PCM);
    // The second voice began at frame 0; had it carried on from where the first stopped, it would
    // stand at two blocks.
    EXPECT_EQ(kBlock, position);
    kit.system->update();
    EXPECT_EQ(AudioKit::ERR_INVALID_HANDLE, first->isPlaying(&playing));
}
