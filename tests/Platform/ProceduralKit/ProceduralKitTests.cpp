/*
 * Runs packages through the whole kit, from linker to engine to output callback, and checks
 * texels, UIDs and status codes. The fixture opens a linker and an engine context; a test pushes
 * packages and changes the linker's setup first, then calls LinkAndInit, and only then Compute,
 * which leaves its images in m_Outputs. The format tests use only the package reader and writer,
 * and the image input test builds its own chain because it needs a second callback.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProceduralKitTestSupport.h"

using namespace ProceduralKitTest;

namespace
{
// Global because the renumbering callback gets no user pointer. SetUp clears it, so one test does
// not see another's entries.
std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> g_KitRenumberings;

void RecordKitRenumbering(uint32_t kind, uint32_t oldUid, uint32_t newUid)
{
    g_KitRenumberings.emplace_back(kind, oldUid, newUid);
}

// Owns one linker and one engine for each test. The engine handle stays null until LinkAndInit, so
// a test can still push packages, fix inputs or select outputs before linking.
class ProceduralKitLinking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_KitRenumberings.clear();
        ASSERT_EQ(substanceLinkerContextInit(&m_LinkerContext, kLinkerApiVersion, kLinkerTargetCode), kStatusOk);
        ASSERT_EQ(substanceLinkerContextSetCallback(m_LinkerContext, kLinkerCallbackUidRenumbered, RecordKitRenumbering), kStatusOk);
        ASSERT_EQ(substanceLinkerHandleInit(&m_Linker, m_LinkerContext), kStatusOk);
        EngineCallbacks callbacks;
        callbacks.output = CollectedOutputs::Receive;
        // Receive casts this pointer back to CollectedOutputs, so it must point to exactly that
        // type.
        callbacks.userData = &m_Outputs;
        ASSERT_EQ(substanceContextInit(&m_EngineContext, callbacks), kStatusOk);
    }
    void TearDown() override
    {
        // A test that never reached LinkAndInit has no handle to release.
        if (m_Handle != nullptr)
        {
            EXPECT_EQ(substanceHandleRelease(m_Handle), kStatusOk);
        }
        // The contexts go after the handles made from them: the engine handle is already released
        // here, and the linker handle goes before its context.
        EXPECT_EQ(substanceContextRelease(m_EngineContext), kStatusOk);
        EXPECT_EQ(substanceLinkerHandleRelease(m_Linker), kStatusOk);
        EXPECT_EQ(substanceLinkerContextRelease(m_LinkerContext), kStatusOk);
    }

    void PushChecker()
    {
        // These bytes live only until this method returns, while linking comes later.
        const std::vector<uint8_t> package = CheckerPackageBytes();
        ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, package.data(), package.size()), kStatusOk);
    }
    // Call it once, after all pushes and linker settings. The linked bytes are kept in a member so
    // that they outlive the handle, which TearDown releases before the members are destroyed. A
    // failed ASSERT here ends only this method, not the calling test.
    void LinkAndInit()
    {
        m_Linked = Link(m_Linker);
        ASSERT_GT(m_Linked.count, 0u);
        ASSERT_EQ(substanceHandleInit(&m_Handle, m_EngineContext, m_Linked.data(), m_Linked.count, nullptr), kStatusOk);
    }
    // Queues the outputs, starts the computation and flushes it, so the images are in m_Outputs
    // when it returns. A second call for the same UID overwrites the earlier image.
    void Compute(std::vector<uint32_t> uids)
    {
        ASSERT_EQ(substanceHandlePushOutputs(m_Handle, kPushOutputUids, uids.data(), static_cast<uint32_t>(uids.size()), 0), kStatusOk);
        ASSERT_EQ(substanceHandleStart(m_Handle, 0), kStatusOk);
        ASSERT_EQ(substanceHandleFlush(m_Handle), kStatusOk);
    }
    std::vector<InputDesc> InputDescs()
    {
        std::vector<InputDesc> descs;
        InputDesc desc;
        // The number of descriptions gathered so far is the next index to ask for. The loop ends
        // at the first index that is refused, so a handle without inputs gives an empty list.
        while (substanceHandleGetInputDesc(m_Handle, static_cast<uint32_t>(descs.size()), &desc) == kStatusOk)
            descs.push_back(desc);
        return descs;
    }

    LinkerContext* m_LinkerContext = nullptr;
    LinkerHandle* m_Linker = nullptr;
    EngineContext* m_EngineContext = nullptr;
    EngineHandle* m_Handle = nullptr;
    LinkedBytes m_Linked;
    CollectedOutputs m_Outputs;
};

// Finds a texel of the first mip level only, at four bytes each, row by row: in a 64-wide image
// (8, 0) starts at byte 32 and (0, 1) at byte 256.
const uint8_t* Texel(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y)
{
    return &pixels[(y * width + x) * 4];
}
}

TEST_F(ProceduralKitLinking, CheckerComputesKnownTexelsWithFullMipChain)
{
    PushChecker();
    LinkAndInit();
    Compute({kCheckerUid});
    ASSERT_EQ(m_Outputs.images.count(kCheckerUid), 1u);
    const OutputImage& image = m_Outputs.images[kCheckerUid];
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(image.mipCount, 0) << "a full chain is reported as 0";
    EXPECT_EQ(image.pixelFormat, kPixelFormatRGBA8);
    const std::vector<uint8_t>& pixels = m_Outputs.pixels[kCheckerUid];
    ASSERT_EQ(pixels.size(), RGBA8ChainSize(64, 64, 0));
    // The corners of cells catch an edge that is off by one. A cell is black when its column and
    // row add up to an even number: (63, 0) is in column 7, row 0, so white; (63, 63) is in column
    // 7, row 7, so black.
    struct { uint32_t x, y; uint8_t grey; } texels[] = {{0, 0, 0}, {7, 7, 0}, {8, 0, 255}, {0, 8, 255}, {8, 8, 0}, {63, 0, 255}, {63, 63, 0}};
    for (const auto& texel : texels)
    {
        const uint8_t* rgba = Texel(pixels, 64, texel.x, texel.y);
        EXPECT_EQ(rgba[0], texel.grey) << texel.x << "," << texel.y;
        EXPECT_EQ(rgba[3], 255);
    }
    // 8-texel cells halve to 1 texel at level 3 and average to grey below that.
    const size_t level3 = (64 * 64 + 32 * 32 + 16 * 16) * 4;
    // Level 3 is 8x8 and starts at byte 21504, after 5376 texels of larger levels. Its first two
    // texels are the first two cells, black and then white.
    EXPECT_EQ(pixels[level3], 0);
    EXPECT_EQ(pixels[level3 + 4], 255);
    EXPECT_EQ(pixels.back() - 0, 255) << "alpha of the 1x1 level";
    // The last four bytes are the 1x1 level, so this is its red. Half black and half white average
    // to 127.5, and the tolerance admits rounding either way.
    EXPECT_NEAR(pixels[pixels.size() - 4], 128, 1);
}

TEST_F(ProceduralKitLinking, ComputationIsDeterministicAndSeeded)
{
    PushChecker();
    LinkAndInit();
    Compute({kNoiseUid});
    // A copy, not a reference: the next Compute writes into the same map entry, and a reference
    // would compare the new pixels with themselves.
    const std::vector<uint8_t> first = m_Outputs.pixels[kNoiseUid];
    Compute({kNoiseUid});
    EXPECT_EQ(m_Outputs.pixels[kNoiseUid], first);
    const int32_t seed[4] = {7, 0, 0, 0};
    // Inputs are set by their index in the handle, not by UID: index 1 is "$randomseed", whose UID
    // is 2.
    ASSERT_EQ(substanceHandlePushSetInput(m_Handle, kPushValue, 1, kInputInteger1, seed, nullptr), kStatusOk);
    Compute({kNoiseUid});
    EXPECT_NE(m_Outputs.pixels[kNoiseUid], first) << "another \"$randomseed\" gives other noise";
}

TEST_F(ProceduralKitLinking, SameGraphPushedTwiceIsRenumberedThroughTheCallback)
{
    PushChecker();
    // The first package meets no other UIDs, so nothing is renumbered yet.
    EXPECT_TRUE(g_KitRenumberings.empty());
    PushChecker();
    // The second push brings UIDs 1, 2, 10 and 11 again, and each clash is reported once.
    ASSERT_EQ(g_KitRenumberings.size(), 4u) << "two inputs and two outputs collide";
    std::vector<uint32_t> newOutputs;
    for (const auto& [kind, oldUid, newUid] : g_KitRenumberings)
    {
        EXPECT_NE(oldUid, newUid);
        if (kind == kRenumberedOutput)
            newOutputs.push_back(newUid);
        else
            EXPECT_TRUE(oldUid == kOutputSizeUid || oldUid == kSeedUid);
    }
    ASSERT_EQ(newOutputs.size(), 2u);
    LinkAndInit();
    EXPECT_EQ(InputDescs().size(), 4u);
    // The copy reads its own renumbered "$outputsize": a smaller size there leaves the first alone.
    const int32_t size[4] = {2, 2, 0, 0};
    // The copy's inputs follow the first graph's two, so index 2 is the copy's "$outputsize". The
    // exponent 2 gives 4 texels.
    ASSERT_EQ(substanceHandlePushSetInput(m_Handle, kPushValue, 2, kInputInteger2, size, nullptr), kStatusOk);
    Compute({kCheckerUid, newOutputs[0]});
    // Which of the copy's outputs was reported first does not matter, since both take their size
    // from the same input.
    EXPECT_EQ(m_Outputs.images[kCheckerUid].width, 64);
    EXPECT_EQ(m_Outputs.images[newOutputs[0]].width, 4);
}

// A "$outputsize" declared as floats holds no size: read as integers its bits would ask for the
// largest output (4096x4096, a quarter of a gigabyte for each of the program's three nodes) of a
// package of 229 bytes. The default size holds. The package is the fuzz target's regression input.
TEST_F(ProceduralKitLinking, AnOutputSizeOfAnotherTypeLeavesTheDefaultSize)
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) +
                           "/tests/data/fuzz/ProceduralKitFuzzer/package-whose-float-outputsize-reads-as-4096-squared",
                       std::ios::binary);
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The package starts at the file's second byte, so the input must hold more than the one byte
    // skipped below. This also fails early if the file could not be opened.
    ASSERT_GT(input.size(), 1u);
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, input.data() + 1, input.size() - 1), kStatusOk);
    LinkAndInit();
    Compute({10});
    ASSERT_EQ(m_Outputs.images.count(10), 1u);
    EXPECT_EQ(m_Outputs.images[10].width, 256);
    EXPECT_EQ(m_Outputs.images[10].height, 256);
}

TEST_F(ProceduralKitLinking, FixedInputsLeaveTheHandleAndSizeTheOutput)
{
    PushChecker();
    const int32_t size[4] = {3, 2, 0, 0};
    // Fixing has to come before linking: the value is then part of the linked data, and the handle
    // no longer offers the input.
    ASSERT_EQ(substanceLinkerHandleFixInput(m_Linker, kOutputSizeUid, size), kStatusOk);
    EXPECT_EQ(substanceLinkerHandleFixInput(m_Linker, 99, size), kStatusUnknownUid);
    LinkAndInit();
    const std::vector<InputDesc> descs = InputDescs();
    // Only the seed is left of the two inputs, so it moves to index 0.
    ASSERT_EQ(descs.size(), 1u);
    EXPECT_EQ(descs[0].uid, kSeedUid);
    Compute({kCheckerUid});
    // The two exponents are separate, width first: 3 gives 8 and 2 gives 4.
    EXPECT_EQ(m_Outputs.images[kCheckerUid].width, 8);
    EXPECT_EQ(m_Outputs.images[kCheckerUid].height, 4);
    EXPECT_EQ(m_Outputs.pixels[kCheckerUid].size(), RGBA8ChainSize(8, 4, 0));
}

TEST_F(ProceduralKitLinking, ChannelMapInvertsAndSwizzles)
{
    PushChecker();
    ChannelMap map{};
    // R: checker inverted, G: checker copied, B: constant-looking alpha of the checker, A: checker red.
    map.entries[0] = {kCheckerUid, 0, 1.0f, 0.0f};
    // Each entry names a source output, one of its channels, and the values that a source of 0 and
    // of 1 turn into. So 1, 0 inverts the channel and 0, 1 copies it.
    map.entries[1] = {kCheckerUid, 1, 0.0f, 1.0f};
    map.entries[2] = {kCheckerUid, 3, 0.0f, 1.0f};
    map.entries[3] = {kCheckerUid, 0, 0.0f, 1.0f};
    map.levelsUsed = 1;
    uint32_t reformatted = 0;
    ASSERT_EQ(substanceLinkerHandleCreateReformattedOutput(m_Linker, &reformatted, 17, 0, 2, &map), kStatusOk);
    EXPECT_NE(reformatted, kCheckerUid);
    // Clearing first leaves the checker as the only package output selected. The reformatted
    // output was made before this and is still expected to be computable.
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectClear, 0), kStatusOk);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectOne, kCheckerUid), kStatusOk);
    LinkAndInit();
    Compute({reformatted});
    const OutputImage& image = m_Outputs.images[reformatted];
    EXPECT_EQ(image.pixelFormat, kPixelFormatRGBA8) << "compressed requests are delivered raw";
    const std::vector<uint8_t>& pixels = m_Outputs.pixels[reformatted];
    // At a black cell the source is 0, 0, 0, 255: inverted red gives 255, green 0, the source's
    // alpha 255, and red copied to alpha 0. At a white cell just the inverted red is 0.
    const uint8_t black[4] = {255, 0, 255, 0}, white[4] = {0, 255, 255, 255};
    EXPECT_EQ(std::memcmp(Texel(pixels, 64, 0, 0), black, 4), 0);
    EXPECT_EQ(std::memcmp(Texel(pixels, 64, 8, 0), white, 4), 0);
    // The noise output was not selected, so it is not in the linked data.
    const uint32_t noise = kNoiseUid;
    EXPECT_EQ(substanceHandlePushOutputs(m_Handle, kPushOutputUids, &noise, 1, 0), kStatusUnknownUid);
}

TEST_F(ProceduralKitLinking, KeepsTheBudgetRecordAndRefusesReleaseWhileComputing)
{
    PushChecker();
    LinkAndInit();
    BudgetRecord record{};
    record[4] = 9;
    record[72] = 0x40;
    ASSERT_EQ(substanceHandlePushMemoryBudget(m_Handle, 0, record.data(), nullptr, 0), kStatusOk);
    // The record is compared whole, so the bytes left at zero must come back unchanged too.
    EXPECT_EQ(*substanceHandleBudgetRecord(m_Handle), record);
    // Receive now tries to release the handle from inside the output callback. The engine must
    // answer busy and keep the handle, which Compute is still using and TearDown releases later.
    m_Outputs.releaseWhileComputing = true;
    Compute({kCheckerUid});
    EXPECT_EQ(m_Outputs.releaseStatusDuringOutput, kStatusBusy);
}

TEST_F(ProceduralKitLinking, RejectsBadCalls)
{
    LinkerContext* context = nullptr;
    EXPECT_EQ(substanceLinkerContextInit(&context, 0x10000, kLinkerTargetCode), kStatusBadVersion);
    EXPECT_EQ(substanceLinkerContextSetCallback(m_LinkerContext, 3, RecordKitRenumbering), kStatusUnsupported);
    const uint8_t junk[12] = {1, 2, 3};
    EXPECT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, junk, sizeof(junk)), kStatusBadFormat);
    const uint8_t* data = nullptr;
    size_t count = 0;
    // The failed link must leave the linker usable, because the same one gets a package and is
    // linked below.
    EXPECT_NE(substanceLinkerHandleLink(m_Linker, &data, &count), kStatusOk) << "nothing pushed";
    PushChecker();
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, kSelectOne, 12345), kStatusUnknownUid);
    LinkAndInit();
    InputDesc desc;
    // The checker graph has two inputs, so index 2 is the first one past the end.
    EXPECT_EQ(substanceHandleGetInputDesc(m_Handle, 2, &desc), kStatusOutOfRange);
    const float value[4] = {1, 0, 0, 0};
    // Index 1 is the integer seed, and a value of another type is refused rather than converted.
    EXPECT_EQ(substanceHandlePushSetInput(m_Handle, kPushValue, 1, kInputFloat1, value, nullptr), kStatusInvalidArgument);
    // A hint carries no value, so null is accepted here.
    EXPECT_EQ(substanceHandlePushSetInput(m_Handle, kPushHint, 1, kInputInteger1, nullptr, nullptr), kStatusOk);
    EngineHandle* misaligned = nullptr;
    // One byte longer, so that the same linked data can start at an odd address. The content is
    // what LinkAndInit has just had accepted, which leaves the alignment as the reason for the
    // refusal.
    std::vector<uint8_t> shifted(m_Linked.count + 1);
    std::memcpy(shifted.data() + 1, m_Linked.data(), m_Linked.count);
    EXPECT_EQ(substanceHandleInit(&misaligned, m_EngineContext, shifted.data() + 1, m_Linked.count, nullptr), kStatusInvalidArgument);
}

// The reader must take exactly the bytes the writer made. Every shorter prefix, the empty one
// included, and a single extra byte at the end are refused.
TEST(ProceduralKitFormats, PackageRoundTripsAndTruncationsFail)
{
    const std::vector<uint8_t> bytes = CheckerPackageBytes();
    std::optional<Package> package = ReadPackage(bytes.data(), bytes.size());
    ASSERT_TRUE(package);
    ASSERT_EQ(package->graphs.size(), 1u);
    EXPECT_EQ(package->graphs[0].prototypeName, "checker");
    EXPECT_EQ(WritePackage(*package), bytes);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(ReadPackage(bytes.data(), cut)) << cut;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadPackage(longer.data(), longer.size()));
}

// A node that could read itself or a later node would need a result not computed yet. The writer
// does not object to such a program, so the check under test is the reader's.
TEST(ProceduralKitFormats, NodesMayOnlyReadEarlierNodes)
{
    Package package;
    package.graphs.push_back(MakeCheckerGraph("loop"));
    Node levels;
    levels.op = kNodeLevels;
    levels.args[0] = 0; // itself
    package.graphs[0].outputs[0].program = {levels};
    const std::vector<uint8_t> bytes = WritePackage(package);
    EXPECT_FALSE(ReadPackage(bytes.data(), bytes.size()));
}

namespace
{
// Collects outputs and serves image inputs from one user pointer, as a host does.
struct ImageInputHost : CollectedOutputs
{
    int requests = 0;
    // Two RGBA texels, matching the 2x1 size that Serve reports.
    std::vector<uint8_t> picture{10, 20, 30, 255, 40, 50, 60, 255};
    static void Serve(EngineHandle*, uint32_t, ImageInputDesc& image, void* userData)
    {
        auto* self = static_cast<ImageInputHost*>(static_cast<CollectedOutputs*>(userData));
        ++self->requests;
        image.width = 2;
        image.height = 1;
        // The engine is handed a pointer into the host's own vector, so the host must outlive the
        // computation.
        image.pixels = self->picture.data();
    }
};
}

// Follows one picture from the host's callback through an image node to the output. The output has
// the picture's own 2x1 size, so its texels can be compared byte for byte.
TEST(ProceduralKitImageInputs, ReadingAnImageInputRaisesTheRequest)
{
    Graph graph;
    graph.prototypeName = "picture";
    InputValue size{};
    size.i[0] = 1; // 2x1
    graph.inputs.push_back(MakeInput(1, kInputInteger2, "$outputsize", size));
    graph.inputs.push_back(MakeInput(2, kInputImage, "picture", InputValue{}));
    Node image;
    image.op = kNodeImage;
    // The node names its image input by UID, here 2.
    image.args[0] = 2;
    graph.outputs.push_back(PackageOutput{3, 1, {image}});
    Package package;
    package.graphs.push_back(graph);
    const std::vector<uint8_t> bytes = WritePackage(package);

    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    ASSERT_EQ(substanceLinkerContextInit(&context, kLinkerApiVersion, kLinkerTargetCode), kStatusOk);
    ASSERT_EQ(substanceLinkerHandleInit(&linker, context), kStatusOk);
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, bytes.data(), bytes.size()), kStatusOk);
    LinkedBytes linked = Link(linker);
    ImageInputHost host;
    EngineCallbacks callbacks;
    callbacks.output = CollectedOutputs::Receive;
    callbacks.imageInput = ImageInputHost::Serve;
    // Converted to the base before it becomes a void pointer, as both callbacks expect.
    callbacks.userData = static_cast<CollectedOutputs*>(&host);
    EngineContext* engine = nullptr;
    ASSERT_EQ(substanceContextInit(&engine, callbacks), kStatusOk);
    EngineHandle* handle = nullptr;
    ASSERT_EQ(substanceHandleInit(&handle, engine, linked.data(), linked.count, nullptr), kStatusOk);
    // Sets the input without any pixels, which leaves the picture itself to be supplied by the
    // callback. Index 1 is the image input, after "$outputsize".
    const ImageInputDesc empty;
    ASSERT_EQ(substanceHandlePushSetInput(handle, kPushValue, 1, kInputImage, &empty, nullptr), kStatusOk);
    const uint32_t uid = 3;
    ASSERT_EQ(substanceHandlePushOutputs(handle, kPushOutputUids, &uid, 1, 0), kStatusOk);
    EXPECT_EQ(substanceHandleStart(handle, 0), kStatusOk);
    // The request and the result are checked right after the start, with no flush between. One
    // node reads the image once, so one request is expected.
    EXPECT_EQ(host.requests, 1);
    const std::vector<uint8_t>& result = host.pixels[uid];
    // The first level is 2 texels, or 8 bytes. Smaller mip levels may follow it, so only a minimum
    // size is asked for and only those 8 bytes are compared.
    ASSERT_GE(result.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(result.begin(), result.begin() + 8), host.picture);
    EXPECT_EQ(substanceHandleRelease(handle), kStatusOk);
    EXPECT_EQ(substanceContextRelease(engine), kStatusOk);
    EXPECT_EQ(substanceLinkerHandleRelease(linker), kStatusOk);
    EXPECT_EQ(substanceLinkerContextRelease(context), kStatusOk);
}
