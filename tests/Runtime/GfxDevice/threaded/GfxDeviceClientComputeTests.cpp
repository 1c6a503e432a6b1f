/*
 * Drives a client in front of a logging fake device and compares the strings that device records
 * with the calls expected of it. One helper records a frame of compute work and another spells out
 * the log it should leave, with "(main)" behind entries made on the main thread. The other tests
 * cover a payload bigger than the ring, state the client answers by itself, and a program created
 * while the main thread owns the device. As the log keeps the device's order, comparing it checks
 * arguments, order and thread together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThreadedTestDevice.h"

namespace
{
// The fake's calls after the last ownership hand-over of the start-up.
std::vector<std::string> CallsFrom(FakeClient& fake, const std::string& first)
{
    // Start-up leaves entries of its own, so everything before the first match is dropped. Both
    // spellings are tried because a call made on the main thread is logged with "(main)" behind
    // it. Without a match the result is empty and the caller's comparison fails.
    std::vector<std::string> calls = fake.Calls();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == first || calls[i] == first + "(main)")
            return std::vector<std::string>(calls.begin() + i, calls.end());
    return {};
}

// One frame of compute work with names, in the order engine code would make it: the device sees
// its own constant-buffer ids, only the dirty buffer's bytes and nothing for an empty update.
void RecordComputeFrame(GfxDeviceClient& client, const std::vector<uint8_t>& bufferBytes)
{
    client.SetTextureName(7, "Albedo");
    client.CreateComputeBuffer(3, 16, 4, kComputeBufferCounter);
    client.UpdateComputeBuffer(3, bufferBytes.data(), uint32_t(bufferBytes.size()));
    // The value 5 reaches the device as SetComputeBufferCounter(3,5), not under this method's
    // name.
    client.SetComputeBufferData(3, 5);
    client.CopyComputeBufferCount(3, 4, 8);
    const uint8_t code[] = { 'k', 'e', 'r', 'n' };
    ComputeProgram* program = client.CreateComputeProgram(code, sizeof(code));
    // The device fills these; the fake only logs, so any storage stands in for them.
    uint64_t results[3] = {};
    client.ResolveComputeProgramResources(program, *reinterpret_cast<ComputeKernelResources*>(&results[0]),
                                          *reinterpret_cast<ComputeKernelConstantBuffers*>(&results[1]),
                                          *reinterpret_cast<ComputeKernelUniforms*>(&results[2]), true);
    // Sizes and offsets together cut constantData into "abcd" (offset 0, 4 bytes) and "xy" (offset
    // 4, 2 bytes), one slice for each constant buffer.
    const uint32_t constantSizes[2] = { 4, 2 };
    ComputeBufferId constantBuffers[2] = {};
    client.CreateComputeConstantBuffers(2, constantSizes, constantBuffers);
    const uint8_t constantData[] = { 'a', 'b', 'c', 'd', 'x', 'y' };
    const uint32_t constantOffsets[2] = { 0, 4 };
    const int32_t bindPoints[2] = { 0, 3 };
    // The mask 2u has only bit 1 set, so only the second slice travels: the log shows
    // 100@0,101@3=xy, both bindings but no "abcd".
    client.UpdateComputeResources(2, constantBuffers, 2u, constantData, constantSizes, constantOffsets, bindPoints);
    client.UpdateComputeResources(0, constantBuffers, 0u, constantData, constantSizes, constantOffsets, bindPoints);
    ComputeResourceBindings bindings;
    bindings.textures.push_back(ComputeTextureBinding { 7, kTexDim2D, 2, 0 });
    bindings.written.push_back(ComputeBufferBinding { 3, 4, -1, -1 });
    bindings.written.push_back(ComputeBufferBinding { 9, 5, -1, -1 });
    client.SetComputeTextures(bindings);
    client.SetRandomWriteTargetTexture(1, 9);
    client.SetRandomWriteTargetBuffer(2, 3);
    client.PrepareComputeProgram(program);
    client.DispatchCompute(program, 8, 4, 1);
    client.DispatchComputeIndirect(program, 3, 12);
    client.ClearRandomWriteTargets();
    client.DrawNullGeometry(kPrimitiveTriangles, 3, 2);
    client.DrawNullGeometryIndirect(kPrimitiveTriangles, 3, 16);
    client.SetBufferName(nullptr, "");
    client.DestroyComputeProgram(program);
    EXPECT_EQ(program, nullptr) << "the caller's handle is cleared";
    // The handle is null by now, and destroying null must add no entry to the log. The same goes
    // for buffer id 0 on the next line.
    client.DestroyComputeProgram(program);
    client.DestroyComputeBuffer(0);
    client.DestroyComputeBuffer(3);
    client.DestroyComputeConstantBuffers(2, constantBuffers);
    EXPECT_EQ(constantBuffers[0] | constantBuffers[1], 0u) << "the caller's ids are cleared";
}

std::vector<std::string> ExpectedComputeFrame(bool threaded)
{
    // Both ways the device sees its own program, never the client's handle.
    const std::string program = "(real)";
    // The ids 100 and 101 are the ones a newly made fake hands out for its first two constant
    // buffers, so the list fits only a frame recorded on a new FakeClient.
    std::vector<std::string> calls { "SetTextureName(7,Albedo)",
                                     "CreateComputeBuffer(3,16,4,4)",
                                     "UpdateComputeBuffer(3,6)",
                                     "SetComputeBufferCounter(3,5)",
                                     "CopyComputeBufferCount(3,4,8)",
                                     "CreateComputeProgram(kern)",
                                     "ResolveComputeProgramResources" + program + "update",
                                     "CreateComputeConstantBuffer(4)=100",
                                     "CreateComputeConstantBuffer(2)=101",
                                     "UpdateComputeResources(100@0,101@3=xy)",
                                     "SetComputeTextures(t7@2,w3@4,w9@5,)",
                                     "SetRandomWriteTargetTexture(1,9)",
                                     "SetRandomWriteTargetBuffer(2,3)",
                                     "PrepareComputeProgram" + program,
                                     "DispatchCompute" + program + "8,4,1",
                                     "DispatchComputeIndirect" + program + "3,12",
                                     "ClearRandomWriteTargets",
                                     "DrawNullGeometry(" + std::to_string(kPrimitiveTriangles) + ",3,2)",
                                     "DrawNullGeometryIndirect(" + std::to_string(kPrimitiveTriangles) + ",3,16)",
                                     "SetBufferName(other,)",
                                     "DestroyComputeProgram" + program,
                                     "DestroyComputeBuffer(3)",
                                     "DestroyComputeConstantBuffer(100)",
                                     "DestroyComputeConstantBuffer(101)" };
    // Without a worker the device calls happen on the main thread, so the entries get the suffix.
    // Finish is added after this loop because it is logged without the suffix in both modes.
    if (!threaded)
        for (std::string& call : calls)
            call += "(main)";
    calls.push_back("Finish");
    return calls;
}
}

TEST(GfxDeviceClientCompute, ComputeAndNamesReachTheDeviceInOrderOnTheWorkerOrAtOnceWithoutOne)
{
    for (const bool threaded : { true, false })
    {
        SCOPED_TRACE(threaded ? "threaded" : "not threaded");
        FakeClient fake(threaded);
        ASSERT_TRUE(fake.started);
        RecordComputeFrame(*fake.client, { 1, 2, 3, 4, 5, 6 });
        EXPECT_EQ(CallsFrom(fake, "SetTextureName(7,Albedo)"), ExpectedComputeFrame(threaded));
    }
}

TEST(GfxDeviceClientCompute, BufferDataLargerThanTheRingArrivesWholeAndReadsBackInOrder)
{
    // The 204800 bytes are more than three times the 64 KiB ring, so they cannot lie in it all at
    // once.
    FakeClient fake(true, 64 * 1024);
    std::vector<uint8_t> bytes(200 * 1024);
    // The i / 251 term keeps the pattern from repeating every 256 bytes. A piece misplaced by
    // 65536 bytes would differ by 5 or 6 in each byte, so lost or swapped pieces show up.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    fake.client->UpdateComputeBuffer(5, bytes.data(), uint32_t(bytes.size()));
    // A small command behind the large payload shows that the worker finds the next command where
    // the data ends.
    fake.client->SetTextureName(1, "after the data");
    std::vector<uint8_t> readBack(bytes.size());
    // The result is compared right after this call with no Finish between, so the call itself has
    // to wait until the worker has filled readBack.
    fake.client->GetComputeBufferData(5, readBack.data(), uint32_t(readBack.size()));
    EXPECT_EQ(readBack, bytes);
    const std::vector<std::string> expected { "UpdateComputeBuffer(5,204800)", "SetTextureName(1,after the data)",
                                              "GetComputeBufferData(5)", "Finish" };
    EXPECT_EQ(CallsFrom(fake, "UpdateComputeBuffer(5,204800)"), expected);
}

TEST(GfxDeviceClientCompute, RandomWriteTargetsAreAnsweredFromTheClient)
{
    FakeClient fake(true);
    // No Finish separates these calls, so the answers must follow what the client was told,
    // however far the worker has got.
    EXPECT_FALSE(fake.client->HasRandomWriteTargets());
    fake.client->SetRandomWriteTargetBuffer(0, 2);
    EXPECT_TRUE(fake.client->HasRandomWriteTargets());
    fake.client->ClearRandomWriteTargets();
    EXPECT_FALSE(fake.client->HasRandomWriteTargets());
}

TEST(GfxDeviceClientCompute, AProgramMadeWhileTheMainThreadOwnsTheDeviceIsUsedLaterByTheWorker)
{
    FakeClient fake(true);
    const uint8_t code[] = { 'o', 'w', 'n' };
    // From here to the release, calls go straight to the device on this thread, which is why the
    // creation is logged with "(main)".
    fake.client->AcquireThreadOwnership();
    ComputeProgram* program = fake.client->CreateComputeProgram(code, sizeof(code));
    fake.client->ReleaseThreadOwnership();
    // The handle made under direct ownership must still lead the worker to the real program: the
    // log shows "(real)" and no "(main)".
    fake.client->DispatchCompute(program, 1, 1, 1);
    fake.client->DestroyComputeProgram(program);
    const std::vector<std::string> expected { "CreateComputeProgram(own)(main)", "ReleaseThreadOwnership",
                                              "AcquireThreadOwnership", "DispatchCompute(real)1,1,1",
                                              "DestroyComputeProgram(real)", "Finish" };
    EXPECT_EQ(CallsFrom(fake, "CreateComputeProgram(own)(main)"), expected);
}
