// The offline mix against samples computed by hand.
#include "OfflineKit.h"

using namespace audiokit_test;

namespace
{
// Hands a 64-bit frame on the mix clock over as its high and low 32-bit words, as setDelay takes
// it. For a frame such as 1500 the high word is 0. The ASSERT leaves this helper alone when it
// fails; the calling test runs on.
void SetDelay(AudioKit::Channel* channel, AudioKit::DelayType type, uint64_t tick)
{
    ASSERT_EQ(AudioKit::OK, channel->setDelay(type, static_cast<unsigned int>(tick >> 32), static_cast<unsigned int>(tick)));
}

// Ignores the distance it is given, so a level that differs between two renders must come from the
// pan and not from the rolloff.
float RolloffQuarter(AudioKit::Channel*, float)
{
    return 0.25f;
}
}

TEST(AudioKitMixer, StartDelayBeginsAtItsExactFrame)
{
    OfflineKit kit;
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 48000), true);
    // Frame 1500 is frame 476 of the second block (1500 - 1024), so a start rounded to a block
    // edge would show up as 1024 or 2048.
    const uint64_t start = 1500; // inside the second block
    SetDelay(channel, AudioKit::DELAYTYPE_DSPCLOCK_START, start);
    channel->setPaused(false);
    std::vector<float> out = kit.Render(4 * kBlock);
    EXPECT_EQ(start, FirstNonZeroFrame(out));
    EXPECT_FLOAT_EQ(0.5f, Left(out, start));
    EXPECT_FLOAT_EQ(0.5f, Right(out, start));
    EXPECT_FLOAT_EQ(0.5f, Left(out, 4 * kBlock - 1));
}

TEST(AudioKitMixer, EndAndPauseDelaysActAtTheirFrames)
{
    OfflineKit kit;
    AudioKit::Sound* sound = kit.MakeConstant(0.5f, 48000);
    AudioKit::Channel* ending = kit.Play(sound);
    // The delay is an absolute clock frame. This is the kit's first render, from clock 0, so frame
    // 700 of the output is also clock frame 700. The end is exclusive: 699 still sounds.
    SetDelay(ending, AudioKit::DELAYTYPE_DSPCLOCK_END, 700);
    std::vector<float> out = kit.Render(2 * kBlock);
    EXPECT_FLOAT_EQ(0.5f, Left(out, 699));
    EXPECT_FLOAT_EQ(0.0f, Left(out, 700));
    bool playing = true;
    // No update has run since the voice ended, so the handle can still be asked.
    ending->isPlaying(&playing);
    EXPECT_FALSE(playing);

    AudioKit::Channel* pausing = kit.Play(sound);
    // The first render moved the clock to 2048, so a bare 300 would already lie in the past. The
    // pause falls at 2348, which is frame 300 of the next render.
    SetDelay(pausing, AudioKit::DELAYTYPE_DSPCLOCK_PAUSE, kit.Clock() + 300);
    out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.5f, Left(out, 299));
    EXPECT_FLOAT_EQ(0.0f, Left(out, 300));
    bool paused = false;
    pausing->getPaused(&paused);
    EXPECT_TRUE(paused);
    unsigned int position = 0;
    pausing->getPosition(&position, AudioKit::TIMEUNIT_PCM);
    // The sound plays at the mix's own rate, so 300 frames heard are 300 source frames used. The
    // rest of the block must not move the position on.
    EXPECT_EQ(300u, position);
}

TEST(AudioKitMixer, ChannelVolumeUnderGroupVolumeMultiplies)
{
    OfflineKit kit;
    AudioKit::ChannelGroup* group = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createChannelGroup("half", &group));
    group->setVolume(0.5f);
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 4096), true);
    channel->setVolume(0.5f);
    channel->setChannelGroup(group);
    channel->setPaused(false);
    std::vector<float> out = kit.Render(kBlock);
    // Sample 0.5 times channel 0.5 times group 0.5 is 0.125.
    EXPECT_FLOAT_EQ(0.125f, Left(out, 10));
    EXPECT_FLOAT_EQ(0.125f, Right(out, 10));

    // The sound has 4096 frames and one block of 1024 is used up, so silence in the next block
    // comes from the mute and not from the sound's end.
    group->setMute(true);
    out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.0f, Left(out, 10));
}

