/*
 * Follows renderers through whole frames and checks when they enter and leave the scene and which
 * visibility messages their game objects receive. RenderFrame runs the visibility pass, flushes
 * pending registrations and then renders off-screen before on-screen cameras; the tests move,
 * disable or destroy objects between those steps or from inside a message. Each object's
 * VisibilityRecorder collects the messages in order, and its onMessage callback lets a test act in
 * the middle of culling.
 */
#include <gtest/gtest.h>

#include "RendererSceneFixture.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/CameraCulling.h"

using cameratest::RendererSceneTest;

namespace
{
using Messages = std::vector<std::string>;
// Cameras left at their starting position see the first point and not the second, so moving an
// object between them switches its visibility.
const Vector3f kInView(0.0f, 0.0f, 10.0f);
const Vector3f kBehind(0.0f, 0.0f, -10.0f);
}

TEST_F(RendererSceneTest, ARendererEntersTheSceneAtTheNextFlush)
{
    MakeCamera();
    RenderedObject object = MakeRenderedObject(kInView);
    EXPECT_EQ(object.renderer->GetSceneHandle(), -1) << "pending until the flush";
    Renderer::FlushPendingRegistrations(false);
    EXPECT_NE(object.renderer->GetSceneHandle(), -1);
}

TEST_F(RendererSceneTest, VisibilityIsAnnouncedOncePerFrameAcrossCamerasAndEndsTwoFramesLater)
{
    MakeCamera(0.0f);
    Camera& second = MakeCamera(1.0f);
    RenderedObject object = MakeRenderedObject(kInView);

    RenderFrame();
    EXPECT_EQ(object.recorder->received, (Messages{"OnBecameVisible"})) << "seen by both cameras, announced once";
    EXPECT_TRUE(object.renderer->IsVisibleInScene());
    RenderFrame();
    EXPECT_EQ(object.recorder->received.size(), 1u);

    // Frame N+1: nobody sees it; the invisible message waits for the start of frame N+2.
    TransformOf(second).SetLocalPosition(Vector3f(0.0f, 0.0f, 100.0f));
    // From here no camera sees the object, yet the next RenderFrame sends nothing: its visibility
    // pass runs before its cameras and still judges the frame in which the object was seen. Only
    // the pass after that finds a frame without a sighting.
    static_cast<Transform*>(object.gameObject->FindTransformComponent())->SetLocalPositionAndNotify(kBehind);
    RenderFrame();
    EXPECT_EQ(object.recorder->received.size(), 1u);
    GetRendererScene().EndFrameVisibility();
    EXPECT_EQ(object.recorder->received, (Messages{"OnBecameVisible", "OnBecameInvisible"}));
    EXPECT_FALSE(object.renderer->IsVisibleInScene());
}

TEST_F(RendererSceneTest, ASecondCameraThatSeesARendererAnnouncesItDuringItsOwnCulling)
{
    // An empty culling mask makes the first camera see nothing, so the single announcement has to
    // come from the second.
    MakeCamera(0.0f).SetCullingMask(0);
    Camera& second = MakeCamera(1.0f);
    RenderedObject object = MakeRenderedObject(kInView);
    std::vector<Camera*> current;
    // The current camera is read at the moment the message arrives, which shows whose culling sent
    // it.
    object.recorder->onMessage = [&current](const std::string&) { current.push_back(GetCameraRegistry().GetCurrentCamera()); };
    RenderFrame();
    EXPECT_EQ(current, (std::vector<Camera*>{&second}));
}

TEST_F(RendererSceneTest, AFrameThatDoesNotRenderAgesNothing)
{
    MakeCamera();
    RenderedObject object = MakeRenderedObject(kInView);
    RenderFrame();
    static_cast<Transform*>(object.gameObject->FindTransformComponent())->SetLocalPositionAndNotify(kBehind);
    // Frames without rendering run neither the visibility pass nor the cameras.
    Renderer::FlushPendingRegistrations(true);
    // Two flushes stand for two frames without rendering. With EndFrameVisibility left out, the
    // last sighting does not grow old, so the object stays visible although it is now out of view.
    Renderer::FlushPendingRegistrations(true);
    EXPECT_EQ(object.recorder->received, (Messages{"OnBecameVisible"}));
    EXPECT_TRUE(object.renderer->IsVisibleInScene());
}

TEST_F(RendererSceneTest, DisablingAVisibleRendererSendsInvisibleBeforeTheSetterReturns)
{
    MakeCamera();
    RenderedObject object = MakeRenderedObject(kInView);
    RenderFrame();
    // Leaving is immediate while entering is deferred: the handle is already -1 when
    // SetEnabled(false) returns, but enabling only queues the renderer for the next flush.
    object.renderer->SetEnabled(false);
    EXPECT_EQ(object.recorder->received, (Messages{"OnBecameVisible", "OnBecameInvisible"}));
    EXPECT_EQ(object.renderer->GetSceneHandle(), -1);
    object.renderer->SetEnabled(true);
    EXPECT_EQ(object.renderer->GetSceneHandle(), -1) << "enabled again: pending until the next flush";
}

