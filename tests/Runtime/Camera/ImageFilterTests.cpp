/*
 * Runs chains of image filters, directly through ImageFilters and through a camera's render, with
 * a callback that draws nothing and only logs its arguments. A test adds filters, calls Prepare,
 * which takes the first target from the pool, then Run, and compares the logged sources and
 * destinations with the route the image should take. The log and the pointer to the chain under
 * test live at file level, because the callback receives neither; SetUp resets both. The pool's
 * taken count shows how many textures a chain holds in mid-run and whether it gave them all back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// What one filter callback saw: which filter, from where to where, and how many pooled
// textures were out at the time.
struct FilterCall
{
    Object* filter;
    RenderTexture* source;
    RenderTexture* destination;
    size_t pooledTaken;
    // The chain's first target during the call. The slot can change in mid-run and is null after
    // the after pass, so it has to be read from inside the callback.
    RenderTexture* firstTarget;
};

// One log serves the whole process, so SetUp empties it, and a test that renders several times
// must empty it between rounds.
std::vector<FilterCall>& Calls()
{
    static std::vector<FilterCall> calls;
    return calls;
}

// Points at the fixture's own chain. Filters run through a camera belong to that camera's chain
// instead, so firstTarget says nothing about them.
ImageFilters* s_RunningFilters = nullptr;

void RecordFilterCall(Object* behaviour, RenderTexture* source, RenderTexture* destination)
{
    Calls().push_back(FilterCall{behaviour, source, destination, GetRenderBufferManager().GetTakenCount(),
                                 s_RunningFilters->GetFirstTarget()});
}

// Chains on a 1024 x 768 camera (the current camera sizes the temporaries), with filters whose
// callbacks only record what they were given.
class ImageFilterChainTest : public cameratest::CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // Copied whole before the changes below, since the capabilities are global and TearDown
        // must put the device's own values back for later tests.
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().hasRenderToTexture = true;
        GetDeviceCapabilities().npotRenderTargets = 2;
        GetDeviceCapabilities().maxRenderBufferSize = 4096;
        // With each format supported, no result can depend on which formats the machine happens to
        // have.
        for (bool& supported : GetDeviceCapabilities().renderTextureFormatSupported)
            supported = true;
        m_Camera = &MakeCamera();
        // Has to be set before any Prepare, which takes its textures at the current camera's size.
        GetCameraRegistry().SetCurrentCamera(m_Camera);
        Calls().clear();
        s_RunningFilters = &m_Filters;
    }
    // The order matters: the chain returns its targets before the pool is cleaned up, and the
    // registry lets go of the current camera before the base class tears down.
    void TearDown() override
    {
        m_Filters.ReleaseTargets();
        GetRenderBufferManager().Cleanup();
        GetCameraRegistry().SetCurrentCamera(nullptr);
        CameraTest::TearDown();
        // No game object owns these components, so they are destroyed one by one here.
        for (Object* component : m_Loose)
            Object::DestroyAndFree(component);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // A component of the camera's game object standing in for a script with OnRenderImage.
    Object* AddFilterComponent()
    {
        auto& component = cameratest::Produce<GUILayer>();
        m_Camera->GetGameObject().AddComponentInternal(&component);
        return &component;
    }

    // The filters share one callback, so only the behaviour tells them apart, in the log as well
    // as on removal.
    ImageFilter Filter(Object* behaviour, bool toLDR = false, bool afterOpaque = false)
    {
        return ImageFilter{behaviour, &RecordFilterCall, toLDR, afterOpaque};
    }

    // A component on no game object: its component index is -1.
    Object* Loose()
    {
        auto& component = cameratest::Produce<GUILayer>();
        m_Loose.push_back(&component);
        return &component;
    }

    Camera* m_Camera = nullptr;
    ImageFilters m_Filters;
    ShaderPassContext m_Context{kMemTempAlloc};
    std::vector<Object*> m_Loose;
    DeviceCapabilities m_SavedCaps;
};
}

TEST_F(ImageFilterChainTest, OneAfterEverythingFilterReadsTheFirstTargetAndWritesTheFinalDestination)
{
    Object* filter = Loose();
    m_Filters.AddImageFilter(Filter(filter));
    m_Filters.Prepare(false, false, 1);
    // Kept before Run, because the after pass empties the slot and there would be nothing left to
    // compare the logged source with.
    RenderTexture* first = m_Filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), std::string("ImageEffects Temp"));

    // The third argument is the same force flag as in Prepare, the fourth is true for the opaque
    // pass and false for the after pass, and the last is the HDR flag.
    m_Filters.Run(m_Context, nullptr, false, false, false, false);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].source, first);
    EXPECT_EQ(Calls()[0].destination, nullptr);
    // The after pass hands both targets back.
    EXPECT_EQ(m_Filters.GetFirstTarget(), nullptr);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

TEST_F(ImageFilterChainTest, ThreeFiltersPingPongThroughOneTemporaryAndTheFirstTarget)
{
    for (int i = 0; i < 3; ++i)
        m_Filters.AddImageFilter(Filter(Loose()));
    m_Filters.Prepare(false, false, 1);
    RenderTexture* first = m_Filters.GetFirstTarget();
    m_Filters.Run(m_Context, nullptr, false, false, false, false);

    ASSERT_EQ(Calls().size(), 3u);
    // The image goes from the first target to the temporary, back to the first target, and from
    // there to the final null destination. A texture is free to be written again once its reader
    // has run, so a third filter needs no further one.
    RenderTexture* temporary = Calls()[0].destination;
    ASSERT_NE(temporary, nullptr);
    EXPECT_NE(temporary, first);
    EXPECT_EQ(Calls()[0].source, first);
    EXPECT_EQ(Calls()[1].source, temporary);
    EXPECT_EQ(Calls()[1].destination, first);
    EXPECT_EQ(Calls()[2].source, first);
    EXPECT_EQ(Calls()[2].destination, nullptr);
    // First, second and one temporary: never more.
    for (const FilterCall& call : Calls())
        EXPECT_EQ(call.pooledTaken, 3u);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

TEST_F(ImageFilterChainTest, AnHDRChainSwitchesToLDRAtTheTransformingFilter)
{
    Object* a = Loose();
    Object* b = Loose();
    Object* c = Loose();
    m_Filters.AddImageFilter(Filter(a));
    m_Filters.AddImageFilter(Filter(b, true));
    m_Filters.AddImageFilter(Filter(c));
    m_Filters.Prepare(false, true, 1);
    RenderTexture* first = m_Filters.GetFirstTarget();
    m_Filters.Run(m_Context, nullptr, false, false, false, true);

    ASSERT_EQ(Calls().size(), 3u);
    RenderTexture* hdrTemporary = Calls()[0].destination;
    RenderTexture* ldrTemporary = Calls()[1].destination;
    // Filter a writes an HDR temporary. Filter b reads it but cannot write back into the first
    // target, which is HDR too, so it gets a new LDR texture. Filter c reads that one and writes
    // the final destination.
    EXPECT_EQ(Calls()[0].source, first);
    EXPECT_EQ(Calls()[1].source, hdrTemporary);
    EXPECT_NE(ldrTemporary, first);
    EXPECT_NE(ldrTemporary, hdrTemporary);
    // The LDR temporary took the first target's slot, and the HDR one went back after its reader.
    EXPECT_EQ(Calls()[1].firstTarget, ldrTemporary);
    EXPECT_EQ(Calls()[2].firstTarget, ldrTemporary);
    // Two are left: the LDR texture, now in the first slot, and the second target. The old first
    // target and the HDR temporary are already back in the pool.
    EXPECT_EQ(Calls()[2].pooledTaken, 2u);
    EXPECT_EQ(Calls()[2].source, ldrTemporary);
    EXPECT_EQ(Calls()[2].destination, nullptr);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

TEST_F(ImageFilterChainTest, ALastFilterTransformingToLDRSwitchesNothingEarly)
{
    m_Filters.AddImageFilter(Filter(Loose()));
    m_Filters.AddImageFilter(Filter(Loose(), true));
    m_Filters.Prepare(false, true, 1);
    RenderTexture* first = m_Filters.GetFirstTarget();
    m_Filters.Run(m_Context, nullptr, false, false, false, true);
    ASSERT_EQ(Calls().size(), 2u);
    // The transforming filter is last and writes the final destination, so no LDR temporary is
    // needed. The first target keeps its slot, and the count stays at three: first, second and the
    // HDR temporary between the two filters.
    EXPECT_EQ(Calls()[1].firstTarget, first);
    EXPECT_EQ(Calls()[1].pooledTaken, 3u);
}

TEST_F(ImageFilterChainTest, ForceWithOneOpaqueFilterCopiesTheSecondTargetToTheFinalDestination)
{
    Object* opaque = Loose();
    m_Filters.AddImageFilter(Filter(opaque, false, true));
    m_Filters.Prepare(true, false, 1);
    RenderTexture* first = m_Filters.GetFirstTarget();
    RenderTexture& final = cameratest::Produce<RenderTexture>();
    final.SetWidth(64);
    final.SetHeight(64);

    // This is the opaque pass. Its only filter writes the second target and not the final texture,
    // because with force on an after pass still follows.
    m_Filters.Run(m_Context, &final, true, true, false, false);
    ASSERT_EQ(Calls().size(), 1u);
    RenderTexture* second = Calls()[0].destination;
    EXPECT_EQ(Calls()[0].source, first);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The opaque pass left its image in the second target, so the after pass has to start from
    // there and not from the first.
    EXPECT_EQ(m_Filters.GetSourceForAfterPass(true, false), second);

    // Without the copy shader the copy is refused with its error, and the chain still ends.
    m_Filters.Run(m_Context, &final, true, false, false, false);
    // Still one call: the after pass has no filter of its own and only tries the copy.
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Logged("Unable to use Blit. Shader is not yet initialized!"));
    EXPECT_EQ(m_Filters.GetFinalTarget(), &final);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    Object::DestroyAndFree(&final);
}

TEST_F(ImageFilterChainTest, FiltersRunInTheOrderOfTheirComponents)
{
    Object* atIndexOne = AddFilterComponent();
    Object* atIndexTwo = AddFilterComponent();
    // Added against the order of their components, so the order checked below can only come from
    // sorting by component index.
    m_Filters.AddImageFilter(Filter(atIndexTwo));
    m_Filters.AddImageFilter(Filter(atIndexOne));
    ASSERT_EQ(m_Filters.GetAfterEverythingFilters().size(), 2u);
    EXPECT_EQ(m_Filters.GetAfterEverythingFilters()[0].behaviour, atIndexOne);
    EXPECT_EQ(m_Filters.GetAfterEverythingFilters()[1].behaviour, atIndexTwo);

    // Removal matches behaviour and callback, in both lists.
    m_Filters.AddImageFilter(Filter(atIndexOne, false, true));
    // The flags play no part in the match. This value has afterOpaque false, yet the opaque entry
    // goes as well: the after list shrinks from two to one and the opaque list from one to none.
    m_Filters.RemoveImageFilter(Filter(atIndexOne));
    EXPECT_EQ(m_Filters.GetAfterEverythingFilters().size(), 1u);
    EXPECT_TRUE(m_Filters.GetOpaqueFilters().empty());
}

TEST_F(ImageFilterChainTest, WithoutFiltersOrForceNothingIsPrepared)
{
    m_Filters.Prepare(false, false, 1);
    EXPECT_EQ(m_Filters.GetFirstTarget(), nullptr);
    // Force alone is enough to take a target, even with both lists empty.
    m_Filters.Prepare(true, false, 1);
    EXPECT_NE(m_Filters.GetFirstTarget(), nullptr);
}

TEST_F(ImageFilterChainTest, ACameraRendersThroughItsFiltersIntoItsTarget)
{
    AddCameraImageFilter(*m_Camera, Filter(Loose()));
    ShaderPassContext& context = GetGlobalShaderPassContext();
    // The filter has to be added before this call: with the flag set, the setup prepares the
    // camera's own chain and redirects the camera to its first target. Without filters or force
    // there would be nothing to redirect to.
    SetupCameraRender(*m_Camera, context, m_Camera->GetRenderMatrices(), Camera::kRenderFlagPrepareImageFilters);
    RenderTexture* first = m_Camera->GetRenderLoopState().imageFilters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_Camera->GetCurrentTargetTexture(), first);
    RunCameraImageFilters(*m_Camera, context, false);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].source, first);
    EXPECT_EQ(Calls()[0].destination, nullptr);
}

// Deletion cleans up on the main thread and frees on the batch-delete thread while the main thread
// goes on using the temporary pool and the grab textures: a camera's targets go back to the pool in
// its cleanup, so freeing it touches neither.
TEST_F(ImageFilterChainTest, TheMainThreadHalfOfACamerasDeletionGivesItsTargetsBackToThePool)
{
    // Built by hand, so that the test itself can run the two halves of the camera's deletion and
    // look at the pool in between. It must therefore destroy the transform and the owner as well.
    auto& owner = cameratest::Produce<GameObject>();
    auto& transform = cameratest::Produce<Transform>();
    owner.AddComponentInternal(&transform);
    auto& camera = cameratest::Produce<Camera>();
    camera.ResetToDefaults();
    owner.AddComponentInternal(&camera);
    owner.Activate();
    // Taken as a baseline, so the checks hold whatever else is out of the pool at this point.
    const size_t takenBefore = GetRenderBufferManager().GetTakenCount();
    AddCameraImageFilter(camera, Filter(Loose()));
    SetupCameraRender(camera, GetGlobalShaderPassContext(), camera.GetRenderMatrices(), Camera::kRenderFlagPrepareImageFilters);
    ASSERT_GT(GetRenderBufferManager().GetTakenCount(), takenBefore);
    // As a destroy does, the camera leaves the registry first.
    camera.SetEnabled(false);
    {
        // The cleanup half runs under the registry lock; the enclosing braces release it before
        // the second half.
        ObjectRegistryLockScope lock;
        Object::PreDeleteCleanup(&camera);
    }
    // Checked before DeleteAfterCleanup, so that the return of the targets can only be the work of
    // the cleanup.
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), takenBefore);
    EXPECT_EQ(camera.GetRenderLoopState().imageFilters.GetFirstTarget(), nullptr);
    Object::DeleteAfterCleanup(&camera);
    Object::DestroyAndFree(&transform);
    Object::DestroyAndFree(&owner);
}

TEST_F(ImageFilterChainTest, AnOpaqueFilterWritesTheScreenWhenTheDeviceResolvesTheQualityLevelsMultisampling)
{
    // The manager table is global, so the settings found there are kept to be put back at the end.
    GameManager* previous = GetManagerTable().Get(QualitySettings::kManagerTableSlot);
    auto& quality = cameratest::Produce<QualitySettings>();
    QualitySetting level;
    level.antiAliasing = 4;
    // A single level with 4 samples, which index 0 then selects.
    quality.GetLevelsForEditing().assign(1, level);
    quality.SetCurrentIndex(0);
    GetManagerTable().Set(QualitySettings::kManagerTableSlot, &quality);
    AddCameraImageFilter(*m_Camera, Filter(Loose(), false, true));
    ShaderPassContext& context = GetGlobalShaderPassContext();
    struct
    {
        bool multisampledTargets;
        // True when the opaque filter has to write a texture first; false when it may write the
        // screen, logged as a null destination.
        bool intermediate;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases)
    {
        Calls().clear();
        GetDeviceCapabilities().hasMultisampledRenderbuffers = c.multisampledTargets;
        GetDeviceCapabilities().hasMultisampledRenderToTexture = false;
        SetupCameraRender(*m_Camera, context, m_Camera->GetRenderMatrices(), Camera::kRenderFlagPrepareImageFilters);
        RunCameraImageFilters(*m_Camera, context, true);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].destination != nullptr, c.intermediate) << "multisampled targets " << c.multisampledTargets;
        // The after pass ends the chain and returns its targets, so the next case prepares from a
        // clean start.
        RunCameraImageFilters(*m_Camera, context, false);
    }
    // Restored before the settings are destroyed, or the table would be left pointing at a freed
    // object.
    GetManagerTable().Set(QualitySettings::kManagerTableSlot, previous);
    Object::DestroyAndFree(&quality);
}