TEST(AudioKitMixer, MonoPanLawOnStereo)
{
    struct Case
    {
        float pan, left, right;
    };
    // Panning lowers the far side and leaves the near side at full level: left is min(1, 1 - pan)
    // and right is min(1, 1 + pan). Pan 0.25 gives 0.75 and 1, and the centre keeps both at 1 with
    // no equal-power drop.
    const Case cases[] = {{-1.0f, 1.0f, 0.0f}, {-0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f}, {0.25f, 0.75f, 1.0f}, {1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        // A new kit for each pan keeps the voice of the case before out of the sum.
        OfflineKit kit;
        AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 4096), true);
        channel->setPan(c.pan);
        channel->setPaused(false);
        std::vector<float> out = kit.Render(kBlock);
        EXPECT_FLOAT_EQ(0.5f * c.left, Left(out, 5)) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(0.5f * c.right, Right(out, 5)) << "pan " << c.pan;
    }
}

TEST(AudioKitMixer, StereoSoundGoesChannelToSpeaker)
{
    OfflineKit kit;
    std::vector<float> samples;
    // Each pass appends one interleaved frame, left then right. The two values differ in sign and
    // size, so swapped sides or a mono fold, which would give -0.25, cannot pass.
    for (int i = 0; i < 2048; ++i)
    {
        samples.push_back(0.25f);
        samples.push_back(-0.75f);
    }
    kit.Play(kit.MakeSound(samples, 2));
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.25f, Left(out, 100));
    EXPECT_FLOAT_EQ(-0.75f, Right(out, 100));
}

TEST(AudioKitMixer, FrequencyResamplesLinearly)
{
    OfflineKit kit;
    // Each sample holds its own index divided by 8192, which a float stores exactly, so an output
    // value tells which source position was read.
    std::vector<float> ramp(8192);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 8192.0f;
    AudioKit::Sound* sound = kit.MakeSound(ramp);

    AudioKit::Channel* twice = kit.Play(sound, true);
    // Twice the mix rate steps two source frames for each output frame. Frame 1023 reads source
    // frame 2046, well inside the ramp.
    twice->setFrequency(2.0f * kRate);
    twice->setPaused(false);
    std::vector<float> out = kit.Render(kBlock);
    for (size_t k : {0u, 1u, 300u, 1023u})
        EXPECT_FLOAT_EQ(ramp[2 * k], Left(out, k)) << k;
    // Without the stop this voice would be added to the slower one rendered next.
    twice->stop();

    AudioKit::Channel* slower = kit.Play(sound, true);
    slower->setFrequency(0.75f * kRate);
    slower->setPaused(false);
    out = kit.Render(kBlock);
    for (size_t k : {0u, 1u, 2u, 3u, 401u})
    {
        // A rate of 36000 against 48000 steps 0.75 source frames. Output frame 401 lies at 300.75:
        // index 300, fraction 0.75, so three quarters of the way from ramp[300] to ramp[301].
        double position = 0.75 * static_cast<double>(k);
        size_t index = static_cast<size_t>(position);
        float fraction = static_cast<float>(position - static_cast<double>(index));
        EXPECT_NEAR(ramp[index] + (ramp[index + 1] - ramp[index]) * fraction, Left(out, k), 1e-6f) << k;
    }
}

TEST(AudioKitMixer, ThreeDimensionalGainComesFromTheRolloffCallback)
{
    OfflineKit kit;
    kit.system->set3DRolloffCallback(&RolloffQuarter);
    AudioKit::Vector position = {10.0f, 0.0f, 0.0f}; // listener at the origin, facing +z: to its right
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(1.0f, 48000, AudioKit::MODE_3D), true);
    channel->set3DAttributes(&position, nullptr);
    channel->set3DPanLevel(1.0f);
    channel->setPaused(false);
    // Every change of a 3D setting in this test is followed by an update before the render that
    // checks it.
    kit.system->update();
    std::vector<float> out = kit.Render(kBlock);
    // The source is fully to the right, so the left side gets nothing and the right gets the
    // sample 1.0 times the callback's 0.25.
    EXPECT_FLOAT_EQ(0.0f, Left(out, 10));
    EXPECT_FLOAT_EQ(0.25f, Right(out, 10));

    // A spread of 180 degrees centres the 3D pan.
    channel->set3DSpread(180.0f);
    kit.system->update();
    out = kit.Render(kBlock);
    EXPECT_NEAR(0.25f, Left(out, 10), 1e-6f);
    EXPECT_FLOAT_EQ(0.25f, Right(out, 10));

    // Pan level 0 is the 2D mix, centred; the 3D gain still applies.
    channel->set3DSpread(0.0f);
    channel->set3DPanLevel(0.0f);
    kit.system->update();
    out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.25f, Left(out, 10));
    EXPECT_FLOAT_EQ(0.25f, Right(out, 10));
}