TEST_F(RendererSceneTest, CullingTheCameraAgainFromWillRenderObjectLogsTheRecursionOnce)
{
    Camera& camera = MakeCamera();
    RenderedObject object = MakeRenderedObject(kInView);
    object.recorder->wantsWillRenderObject = true;
    // The flag changed after the recorder was attached, so the event mask has to be refreshed for
    // the game object to take it into account.
    object.gameObject->RefreshEventMask();
    object.recorder->onMessage = [&camera](const std::string& message) {
        // Becoming visible also arrives here; only the will-render message should start the inner
        // cull.
        if (message != "OnWillRenderObject")
            return;
        CullResults inner;
        CullCameraForRegistry(camera, inner, false);
        EXPECT_FALSE(inner.culled);
    };
    CullResults results;
    // The cull is called directly instead of through RenderFrame, so the test opens and closes the
    // camera window itself.
    GetRendererScene().BeginCamera();
    CullCameraForRegistry(camera, results, false);
    GetRendererScene().EndCamera();
    EXPECT_TRUE(results.culled) << "the outer cull is unaffected";
    EXPECT_EQ(results.visibleCounts[kSourceDynamicScene], 1);
    EXPECT_EQ(std::count(object.recorder->received.begin(), object.recorder->received.end(), "OnWillRenderObject"), 1);
    EXPECT_TRUE(Logged("Recursive culling with the same camera is not possible."));
}

// Renderers disabled or destroyed while a camera's visible indices are alive (during its
// culling's messages, or during an off-screen camera) leave the scene only after its render; the
// walks skip them meanwhile and never reach a freed renderer.
TEST_F(RendererSceneTest, RemovalsDuringACameraWaitForItsEndAndSkipDeadEntries)
{
    Camera& offscreen = MakeCamera(-1.0f);
    RenderTexture& texture = cameratest::Produce<RenderTexture>();
    // A camera with a target texture renders in the off-screen step, ahead of the other one, so
    // the removals below happen during the first camera and the second then renders without those
    // two objects.
    offscreen.SetTargetTexture(&texture);
    MakeCamera(0.0f);
    RenderedObject first = MakeRenderedObject(kInView);
    RenderedObject disabled = MakeRenderedObject(kInView);
    RenderedObject destroyed = MakeRenderedObject(kInView);
    RenderedObject last = MakeRenderedObject(kInView);
    // The callback captures locals by reference. It acts once, because the first object stays
    // visible and is announced a single time.
    first.recorder->onMessage = [&](const std::string& message) {
        if (message != "OnBecameVisible")
            return;
        disabled.renderer->SetEnabled(false);
        DestroyObjectImmediate(destroyed.gameObject);
        EXPECT_EQ(GetRendererScene().GetRendererCount(), 4) << "the entries stay while the camera renders";
    };
    RenderFrame();
    // Four entries less the disabled and the destroyed one. Filling their holes moves others,
    // hence the handle check.
    EXPECT_EQ(GetRendererScene().GetRendererCount(), 2);
    EXPECT_TRUE(HandlesAreConsistent());
    EXPECT_TRUE(disabled.recorder->received.empty()) << "left before it was announced";
    RenderFrame();
    GetRendererScene().EndFrameVisibility();
    // The last object was seen in both frames, so having its entry moved must neither repeat the
    // message nor add an invisible one.
    EXPECT_EQ(last.recorder->received, (Messages{"OnBecameVisible"}));
    EXPECT_TRUE(HandlesAreConsistent());
    // The camera lets go of the texture before it is freed, since the fixture's TearDown still
    // runs with the camera around.
    offscreen.SetTargetTexture(nullptr);
    Object::DestroyAndFree(&texture);
}

// A renderer destroyed while the scene is locked ("OnWillRenderObject" of another) keeps its
// marked entry until the camera is done: it is neither called nor flattened into a node.
TEST_F(RendererSceneTest, ARendererDestroyedInWillRenderObjectIsNeitherCalledNorDrawn)
{
    MakeCamera();
    RenderedObject first = MakeRenderedObject(kInView);
    RenderedObject destroyed = MakeRenderedObject(kInView);
    for (const RenderedObject& object : {first, destroyed})
    {
        object.recorder->wantsWillRenderObject = true;
        object.gameObject->RefreshEventMask();
    }
    int calls = 0;
    first.recorder->onMessage = [&](const std::string& message) {
        // The counter only advances for the will-render message, and only its first occurrence
        // destroys the other object; the second frame must not touch that pointer again.
        if (message == "OnWillRenderObject" && calls++ == 0)
            DestroyObjectImmediate(destroyed.gameObject);
    };
    RenderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetRendererScene().GetRendererCount(), 1);
    EXPECT_TRUE(HandlesAreConsistent());
    RenderFrame();
    // One more call in the second frame shows that the survivor is still drawn after its
    // neighbour's entry was removed.
    EXPECT_EQ(calls, 2);
}
