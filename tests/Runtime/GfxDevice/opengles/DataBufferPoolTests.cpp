/*
 * Drives the buffer pool and the constant buffers built on it against a fake GL context, with no
 * GPU involved. A released buffer is free at once if the GPU never used it; otherwise it stays
 * pending until its frame is known to be done, by frame count or by fence. The tests move time on
 * with AdvanceFrame and decide through scripted fences what the GPU has finished. Fence state is
 * global and reset in SetUp, and the pool is destroyed after each test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "FakeGlContext.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSet.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"

namespace
{
// Fences the test signals: glFenceSync hands out 1, 2, 3 ...; a fence reads signalled once its
// number is in `signalled`. A wait that flushes and may block is one the GPU ends by finishing
// the fence's work, and is counted.
std::set<uintptr_t> s_Signalled;
uintptr_t s_NextFence = 0;
std::vector<uintptr_t> s_BlockingWaits;
GLsync ScriptedFenceSync(GLenum, GLbitfield)
{
    // Incremented before use, so the first fence is 1; a fence of 0 would be a null GLsync, which
    // GL returns on failure.
    return reinterpret_cast<GLsync>(++s_NextFence);
}
GLenum ScriptedClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout)
{
    const uintptr_t fence = reinterpret_cast<uintptr_t>(sync);
    if ((flags & GL_SYNC_FLUSH_COMMANDS_BIT) != 0 && timeout > 0)
    {
        s_BlockingWaits.push_back(fence);
        // A blocking wait ends with the work done, so the fence must read as signalled in later
        // polls too.
        s_Signalled.insert(fence);
        return GL_CONDITION_SATISFIED;
    }
    // A plain poll changes nothing and only tells whether the test has signalled this fence.
    return s_Signalled.count(fence) != 0 ? GL_ALREADY_SIGNALED : GL_TIMEOUT_EXPIRED;
}

class DataBufferPoolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Signalled.clear();
        s_NextFence = 0;
        s_BlockingWaits.clear();
        gl.api.glFenceSync = &ScriptedFenceSync;
        gl.api.glClientWaitSync = &ScriptedClientWaitSync;
        // Frame counting is the default; tests about fences switch them on before the first frame
        // advances.
        gl.Gles().hasFenceSync = false;
    }
    // The fake context is a member and outlives this call, so the pool can still make its GL calls
    // while it is destroyed.
    void TearDown() override { DestroyBufferPool(); }

    // A buffer the GPU reads in the current frame, handed back at once.
    DataBufferGLES* ReleaseUsedBuffer(int32_t size)
    {
        DataBufferGLES* buffer = GetBufferPool().AcquireBuffer(size, 1, false);
        // The use must be recorded before the release: it is what sends the buffer to the pending
        // list instead of the free one.
        buffer->RecordUse();
        buffer->Release();
        return buffer;
    }
    void AdvanceFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            GetBufferPool().AdvanceFrame();
    }

    FakeGlContext gl{kGlContextLevelES30};
};
} // namespace

TEST_F(DataBufferPoolTest, AFreeBufferIsReusedOnlyWhenItWastesLessThanHalf)
{
    DataBufferPool& pool = GetBufferPool();
    DataBufferGLES* roomy = pool.AcquireBuffer(1400, 1, false);
    roomy->Release();
    // 400 spare bytes are less than half of the 1000 requested, so the buffer is reused. At 1500
    // the spare 500 are exactly half, and a new buffer is made.
    EXPECT_EQ(pool.AcquireBuffer(1000, 1, false), roomy);
    DataBufferGLES* tooLarge = pool.AcquireBuffer(1500, 1, false);
    tooLarge->Release();
    DataBufferGLES* fresh = pool.AcquireBuffer(1000, 1, false);
    EXPECT_NE(fresh, tooLarge);
    EXPECT_EQ(fresh->GetCapacity(), 1000);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    roomy->Release();
    EXPECT_NE(pool.AcquireBuffer(1000, 2, false), roomy) << "buffers are kept per usage";
    fresh->Release();
}

TEST_F(DataBufferPoolTest, TheReuseRuleHoldsForBuffersOfGigabytes)
{
    DataBufferPool& pool = GetBufferPool();
    DataBufferGLES* huge = pool.AcquireBuffer(2000000000, 1, false);
    huge->Release();
    // The spare 500 million bytes are within half of the request, but one and a half times the
    // request is 2.25 billion, more than a signed 32-bit integer holds.
    EXPECT_EQ(pool.AcquireBuffer(1500000000, 1, false), huge);
    huge->Release();
}

TEST_F(DataBufferPoolTest, WithoutFencesABufferIsFreeOnceTheFrameCountPassesItsUse)
{
    ReleaseUsedBuffer(256);
    DataBufferPool& pool = GetBufferPool();
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    // By the frame numbers noted in the trimming test, counting starts at 4: a buffer used in
    // frame 4 is still pending in frame 7 and free in frame 8.
    AdvanceFrames(3);
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    AdvanceFrames(1);
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
}

TEST_F(DataBufferPoolTest, WithFencesABufferWaitsForTheFenceOfItsFrame)
{
    gl.Gles().hasFenceSync = true;
    ReleaseUsedBuffer(256);
    DataBufferPool& pool = GetBufferPool();
    AdvanceFrames(1);  // fence 1 stands for the frame of the use
    AdvanceFrames(1);  // fence 1 not signalled; fence 2 inserted
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    // Fence 2 is signalled ahead of fence 1, so a pool that looked past the first unfinished fence
    // would free the buffer too early.
    s_Signalled = {2};
    AdvanceFrames(1);
    EXPECT_EQ(pool.GetPendingCount(), 1u) << "an unsignalled fence keeps the later, signalled ones waiting";
    s_Signalled = {1, 2};
    AdvanceFrames(1);
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    // Fences 1 and 2 stand for frames 4 and 5; the third is not signalled, so 5 is the last
    // completed frame.
    EXPECT_EQ(pool.GetLastCompletedFrame(), 5u);
}

// Off screen nothing presents to hold the CPU back: a GPU that never catches up on its own must
// not keep the buffers of ever more frames pending.
TEST_F(DataBufferPoolTest, TheCpuWaitsForTheGpuOnceThreeFramesAreOutstanding)
{
    gl.Gles().hasFenceSync = true;
    ReleaseUsedBuffer(256);
    DataBufferPool& pool = GetBufferPool();
    AdvanceFrames(3);
    EXPECT_TRUE(s_BlockingWaits.empty()) << "two frames ahead run without waiting";
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    AdvanceFrames(1);
    EXPECT_EQ(s_BlockingWaits, std::vector<uintptr_t>({1})) << "the fourth frame waits for the first";
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    AdvanceFrames(20);
    // The first wait plus one for each of the 20 further frames makes 21.
    EXPECT_EQ(s_BlockingWaits.size(), 21u) << "from then on, one frame's wait each frame";
}

TEST_F(DataBufferPoolTest, IdleBuffersAreTrimmedSoonerTheLargerTheyAre)
{
    ReleaseUsedBuffer(300000);
    ReleaseUsedBuffer(64);
    DataBufferPool& pool = GetBufferPool();
    // Neither size is trimmed after 6 idle frames. The large buffer goes by 16, while the small
    // one outlasts 56 and is gone by 66.
    AdvanceFrames(6);  // frame 10: 6 idle frames
    EXPECT_EQ(pool.GetFreeCount(), 2u);
    AdvanceFrames(10);  // frame 20: 16 idle frames
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    AdvanceFrames(40);  // frame 60: 56 idle frames
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    AdvanceFrames(10);  // frame 70
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

TEST_F(DataBufferPoolTest, AnInvalidUsageIsReported)
{
    ConsoleCapture console;
    // Constructed directly, since the constructor makes the check; as a local it is destroyed
    // before TearDown removes the pool.
    DataBufferGLES buffer(GetBufferPool(), 16, 11, false);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0], "ERROR: Invalid DataBufferGLES usage: 11\n");
}

TEST_F(DataBufferPoolTest, ConstantBuffersUploadOnlyChangedDataAndSwapABusyBuffer)
{
    ConstantBufferSet set;
    const float values[4] = {1, 2, 3, 4};
    const int index = set.FindOrCreate(7, sizeof(values), values);
    // A block is found by name and size together, and the index returned is the one FindOrCreate
    // gave.
    EXPECT_EQ(set.SetBinding(7, 5, sizeof(values)), index);
    EXPECT_EQ(set.SetBinding(7, 5, 8), -1) << "another size is another block";
    set.Upload();
    EXPECT_EQ(gl.fake.CountOf("glBufferData"), 1u);
    EXPECT_EQ(gl.fake.CountOf("glBindBufferBase"), 1u);

    gl.fake.calls.clear();
    // Offset 4 already holds values[1], so writing the same 2 again must not mark the block as
    // changed.
    set.SetData(index, 4, &values[1], sizeof(float));
    set.Upload();
    EXPECT_EQ(gl.fake.CountOf("glBufferSubData") + gl.fake.CountOf("glBufferData"), 0u) << "unchanged data";

    DataBufferGLES* busy = set.GetBuffer(index);
    // From here the GPU may still be reading the buffer, so the changed data must go into another
    // one while the old one waits in the pool's pending list.
    set.RecordUse();
    const float changed = 9;
    set.SetData(index, 0, &changed, sizeof(changed));
    set.Upload();
    EXPECT_NE(set.GetBuffer(index), busy);
    EXPECT_EQ(GetBufferPool().GetPendingCount(), 1u);
}
