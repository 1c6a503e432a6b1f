/*
 * Records commands with CommandBufferWriter and checks what the buffer code makes of them. The
 * globals tests walk a buffer into a ShaderPassContext of their own; the list and light tests
 * count references across copies and clones. The Mesa fixture adds an OpenGL ES device: a buffer
 * goes into the loop state's event lists, runs at a camera event, and the result is read back as
 * pixels, pool counts or console messages. Some messages are logged once and then remembered, so
 * tests that compare them rely on ForgetOnceMessages having been called before.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/LightCommandBuffers.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/RenderLoops/ShadowMapRendering.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/Graphics/Texture/TextureFixture.h"
#include "tests/Runtime/RenderLoops/Fixtures/CommandBufferWriter.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace commandbuffertests
{
constexpr int32_t kClearColor = 1;

// Takes over the reference a new buffer starts with: the constructor does not retain, the
// destructor releases once. Keep it as a local and do not copy it, since a copy would release the
// same reference a second time.
struct BufferReference
{
    explicit BufferReference(RenderingCommandBuffer* made) : buffer(made) {}
    ~BufferReference() { buffer->Release(); }
    RenderingCommandBuffer* buffer;
};

// Searches the float range alone, so a vector stored under the same name does not count. A missing
// value reads as -1, which is why the tests expect other numbers, such as 0.25 or 3.
float GlobalFloat(const ShaderPassContext& context, int32_t name)
{
    const int32_t index = context.properties.FindPropertyInRange(name, ShaderPropertySheet::kRangeFloat);
    return index < 0 ? -1.0f : context.properties.GetFloatByIndex(index);
}

bool HasGlobalVector(const ShaderPassContext& context, int32_t name)
{
    return context.properties.FindPropertyInRange(name, ShaderPropertySheet::kRangeVector) >= 0;
}


TEST(CommandBufferGlobalsTest, TheShadowPassWalkAppliesGlobalValuesOnlyForFlaggedBuffers)
{
    const int32_t strength = FastPropertyName::GetOrCreateID("_CommandStrength");
    const int32_t tint = FastPropertyName::GetOrCreateID("_CommandTint");
    const int32_t weights = FastPropertyName::GetOrCreateID("_CommandWeights");
    CommandBufferWriter writer;
    // With the clear between the float and the vector, the vector is reached only if the walk
    // steps over a command it does not run by exactly that command's size.
    writer.SetGlobalFloat(strength, 0.25f).Clear(kClearColor, 1, 0, 0, 1).SetGlobalVector(tint, 1, 2, 3, 4).SetGlobalFloatArray(
        weights, {1, 2, 3}, 3);
    BufferReference reference(writer.MakeBuffer("Globals"));

    ShaderPassContext unflagged;
    ExecuteCommandBufferGlobals(*reference.buffer, unflagged);
    EXPECT_EQ(unflagged.properties.GetPropertyCount(), 0);

    reference.buffer->shadowPassFlag = 1;
    ShaderPassContext flagged;
    ExecuteCommandBufferGlobals(*reference.buffer, flagged);
    EXPECT_EQ(GlobalFloat(flagged, strength), 0.25f);
    EXPECT_TRUE(HasGlobalVector(flagged, tint)) << "the clear between them is skipped, not the end of the walk";
    EXPECT_TRUE(flagged.properties.HasProperty(weights));
}

// A buffer cut inside a command, or one whose own count runs past the data, ends the walk there:
// what came before is applied, the rest is not, and the message names the command and buffer.
TEST(CommandBufferGlobalsTest, ACommandRunningPastTheEndOfTheDataEndsTheWalkWithOneMessage)
{
    const int32_t first = FastPropertyName::GetOrCreateID("_CommandFirst");
    const int32_t second = FastPropertyName::GetOrCreateID("_CommandSecond");
    CommandBufferWriter whole;
    whole.SetGlobalFloat(first, 1.0f).SetGlobalVector(second, 1, 1, 1, 1);
    // The float command takes 12 bytes: 4 for the type, 4 for the name, 4 for the value. The
    // vector's type therefore lies in bytes 12 to 15, and its payload starts at byte 16.
    const long vectorStart = 12;
    struct Case
    {
        const char* what;
        CommandBufferWriter writer;
        long size;
        const char* message;
    };
    CommandBufferWriter negativeCount;
    negativeCount.SetGlobalFloat(first, 1.0f).SetGlobalFloatArray(second, {1}, -4);
    CommandBufferWriter countPastEnd;
    // Two floats follow but the count says 3, so the command asks for 12 bytes of values where 8
    // are left.
    countPastEnd.SetGlobalFloat(first, 1.0f).SetGlobalFloatArray(second, {1, 2}, 3);
    CommandBufferWriter unknown;
    // The size of type 19 is unknown, so there is no way to step over it: the well-formed vector
    // command behind it is not applied either.
    unknown.SetGlobalFloat(first, 1.0f).Type(19).SetGlobalVector(second, 1, 1, 1, 1);
    // By these messages the float command has type 10, the vector 11 and the float array 14. A cut
    // at 12 + 10 = 22 bytes leaves 6 bytes of the vector's payload, a cut at 16 leaves none.
    const std::vector<Case> cases = {
        {"cut inside the payload", whole, vectorStart + 10, "RenderingCommandBuffer: command 11 runs past the end of the data in Cut"},
        {"cut after the type", whole, vectorStart + 4, "RenderingCommandBuffer: command 11 runs past the end of the data in Cut"},
        {"negative count", negativeCount, -1, "RenderingCommandBuffer: command 14 runs past the end of the data in Cut"},
        {"count past the end", countPastEnd, -1, "RenderingCommandBuffer: command 14 runs past the end of the data in Cut"},
        {"unknown type", unknown, -1, "Unknown RenderingCommandBuffer command: 19 (previous command: 10) in Cut"},
    };
    for (const Case& test : cases)
    {
        // The first two cases expect the same text, and so do the next two. Without forgetting,
        // the second of each pair would find its message already logged and capture nothing.
        ForgetOnceMessages();
        ConsoleCapture console;
        BufferReference reference(test.writer.MakeBuffer("Cut", test.size));
        reference.buffer->shadowPassFlag = 1;
        ShaderPassContext context;
        ExecuteCommandBufferGlobals(*reference.buffer, context);
        ExecuteCommandBufferGlobals(*reference.buffer, context);
        EXPECT_EQ(GlobalFloat(context, first), 1.0f) << test.what;
        EXPECT_FALSE(context.properties.HasProperty(second)) << test.what;
        EXPECT_EQ(CommandBufferMessages(console), std::vector<std::string> {test.message}) << test.what << ": once for two walks";
    }
    ForgetOnceMessages();
}

// A draw whose renderer is gone must not keep the pointers an earlier preparation wrote: its
// material reference was released with that frame.
TEST(CommandBufferPreparationTest, ADrawOfARendererThatNoLongerExistsIsLeftWithNullPreparedFields)
{
    CommandBufferWriter writer;
    // No renderer is expected under this instance ID, so preparation has nothing to point the draw
    // at. The float behind the draw later shows that the draw's size is still read right.
    writer.DrawRenderer(987654, 987655, -1, 0xAB).SetGlobalFloat(FastPropertyName::GetOrCreateID("_CommandAfterDraw"), 3.0f);
    BufferReference reference(writer.MakeBuffer("Gone"));
    ShaderPassContext context;
    PrepareCommandBuffer(*reference.buffer, context, nullptr, nullptr);
    // The prepared fields begin at byte 24 of the data: shader pointer at 24, material pointer at
    // 32, node index at 40, which holds for 8-byte pointers. They are copied out with memcpy
    // because the buffer is raw bytes.
    const uint8_t* prepared = reference.buffer->GetData() + 8 + 16;
    void* shader = nullptr;
    void* material = nullptr;
    int32_t node = 0;
    std::memcpy(&shader, prepared, sizeof(shader));
    std::memcpy(&material, prepared + 8, sizeof(material));
    std::memcpy(&node, prepared + 16, sizeof(node));
    EXPECT_EQ(shader, nullptr);
    EXPECT_EQ(material, nullptr);
    EXPECT_EQ(node, -1);
    EXPECT_TRUE(reference.buffer->acquiredMaterials.empty());
    reference.buffer->shadowPassFlag = 1;
    ExecuteCommandBufferGlobals(*reference.buffer, context);
    EXPECT_EQ(GlobalFloat(context, FastPropertyName::GetOrCreateID("_CommandAfterDraw")), 3.0f) << "the walk steps over the draw";
}

TEST(CommandBufferEventListsTest, ACopySharesNoBufferAndClearingReleasesEveryReference)
{
    CommandBufferWriter writer;
    writer.SetGlobalFloat(FastPropertyName::GetOrCreateID("_CommandCopied"), 2.0f);
    RenderingCommandBuffer* buffer = writer.MakeBuffer("Shared");
    buffer->nodeCount = 3;
    buffer->shadowPassFlag = 1;
    // The count is 1 from MakeBuffer, 2 here, 4 with the two lists, and 2 again once the block has
    // closed. The two releases at the end then drop the last ones.
    buffer->Retain();
    {
        CommandBufferEventLists lists(kCameraEventCount);
        lists.AddCommandBuffer(kCameraEventBeforeSkybox, *buffer);
        lists.AddCommandBuffer(kCameraEventAfterEverything, *buffer);
        EXPECT_EQ(buffer->GetRefCount(), 4);
        // Copying duplicates entry by entry: one buffer listed at two events becomes two separate
        // duplicates, each with its own data and the same settings.
        CommandBufferEventLists copy(lists);
        ASSERT_EQ(copy.GetList(kCameraEventBeforeSkybox).size(), 1u);
        const RenderingCommandBuffer& duplicate = *copy.GetList(kCameraEventBeforeSkybox)[0];
        EXPECT_NE(&duplicate, buffer);
        EXPECT_NE(copy.GetList(kCameraEventAfterEverything)[0], &duplicate);
        EXPECT_EQ(duplicate.GetSize(), buffer->GetSize());
        EXPECT_EQ(std::memcmp(duplicate.GetData(), buffer->GetData(), buffer->GetSize()), 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(duplicate.GetData()) % 64, 0u);
        EXPECT_EQ(duplicate.nodeCount, 3u);
        EXPECT_EQ(duplicate.shadowPassFlag, 1);
        EXPECT_EQ(buffer->GetRefCount(), 4) << "the copy took no reference on the original";
        EXPECT_TRUE(copy.GetList(kCameraEventBeforeDepthTexture).empty());
    }
    EXPECT_EQ(buffer->GetRefCount(), 2);
    buffer->Release();
    buffer->Release();
}

// A light record owns its buffers' lists: a clone (a job's snapshot) holds duplicates, the record's
// last release drops its references, and a record that never had a buffer reads as empty lists.
TEST(CommandBufferEventListsTest, ALightRecordOwnsItsBuffersAndACloneHoldsDuplicates)
{
    CommandBufferWriter writer;
    writer.SetGlobalFloat(FastPropertyName::GetOrCreateID("_LightCopied"), 1.0f);
    BufferReference attached(writer.MakeBuffer("Light event"));
    SharedLightData* light = SharedLightData::Create(kMemVertexData);
    // Cloned before the first buffer is added, so that it stays a record without buffers when the
    // light gets one below.
    SharedLightData* bare = light->Clone(kMemVertexData);
    AddLightCommandBuffer(*light, kLightEventAfterScreenspaceMask, *attached.buffer);
    EXPECT_EQ(attached.buffer->GetRefCount(), 2);
    SharedLightData* snapshot = light->Clone(kMemTempJobAlloc);
    const CommandBufferEventLists::List& copied = GetLightCommandBuffers(*snapshot).GetList(kLightEventAfterScreenspaceMask);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_NE(copied[0], attached.buffer);
    EXPECT_EQ(copied[0]->GetSize(), attached.buffer->GetSize());
    EXPECT_EQ(attached.buffer->GetRefCount(), 2) << "the clone took no reference on the original";
    EXPECT_TRUE(GetLightCommandBuffers(*light).GetList(kLightEventBeforeShadowMap).empty());
    for (int event = 0; event < kLightEventCount; ++event)
        EXPECT_TRUE(GetLightCommandBuffers(*bare).GetList(event).empty()) << "event " << event;
    // Releasing the snapshot and the bare record leaves the original at 2, since neither refers to
    // it. The light's last release takes it to 1, the reference held by attached.
    snapshot->Release();
    bare->Release();
    light->Release();
    EXPECT_EQ(attached.buffer->GetRefCount(), 1);
}

// Execution on the OpenGL ES device: render targets resolved from temporaries and built-in slots,
// clears, and the temporaries returned to the pool at release.
class CommandBufferMesaTest : public MesaTextureFixture
{
protected:
    void SetUp() override
    {
        MesaTextureFixture::SetUp();
        if (gles == nullptr)
            return;
        cameraTarget = GetRenderBufferManager().GetTempBuffer(8, 8, 0, kRTFormatARGB32, 0, 1, 0, 1);
        ASSERT_NE(cameraTarget, nullptr);
        ASSERT_TRUE(RenderTexture::SetActive(cameraTarget));
        gles->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        state.commandBuffers = QUORL_NEW(CommandBufferEventLists, kMemRenderer, kCameraEventCount);
    }
    void TearDown() override
    {
        if (gles != nullptr)
        {
            // The order matters. No texture should still be the active target when it returns to
            // the pool, and ReleaseCameraRenderTargets empties the temporaries of the buffers in
            // the lists, so it has to run before the lists are deleted. The pool is cleaned up
            // after the camera target is back.
            RenderTexture::SetActive(nullptr);
            ReleaseCameraRenderTargets(state);
            QUORL_DELETE(state.commandBuffers, kMemRenderer);
            GetRenderBufferManager().ReleaseTempBuffer(cameraTarget);
            GetRenderBufferManager().Cleanup();
        }
        ForgetOnceMessages();
        MesaTextureFixture::TearDown();
    }

    // The colour of the texture's pixel (1, 1), read with the texture bound as the target.
    std::array<int, 4> PixelOf(RenderTexture* texture)
    {
        RenderTexture* previous = RenderTexture::GetActive(0);
        RenderTexture::SetActive(texture);
        uint8_t pixel[4] = {};
        PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
        EXPECT_TRUE(gles->ReadbackImage(image, 1, 1, 1, 1, 0, 0));
        RenderTexture::SetActive(previous);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    void RunAfterSkybox(const CommandBufferWriter& writer, const char* name)
    {
        RenderingCommandBuffer* buffer = writer.MakeBuffer(name);
        state.commandBuffers->AddCommandBuffer(kCameraEventAfterSkybox, *buffer);
        // The list has its own reference and keeps the buffer reachable through GetList after the
        // run. The buffer also stays listed, so a second call in the same test would run it again.
        buffer->Release();
        RunCameraEvent(state, kCameraEventAfterSkybox);
    }

    CameraRenderLoopState state;
    RenderTexture* cameraTarget = nullptr;
};

TEST_F(CommandBufferMesaTest, ATemporaryTargetIsClearedAndTheCameraTargetComesBack)
{
    const int32_t temporary = FastPropertyName::GetOrCreateID("_CommandTemporary");
    const size_t takenBefore = GetRenderBufferManager().GetTakenCount();
    CommandBufferWriter writer;
    // A target is given as an instance ID, a built-in type and the name of a temporary. Here the
    // first two are 0 and the name decides; targets chosen by type pass -1 as the name.
    writer.GetTemporaryRT(temporary, 4, 4).SetRenderTarget({0, 0, temporary}).Clear(kClearColor, 0, 0, 1, 1);
    RunAfterSkybox(writer, "Temporary");

    const RenderingCommandBuffer& buffer = *state.commandBuffers->GetList(kCameraEventAfterSkybox)[0];
    ASSERT_EQ(buffer.temporaries.size(), 1u);
    EXPECT_EQ(RenderTexture::GetActive(0), cameraTarget) << "the target active before the buffer is restored";
    EXPECT_EQ(PixelOf(buffer.temporaries[0].texture), (std::array<int, 4> {0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(cameraTarget), (std::array<int, 4> {0, 0, 0, 255}));
    EXPECT_NE(GetGlobalShaderPassContext().properties.FindTextureValueOffset(temporary), -1) << "the temporary is a global texture";

    ReleaseCameraRenderTargets(state);
    EXPECT_TRUE(buffer.temporaries.empty());
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), takenBefore) << "every temporary went back to the pool";
}

TEST_F(CommandBufferMesaTest, TargetsThatDoNotResolveLeaveTheActiveTarget)
{
    ConsoleCapture console;
    const int32_t missing = FastPropertyName::GetOrCreateID("_NeverMade");
    RenderTexture* slotTexture = GetRenderBufferManager().GetTempBuffer(4, 4, 0, kRTFormatARGB32, 0, 1, 0, 1);
    // From here the slot owns the texture: TearDown returns it through ReleaseCameraRenderTargets,
    // and the test must not.
    SetBuiltinRenderTexture(state, 3, slotTexture);
    CommandBufferWriter writer;
    // The first two targets fail: no temporary has the first name and slot 4 is empty. The red
    // clear and then the green one hit the camera target, so green is left; the third target is
    // slot 3, which takes the blue.
    writer.SetRenderTarget({0, 0, missing}).Clear(kClearColor, 1, 0, 0, 1).SetRenderTarget({0, 4, -1}).Clear(kClearColor, 0, 1, 0, 1)
        .SetRenderTarget({0, 3, -1}).Clear(kClearColor, 0, 0, 1, 1);
    RunAfterSkybox(writer, "Missing");
    EXPECT_EQ(CommandBufferMessages(console),
              (std::vector<std::string> {"CommandBuffer: temporary render texture _NeverMade not found while executing Missing (SetRenderTarget)",
                                         "CommandBuffer: built-in render texture type 4 not found while executing Missing (SetRenderTarget)"}));
    EXPECT_EQ(PixelOf(cameraTarget), (std::array<int, 4> {0, 255, 0, 255})) << "both clears that followed a failed target landed here";
    EXPECT_EQ(PixelOf(slotTexture), (std::array<int, 4> {0, 0, 255, 255})) << "built-in slot 3";

    // Type 2 with an empty slot resolves to the back buffer.
    CommandBufferWriter backBuffer;
    backBuffer.SetRenderTarget({0, 2, -1});
    RenderingCommandBuffer* buffer = backBuffer.MakeBuffer("Back");
    // ResolveRenderTarget is given the buffer and no loop state, so the buffer is prepared with
    // the state first.
    PrepareCommandBuffer(*buffer, GetGlobalShaderPassContext(), nullptr, &state);
    // Starts as a real texture, so that a null afterwards was written by the call. Returning true
    // with null means the back buffer, which is different from a target that was not found.
    RenderTexture* resolved = cameraTarget;
    EXPECT_TRUE(ResolveRenderTarget(*buffer, 2, -1, "SetRenderTarget", resolved));
    EXPECT_EQ(resolved, nullptr);
    buffer->Release();
    EXPECT_EQ(CommandBufferMessages(console).size(), 2u);
}

// A texture kept in a built-in slot before the loop (a depth-normals texture, say) is owned by the
// slot: replacing it, or releasing the camera's targets, returns it to the pool.
TEST_F(CommandBufferMesaTest, BuiltinSlotsReturnTheTexturesTheyHoldToThePool)
{
    TempRenderTexturePool& pool = GetRenderBufferManager();
    const size_t takenBefore = pool.GetTakenCount();
    RenderTexture* first = pool.GetTempBuffer(4, 4, 0, kRTFormatARGB32, 0, 1, 0, 1);
    RenderTexture* second = pool.GetTempBuffer(2, 2, 0, kRTFormatARGB32, 0, 1, 0, 1);
    SetBuiltinRenderTexture(state, 5, first);
    // If the slot returned its old texture without comparing, this would give first back to the
    // pool while the slot still points to it, and the count would be one lower.
    SetBuiltinRenderTexture(state, 5, first);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 2) << "setting the same texture again keeps it";
    // Replacing gives first back and takes over second: the count goes from 2 above the start to
    // 1, and the release below brings it to 0.
    SetBuiltinRenderTexture(state, 5, second);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    EXPECT_EQ(GetBuiltinRenderTexture(state, 5), second);
    ReleaseCameraRenderTargets(state);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
    EXPECT_EQ(GetBuiltinRenderTexture(state, 5), nullptr);
}

// The light's buffers around its shadow map: those before the map draw into it after its clear,
// those after it only set global values (and only when flagged), and the temporaries they took
// are back in the pool when the map is returned.
TEST_F(CommandBufferMesaTest, ALightRunsItsBuffersAroundItsShadowMap)
{
    if (gles == nullptr)
        GTEST_SKIP() << "no OpenGL ES device";
    const int32_t temporary = FastPropertyName::GetOrCreateID("_LightTemporary");
    const int32_t after = FastPropertyName::GetOrCreateID("_AfterShadowMap");
    TempRenderTexturePool& pool = GetRenderBufferManager();
    const size_t takenBefore = pool.GetTakenCount();
    SharedLightData* light = SharedLightData::Create(kMemVertexData);
    CommandBufferWriter before;
    // Taking a temporary does not change the target, so the blue clear lands in the shadow map.
    before.GetTemporaryRT(temporary, 4, 4).Clear(kClearColor, 0, 0, 1, 1);
    CommandBufferWriter afterMap;
    afterMap.Clear(kClearColor, 1, 0, 0, 1).SetGlobalFloat(after, 2.0f);
    BufferReference beforeBuffer(before.MakeBuffer("Before shadow map"));
    BufferReference afterBuffer(afterMap.MakeBuffer("After shadow map"));
    // With the flag set, its float is applied; its red clear is still skipped, or the map would
    // end up red.
    afterBuffer.buffer->shadowPassFlag = 1;
    AddLightCommandBuffer(*light, kLightEventBeforeShadowMap, *beforeBuffer.buffer);
    AddLightCommandBuffer(*light, kLightEventAfterShadowMap, *afterBuffer.buffer);

    auto* header = QUORL_NEW(ShadowMapJobHeader, kMemTempJobAlloc, *light, MinMaxAABB(), ShadowCullData());
    // The test gives up its reference here, so the header must keep the light's data, buffers
    // included, until RenderShadowMap has run them.
    light->Release();
    header->width = 4;
    header->height = 4;
    header->format = kRTFormatARGB32;
    RenderTexture* map = RenderShadowMap(*header, GetGlobalShaderPassContext());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(PixelOf(map), (std::array<int, 4> {0, 0, 255, 255})) << "cleared by the buffer before the map, not by the one after";
    EXPECT_EQ(GlobalFloat(GetGlobalShaderPassContext(), after), 2.0f);
    EXPECT_TRUE(beforeBuffer.buffer->temporaries.empty());
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1) << "only the map itself is still taken";
    RenderTexture::SetActive(cameraTarget);
    pool.ReleaseTempBuffer(map);
    header->Release();
}

// What a plug-in event saw of the global pass context's command-buffer flag.
bool s_PluginSawCommandBuffer = false;
// The buffer calls this through a plain function pointer, so the answer has to go into a variable
// outside the function. The event number is ignored.
void RecordCommandBufferFlag(int32_t)
{
    s_PluginSawCommandBuffer = GetGlobalShaderPassContext().commandBufferExecuting;
}

TEST_F(CommandBufferMesaTest, ThePassContextTellsItRunsACommandBufferWhileTheBufferExecutes)
{
    if (gles == nullptr)
        GTEST_SKIP() << "no OpenGL ES device";
    CommandBufferWriter writer;
    writer.IssuePluginEvent(&RecordCommandBufferFlag, 1);
    s_PluginSawCommandBuffer = false;
    RunAfterSkybox(writer, "Plug-in");
    EXPECT_TRUE(s_PluginSawCommandBuffer);
    EXPECT_FALSE(GetGlobalShaderPassContext().commandBufferExecuting) << "cleared again after the walk";
}
}