TEST(AudioKitMixer, WithoutARolloffCallbackTheKitRollsOffByInverseDistance)
{
    OfflineKit kit;
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(1.0f, 48000, AudioKit::MODE_3D), true);
    AudioKit::Vector position = {0.0f, 0.0f, 4.0f}; // ahead of the listener
    channel->set3DAttributes(&position, nullptr);
    // The source is 4 away with a minimum distance of 2, so the gain is 2 / 4 = 0.5. Being
    // straight ahead, it reaches both sides alike.
    channel->set3DMinMaxDistance(2.0f, 100.0f);
    channel->setPaused(false);
    kit.system->update();
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.5f, Left(out, 10));
    EXPECT_FLOAT_EQ(0.5f, Right(out, 10));
}

TEST(AudioKitMixer, DopplerRaisesThePitchOfAnApproachingSource)
{
    OfflineKit kit;
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(1.0f, 48000, AudioKit::MODE_3D | AudioKit::MODE_LOOP_NORMAL), true);
    AudioKit::Vector position = {0.0f, 0.0f, 34.0f};
    AudioKit::Vector velocity = {0.0f, 0.0f, -34.0f}; // towards the listener at a tenth of the speed of sound
    channel->set3DAttributes(&position, &velocity);
    // Updated while still paused, so the shifted pitch is in force from the first frame mixed.
    kit.system->update();
    channel->setPaused(false);
    kit.Render(kBlock);
    unsigned int position0 = 0;
    channel->getPosition(&position0, AudioKit::TIMEUNIT_PCM);
    // The pitch factor is 340 / (340 - 34), about 1.111, so a block of 1024 output frames uses
    // about 1137.8 source frames. The tolerance of 1 covers the fraction that a whole-frame
    // position cannot show.
    EXPECT_NEAR(kBlock * 340.0 / 306.0, position0, 1.0);
}

TEST(AudioKitMixer, ClockWordsCarryAcrossTwoToTheThirtyTwoFrames)
{
    OfflineKit kit;
    // The clock starts 512 frames short of the low word's limit, so one block of 1024 ends 512
    // frames past it: high 1, low 512.
    ASSERT_EQ(AudioKit::OK, kit.system->setOfflineClock((1ull << 32) - 512));
    kit.Render(kBlock);
    unsigned int high = 0;
    unsigned int low = 0;
    kit.system->getDSPClock(&high, &low);
    EXPECT_EQ(1u, high);
    EXPECT_EQ(512u, low);

    // A delay given in both words starts at its frame past the carry.
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 4096), true);
    channel->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, 1, 1024 + 40);
    channel->setPaused(false);
    std::vector<float> out = kit.Render(kBlock);
    // The render begins at low word 512 and the start is at 1064, so the sound begins 552 frames
    // into the output.
    EXPECT_EQ(512u + 40u, FirstNonZeroFrame(out));
}

TEST(AudioKitMixer, LoopingSoundWrapsAtItsLoopPoints)
{
    OfflineKit kit;
    std::vector<float> samples(100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i);
    AudioKit::Sound* sound = kit.MakeSound(samples, 1, kRate, AudioKit::MODE_LOOP_NORMAL);
    // Both loop points belong to the loop: frames 20 to 49 make a loop of 30 frames.
    ASSERT_EQ(AudioKit::OK, sound->setLoopPoints(20, AudioKit::TIMEUNIT_PCM, 49, AudioKit::TIMEUNIT_PCM));
    AudioKit::Channel* channel = kit.Play(sound);
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(49.0f, Left(out, 49));
    EXPECT_FLOAT_EQ(20.0f, Left(out, 50));
    // Frame 81 is 61 frames past the loop's start. 61 % 30 is 1, so it reads source frame 21 on a
    // later pass.
    EXPECT_FLOAT_EQ(21.0f, Left(out, 81));
    unsigned int position = 0;
    channel->getPosition(&position, AudioKit::TIMEUNIT_PCM);
    // (1024 - 20) % 30 is 14, so the position is 34: it is reported inside the loop and not as the
    // count of frames played.
    EXPECT_EQ(20u + (kBlock - 20u) % 30u, position);
}
