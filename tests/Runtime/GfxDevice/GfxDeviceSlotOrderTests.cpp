/*
 * Measures where GfxDevice's virtual methods sit in the vtable by decoding pointers to members, so
 * no device is created and no method is called. A macro turns a place and a method name into a
 * record of the wanted and the measured number, and one shared table holds these records for
 * places 2 to 206. The first test compares the records one by one. The second uses the end of the
 * table to check that the derived threadable device puts its own virtuals directly behind the
 * base's. Adding, removing or moving a virtual in the device class means renumbering the table
 * from that point on.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"

// The device's slots are numbered by their place in its vtable: the recording client, the native
// plug-ins and the backends all rely on that order, so a virtual declared in the wrong place (or an
// extra one) shifts every slot after it. Each entry names a slot and the place it must have.
namespace
{
// Filled by position from the SLOT macro, so the order of these fields must stay in step with the
// macro's braces. Both numbers are int, so swapping them would still compile and merely turn the
// failure text round.
struct Slot
{
    // Counted in vtable entries from zero, not in bytes.
    int expected;
    const char* name;
    // Read from the member pointer, or -1 for a member that is not virtual. Expected places begin
    // at 2, so -1 cannot match one.
    int actual;
};

// Under the Itanium C++ ABI a pointer to a virtual member holds 1 + the byte offset of its vtable
// entry; the two destructor entries take places 0 and 1.
template<class Member>
int VtableSlotOf(Member member)
{
    // The ABI's member pointer is two words, the function part and the adjustment of this. An ABI
    // with another size stops the build here, before memcpy could copy the wrong number of bytes.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    // C++ has no cast from a member pointer to an integer, so the bytes are copied. The place
    // comes from words[0] alone; the adjustment in words[1] plays no part.
    std::memcpy(words, &member, sizeof(words));
    // The added 1 makes a virtual member's word odd, while an even word is the plain address of a
    // non-virtual function. A listed method that stops being virtual therefore fails under its own
    // name.
    if ((words[0] & 1) == 0)
        return -1;
    // With 8-byte pointers, slot 38 is stored as 1 + 38 * 8 = 305, and (305 - 1) / 8 gives 38
    // again. The cast keeps the division signed, since sizeof is unsigned.
    return static_cast<int>((words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// One token gives both the text for the failure message and the member pointer, so the two cannot
// drift apart, and a renamed method stops the build. The method must be accessible and not
// overloaded, because the template cannot deduce Member from an overload set.
#define SLOT(number, name) Slot {number, #name, VtableSlotOf(&GfxDevice::name)}

const std::vector<Slot>& DeviceSlots()
{
    // Built on the first call and then shared. Places 0 and 1 are left out because C++ cannot take
    // the address of a destructor. The entries rise without a gap, and the second test relies on
    // the last one being the highest.
    static const std::vector<Slot> slots = {
    SLOT(2, ResetCachedState),
    SLOT(3, BeginPluginEvent),
    SLOT(4, EndPluginEvent),
    SLOT(5, GetContextLevel),
    SLOT(6, SetGraphicsTier),
    SLOT(7, SetReservedDeviceValue),
    SLOT(8, Clear),
    SLOT(9, SetProjectionFlip),
    SLOT(10, BlendBarrier),
    SLOT(11, CreateBlendState),
    SLOT(12, CreateDepthState),
    SLOT(13, CreateStencilState),
    SLOT(14, CreateRasterState),
    SLOT(15, SetBlendState),
    SLOT(16, SetRasterState),
    SLOT(17, SetDepthState),
    SLOT(18, SetStencilState),
    SLOT(19, SetStencilRefBits),
    SLOT(20, SetSRGBWrite),
    SLOT(21, GetSRGBWrite),
    SLOT(22, SetUserBackfaceMode),
    SLOT(23, SetForceCullMode),
    SLOT(24, SetWireframe),
    SLOT(25, GetWireframe),
    SLOT(26, SetWorldMatrixAndType),
    SLOT(27, SetWorldMatrix),
    SLOT(28, SetViewMatrix),
    SLOT(29, SetProjectionMatrix),
    SLOT(30, UpdateViewProjectionMatrix),
    SLOT(31, GetWorldViewMatrix),
    SLOT(32, GetWorldMatrix),
    SLOT(33, GetViewMatrix),
    SLOT(34, GetProjectionMatrix),
    SLOT(35, GetDeviceProjectionMatrix),
    SLOT(36, CalculateDeviceProjectionMatrix),
    SLOT(37, SetInvertWinding),
    SLOT(38, SetViewport),
    SLOT(39, GetViewport),
    SLOT(40, SetScissorRect),
    SLOT(41, DisableScissor),
    SLOT(42, IsScissorEnabled),
    SLOT(43, GetScissorRect),
    SLOT(44, SetTextures),
    SLOT(45, SetTextureParams),
    SLOT(46, SetShaderPropertiesCopied),
    SLOT(47, SetShaderPropertiesShared),
    SLOT(48, CreateGpuProgram),
    SLOT(49, SetShadersMainThread),
    SLOT(50, IsShaderStageActive),
    SLOT(51, DestroyShaderProgramData),
    SLOT(52, DestroyGpuProgram),
    SLOT(53, UpdateConstantBuffer),
    SLOT(54, CreateIndexBuffer),
    SLOT(55, CreateVertexBuffer),
    SLOT(56, UpdateBuffer),
    SLOT(57, BeginBufferWrite),
    SLOT(58, EndBufferWrite),
    SLOT(59, DeleteBuffer),
    SLOT(60, GetVertexDeclaration),
    SLOT(61, DrawBuffers),
    SLOT(62, ExecuteAsync),
    SLOT(63, ExecuteAsyncDynamic),
    SLOT(64, WaitOnAsyncCommand),
    SLOT(65, WaitOnAllAsyncCommands),
    SLOT(66, CompleteDeferredJobFences),
    SLOT(67, BeginDynamicBatch),
    SLOT(68, DynamicBatchMesh),
    SLOT(69, EndDynamicBatch),
    SLOT(70, AddBatchToStats),
    SLOT(71, ReleaseSharedMeshData),
    SLOT(72, ReleaseSharedTextureData),
    SLOT(73, ReleaseThreadSharedObject),
    SLOT(74, CreateGPUSkinPoseBuffer),
    SLOT(75, DeleteGPUSkinPoseBuffer),
    SLOT(76, UpdateSkinPoseBuffer),
    SLOT(77, SkinOnGPU),
    SLOT(78, SetRenderTargets),
    SLOT(79, CreateRenderColorSurface),
    SLOT(80, CreateRenderDepthSurface),
    SLOT(81, DestroyRenderSurface),
    SLOT(82, ResolveColorSurface),
    SLOT(83, ResolveDepthIntoTexture),
    SLOT(84, DiscardContents),
    SLOT(85, MarkActiveSurfacesResolved),
    SLOT(86, MarkSurfaceResolved),
    SLOT(87, GetActiveRenderColorSurface),
    SLOT(88, GetActiveRenderDepthSurface),
    SLOT(89, GetActiveRenderSurfaceCount),
    SLOT(90, GetActiveRenderTargetWidth),
    SLOT(91, GetActiveRenderTargetHeight),
    SLOT(92, GetBackBufferColorSurface),
    SLOT(93, GetBackBufferDepthSurface),
    SLOT(94, SetBackBufferColorDepthSurface),
    SLOT(95, GetRenderSurfaceRecordSize),
    SLOT(96, AllocRenderSurfaceRecord),
    SLOT(97, FreeRenderSurfaceRecord),
    SLOT(98, CreateColorSurfacePlatform),
    SLOT(99, CreateDepthSurfacePlatform),
    SLOT(100, DestroyRenderSurfacePlatform),
    SLOT(101, CopyRenderSurfaceRecord),
    SLOT(102, IsRenderTargetSizeSupported),
    SLOT(103, SetSurfaceUsageHint),
    SLOT(104, CreateTextureId),
    SLOT(105, FreeTextureId),
    SLOT(106, RegisterNativeTexture),
    SLOT(107, UnregisterNativeTexture),
    SLOT(108, UploadTexture2D),
    SLOT(109, UploadTextureSubData2D),
    SLOT(110, UploadTextureCube),
    SLOT(111, UploadTexture3D),
    SLOT(112, DeleteTexture),
    SLOT(113, UploadTexture2DArray),
    SLOT(114, CopyTexture),
    SLOT(115, CopyTextureElement),
    SLOT(116, CopyTextureRegion),
    SLOT(117, CreateSparseTexture),
    SLOT(118, UploadSparseTextureTile),
    SLOT(119, IsFramebufferFetchSupported),
    SLOT(120, BeginFrame),
    SLOT(121, EndFrame),
    SLOT(122, PresentToScreen),
    SLOT(123, PresentDeviceFrame),
    SLOT(124, NextFrameDynamicVBO),
    SLOT(125, IsValidState),
    SLOT(126, HandleInvalidState),
    SLOT(127, RenderThreadHook127),
    SLOT(128, Flush),
    SLOT(129, Finish),
    SLOT(130, InsertCPUFence),
    SLOT(131, GetNextCPUFence),
    SLOT(132, WaitOnCPUFence),
    SLOT(133, AcquireThreadOwnership),
    SLOT(134, ReleaseThreadOwnership),
    SLOT(135, DrawImmediateShape),
    SLOT(136, ImmediateVertex),
    SLOT(137, ImmediateNormal),
    SLOT(138, ImmediateColor),
    SLOT(139, ImmediateTexCoordAll),
    SLOT(140, ImmediateTexCoord),
    SLOT(141, ImmediateBegin),
    SLOT(142, ImmediateEnd),
    SLOT(143, CaptureScreenshot),
    SLOT(144, ReadbackImage),
    SLOT(145, GrabIntoRenderTexture),
    SLOT(146, BeforeDrawCall),
    SLOT(147, IdleSlot147),
    SLOT(148, SetActiveContext),
    SLOT(149, ResetFrameStats),
    SLOT(150, BeginFrameTiming),
    SLOT(151, EndFrameTiming),
    SLOT(152, SaveStats),
    SLOT(153, RestoreStats),
    SLOT(154, StatsHook154),
    SLOT(155, SetGlobalDepthBias),
    SLOT(156, SetTextureName),
    SLOT(157, SetRenderSurfaceName),
    SLOT(158, SetBufferName),
    SLOT(159, SetGpuProgramName),
    SLOT(160, RecreateDeviceResources),
    SLOT(161, FlushCommandStream),
    SLOT(162, GetDefaultRenderTextureFormat),
    SLOT(163, GetDefaultHDRRenderTextureFormat),
    SLOT(164, GetNativeGfxDevice),
    SLOT(165, GetNativeTexturePointer),
    SLOT(166, UnwrapRenderSurface),
    SLOT(167, SendPluginDeviceEvent),
    SLOT(168, IssuePluginEvent),
    SLOT(169, CreateComputeBufferId),
    SLOT(170, FreeComputeBufferId),
    SLOT(171, UpdateComputeBuffer),
    SLOT(172, GetComputeBufferData),
    SLOT(173, SetComputeBufferData),
    SLOT(174, CopyComputeBufferCount),
    SLOT(175, SetRandomWriteTargetTexture),
    SLOT(176, SetRandomWriteTargetBuffer),
    SLOT(177, ClearRandomWriteTargets),
    SLOT(178, HasRandomWriteTargets),
    SLOT(179, CreateComputeProgram),
    SLOT(180, DestroyComputeProgram),
    SLOT(181, ResolveComputeProgramResources),
    SLOT(182, CreateComputeConstantBuffers),
    SLOT(183, DestroyComputeConstantBuffers),
    SLOT(184, CreateComputeBuffer),
    SLOT(185, DestroyComputeBuffer),
    SLOT(186, UpdateComputeConstantBuffers),
    SLOT(187, UpdateComputeResources),
    SLOT(188, SetComputeTextures),
    SLOT(189, PrepareComputeProgram),
    SLOT(190, DispatchCompute),
    SLOT(191, DispatchComputeIndirect),
    SLOT(192, DrawNullGeometry),
    SLOT(193, DrawNullGeometryIndirect),
    SLOT(194, SetStereoTarget),
    SLOT(195, SetSinglePassStereo),
    SLOT(196, ForwardToStereoModule),
    SLOT(197, GetPresentMode),
    SLOT(198, GetCacheKeySeed),
    SLOT(199, QueryHook199),
    SLOT(200, SetActiveDisplay),
    SLOT(201, ProcessAsyncTextureUploads),
    SLOT(202, WaitAsyncTextureUpload),
    SLOT(203, NeedsAsyncFenceCompletion),
    SLOT(204, CopyTransformStateFrom),
    SLOT(205, ExecuteAsyncRenderJobs),
    SLOT(206, CreateDynamicVBO),
    };
    return slots;
}
#undef SLOT
} // namespace

// A virtual added just before BlendBarrier makes that entry report 11 against 10 and leaves the
// later ones one too high as well, so the first failure marks the spot. Two neighbours that
// changed places fail as a pair, each showing the other's number.
TEST(GfxDeviceSlotOrder, EverySlotHasItsPlaceInTheVtable)
{
    // EXPECT lets the loop run on after a mismatch, which shows whether one entry or a whole run
    // has moved.
    for (const Slot& slot : DeviceSlots())
        EXPECT_EQ(slot.actual, slot.expected) << slot.name;
}

// The base has exactly 207 slots: the threadable device's two own slots follow at once.
TEST(GfxDeviceSlotOrder, TheThreadableDevicesOwnSlotsFollowTheBasesLast)
{
    // The numbers below make sense only if the table really ends at 206, so a longer or shorter
    // table stops the test here.
    ASSERT_EQ(DeviceSlots().back().expected, 206);
    // A derived class's new virtuals go behind those of its primary base. An extra virtual after
    // CreateDynamicVBO would leave the table's own test passing but move this one to 208.
    EXPECT_EQ(VtableSlotOf(&GfxThreadableDevice::OnWorkerAttached), 207);
    // Both methods must be new in the derived class, as an override would keep the base's place.
    EXPECT_EQ(VtableSlotOf(&GfxThreadableDevice::SetShadersThreadable), 208);
}
