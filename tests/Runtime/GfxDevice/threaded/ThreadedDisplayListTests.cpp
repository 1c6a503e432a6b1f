/*
 * Records commands through a client, ends the recording to get a display list, plays the list
 * again and compares what reached the fake device. The parameterized tests run with and without a
 * worker thread, and read the fake's log or last-draw fields after the client has finished, so
 * both modes are judged by the same results. The patch tests need no device: they build a list by
 * hand, attach patches by name id and check the bytes that ResolvePatches writes from a property
 * sheet or from the builtin state. A test gives up its list with Release when it is done.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "ThreadedTestDevice.h"

namespace
{
// The bool parameter becomes the fake client's threaded flag, so a test body is written once and
// runs in both modes.
struct DisplayLists : ::testing::TestWithParam<bool>
{
    FakeClient fake { GetParam() };
};
}

TEST_P(DisplayLists, AListWithoutPatchesPlaysItsCommandsAgain)
{
    ASSERT_TRUE(fake.client->BeginRecording());
    fake.client->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    fake.client->SetViewport(GfxRectInt { 0, 0, 4, 4 });
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(fake.client->EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(fake.Count("Clear(1)"), 1u) << "ending the recording plays it once";
    list->Call(*fake.client, nullptr);
    list->Call(*fake.client, nullptr);
    // One play from EndRecording plus two from Call makes three; a count of two would mean the
    // recording was kept but not played when it ended.
    EXPECT_EQ(fake.Count("Clear(1)"), 3u);
    EXPECT_EQ(fake.Count("SetViewport"), 3u);
    list->Release();
}

TEST_P(DisplayLists, ARecordingThatDestroysProgramDataIsPlayedOnceAndNotKept)
{
    ASSERT_TRUE(fake.client->BeginRecording());
    fake.client->DestroyShaderProgramData(nullptr);
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // EndRecording wrote the output even though it returned false.
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(1);
    EXPECT_FALSE(fake.client->EndRecording(&list, nullptr));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(fake.Count("DestroyShaderProgramData"), 1u);
}

// A draw that repeats the previous draw's inputs travels as its range alone. A display list's
// draws must keep their own inputs whatever was drawn before the list was recorded or played, and
// a draw after a play must not take the inputs of the list's last draw for those drawn before it.
TEST_P(DisplayLists, RepeatedDrawsKeepTheirInputsAcrossRecordingAndPlaying)
{
    GfxBuffer* vertices = fake.client->CreateVertexBuffer();
    // Both streams share one buffer and differ in stride alone, 12 against 20, so the stride the
    // device sees tells which draw's inputs it was given.
    const VertexStreamSource narrow { vertices, 12 };
    const VertexStreamSource wide { vertices, 20 };
    struct Expected
    {
        uint32_t stride, mask, firstVertex;
    };
    const auto draw = [&](const VertexStreamSource& stream, uint32_t mask, uint32_t firstVertex) {
        DrawBuffersRange range;
        range.firstVertex = firstVertex;
        fake.client->DrawBuffers(nullptr, &stream, 1, &range, 1, nullptr, mask);
    };
    // Finish comes first because the worker fills the last-draw fields. The ASSERT leaves just
    // this lambda, but it also guards the index into lastDrawRanges below it.
    const auto expectLastDraw = [&](const Expected& expected, const char* step) {
        fake.client->Finish();
        const FakeThreadableDevice& device = *fake.fake;
        ASSERT_EQ(device.lastDrawRanges.size(), 1u) << step;
        EXPECT_EQ(device.lastDrawStrides, std::vector<uint32_t> { expected.stride }) << step;
        EXPECT_EQ(device.lastDrawChannelMask, expected.mask) << step;
        EXPECT_EQ(device.lastDrawRanges[0].firstVertex, expected.firstVertex) << step;
    };
    draw(narrow, 5, 1);
    expectLastDraw({ 12, 5, 1 }, "first draw");
    draw(narrow, 5, 2);
    expectLastDraw({ 12, 5, 2 }, "repeated draw");
    ASSERT_TRUE(fake.client->BeginRecording());
    // Has the same stream and mask as the draw before the recording, which tempts the client to
    // send the range alone. The list must still hold stride 12 and mask 5 itself, or the play
    // after the wide draw would show 20 and 9.
    draw(narrow, 5, 3);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(fake.client->EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    expectLastDraw({ 12, 5, 3 }, "the list played at the end of its recording");
    draw(wide, 9, 4);
    expectLastDraw({ 20, 9, 4 }, "other inputs");
    list->Call(*fake.client, nullptr);
    expectLastDraw({ 12, 5, 3 }, "the list played after other inputs");
    // Repeats the inputs of the last direct draw, but the list has drawn with 12 and 5 since. If
    // the client treated this as a plain repeat, the device would keep the list's inputs and
    // report 12 and 5 rather than 20 and 9.
    draw(wide, 9, 5);
    expectLastDraw({ 20, 9, 5 }, "the inputs from before the list");
    list->Release();
    fake.client->DeleteBuffer(vertices);
}

INSTANTIATE_TEST_SUITE_P(ThreadedAndNot, DisplayLists, ::testing::Bool());

TEST(DisplayListPatches, ABuiltinFloatArrayGetsItsValueAndZerosNotStaleBytes)
{
    const uint8_t commands[16] = {};
    ThreadedDisplayList* list = new ThreadedDisplayList(commands, sizeof(commands));
    DisplayListPatch patch;
    // The low part of the id, 3, is the index of the builtin vector that is filled below.
    patch.nameId = int32_t(0x40000000u | 3u);
    patch.valueCount = 3;
    list->patches[kPatchScalars].push_back(patch);
    BuiltinShaderState builtins;
    builtins.Reset();
    builtins.vectors[3] = Vector4f(5.0f, 6.0f, 7.0f, 8.0f);
    dynamic_array<uint8_t> values(kMemTempAlloc);
    // Fills the output with a non-zero pattern first, so bytes that ResolvePatches leaves
    // unwritten can't pass for zeros. The size must also shrink from 64 to 12, three floats of
    // four bytes.
    values.resize_initialized(64, 0xAB);
    list->ResolvePatches(kPatchScalars, nullptr, builtins, values);
    ASSERT_EQ(values.size(), 12u);
    float resolved[3];
    std::memcpy(resolved, values.data(), sizeof(resolved));
    EXPECT_EQ(resolved[0], 5.0f);
    // The vector's next components are 6 and 7, so zeros here show that a float array takes just
    // the first component, 5, and is padded after it.
    EXPECT_EQ(resolved[1], 0.0f);
    EXPECT_EQ(resolved[2], 0.0f);
    list->Release();
}

TEST(DisplayListPatches, ASheetArrayShorterThanThePatchIsFollowedByZerosAndMissingMatricesAreIdentity)
{
    ThreadedDisplayList* list = new ThreadedDisplayList(nullptr, 0);
    ShaderPropertySheet sheet;
    const float pair[2] = { 1.5f, 2.5f };
    sheet.SetArray(4242, ShaderPropertySheet::kRangeFloat, pair, sizeof(float), 2);
    DisplayListPatch floats;
    floats.nameId = 4242;
    // Asks for four floats where the sheet holds two, so the result has to be 1.5, 2.5, 0, 0.
    floats.valueCount = 4;
    list->patches[kPatchScalars].push_back(floats);
    DisplayListPatch matrix;
    // The sheet has no entry with this id, which is what makes the patch fall back to the identity
    // matrix.
    matrix.nameId = 777;
    list->patches[kPatchMatrices].push_back(matrix);
    BuiltinShaderState builtins;
    builtins.Reset();
    dynamic_array<uint8_t> values(kMemTempAlloc);
    list->ResolvePatches(kPatchScalars, &sheet, builtins, values);
    float resolved[4];
    std::memcpy(resolved, values.data(), sizeof(resolved));
    EXPECT_EQ(resolved[0], 1.5f);
    EXPECT_EQ(resolved[1], 2.5f);
    EXPECT_EQ(resolved[2], 0.0f);
    EXPECT_EQ(resolved[3], 0.0f);
    // Reuses the array that still holds the four floats; the matrix is read from its first byte,
    // so this call must replace the earlier contents rather than append to them.
    list->ResolvePatches(kPatchMatrices, &sheet, builtins, values);
    Matrix4x4f resolvedMatrix;
    std::memcpy(&resolvedMatrix, values.data(), sizeof(resolvedMatrix));
    const Matrix4x4f identity = Matrix4x4f::Identity();
    EXPECT_EQ(std::memcmp(&resolvedMatrix, &identity, sizeof(Matrix4x4f)), 0);
    list->Release();
}
