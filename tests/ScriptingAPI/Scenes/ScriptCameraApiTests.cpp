/*
 * Checks the scripting camera against the native camera behind it: projection, masks, order in the
 * registry, choice of the main camera, screen conversions and raycasts. A CameraScene comes first
 * in the tests; it installs a query that records casts and destroys its cameras when it ends. The
 * exact camera lists and counts expected here hold only if no other camera is left alive. Many
 * checks set a value on one side and read it on the other, which shows that the wrapper and the
 * native object agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptCameraSupport.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Camera.h"

using namespace scenetests;

namespace
{
using ScriptCamera = QuorlEngine::Camera;

// Tag number set on a native game object. The main camera test depends on it being the value that
// get_main looks for.
constexpr uint16_t kMainCameraTagValue = 5;
// Layer 2 as a mask bit, 1 << 2 = 4. The masks expected at the query have this bit cleared.
constexpr uint32_t kIgnoreRaycastBit = 1u << 2;

// The camera must still be alive, since the native pointer behind the wrapper is dereferenced as
// it is.
Camera& NativeCamera(ScriptCamera* camera) { return *static_cast<Camera*>(GetWrapperNativePtr(camera)); }

bool ProjectionChanges(ScriptCamera* camera, const std::function<void()>& change)
{
    // This is a copy and not a reference like the one below, so that recomputing the matrix after
    // the change cannot overwrite the earlier values.
    Matrix4x4f before = NativeCamera(camera).GetProjectionMatrix();
    change();
    const Matrix4x4f& after = NativeCamera(camera).GetProjectionMatrix();
    // Compares the bytes of the 16 floats, so a single differing bit counts as a change and no
    // tolerance applies.
    return std::memcmp(before.GetPtr(), after.GetPtr(), sizeof(float) * 16) != 0;
}

std::vector<ScriptCamera*> AllCameras()
{
    // The array gets its length from the count, because GetAllCameras raises when the array is
    // shorter than the number of cameras.
    VArrayOf<ScriptCamera*>* cameras = Vaxo::NewArrayOf<ScriptCamera*>(ScriptCamera::get_allCamerasCount());
    ScriptCamera::GetAllCameras(cameras);
    std::vector<ScriptCamera*> list;
    for (int32_t i = 0; i < Vaxo::ArrayLength(cameras); ++i)
        list.push_back(Vaxo::ArrayAt<ScriptCamera*>(cameras, i));
    return list;
}
}

TEST(ScriptScenesCameraApi, ProjectionSettersStoreTheirValueAndMarkTheProjectionForRecomputation)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Projected");
    struct Case
    {
        const char* name;
        std::function<void()> set;
        std::function<bool()> stored;
    };
    // The cases share one camera and run in this order. The field of view is changed while the
    // camera is still in perspective, and the orthographic size after the switch to orthographic,
    // because neither value affects the matrix of the other mode.
    const Case cases[] = {
        { "fieldOfView", [=] { camera->set_fieldOfView(30.0f); }, [=] { return camera->get_fieldOfView() == 30.0f; } },
        { "nearClipPlane", [=] { camera->set_nearClipPlane(2.0f); }, [=] { return camera->get_nearClipPlane() == 2.0f; } },
        { "farClipPlane", [=] { camera->set_farClipPlane(50.0f); }, [=] { return camera->get_farClipPlane() == 50.0f; } },
        { "orthographic", [=] { camera->set_orthographic(true); }, [=] { return camera->get_orthographic(); } },
        { "orthographicSize", [=] { camera->set_orthographicSize(9.0f); }, [=] { return camera->get_orthographicSize() == 9.0f; } },
    };
    for (const Case& c : cases)
    {
        // The setter runs inside ProjectionChanges, so this check has to come before the one that
        // reads the stored value.
        EXPECT_TRUE(ProjectionChanges(camera, c.set)) << c.name;
        EXPECT_TRUE(c.stored()) << c.name;
    }
}

TEST(ScriptScenesCameraApi, MasksAndClearFlagsReachTheNativeCamera)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Masked");
    camera->set_cullingMask(0x0F);
    camera->set_clearFlags(QuorlEngine::CameraClearFlags::Depth);
    // Read from the native camera too, which shows that the value left the wrapper. The event mask
    // was not set here and reads as -1, a mask with all bits on.
    EXPECT_EQ(NativeCamera(camera).GetCullingMask(), 0x0Fu);
    EXPECT_EQ(camera->get_cullingMask(), 0x0F);
    EXPECT_EQ(camera->get_eventMask(), -1);
    EXPECT_EQ(camera->get_clearFlags(), QuorlEngine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->get_targetTexture(), nullptr);
    EXPECT_FLOAT_EQ(camera->get_aspect(), NativeCamera(camera).GetAspect());
}

TEST(ScriptScenesCameraApi, SettingTheDepthMovesTheCameraInTheRegistryOrder)
{
    CameraScene scene;
    ScriptCamera* first = scene.MakeCamera("First", 0.0f);
    ScriptCamera* second = scene.MakeCamera("Second", 1.0f);
    EXPECT_EQ(AllCameras(), (std::vector<ScriptCamera*> { first, second }));
    // Cameras are listed by rising depth, so going from 0 to 2 puts First behind Second, which
    // stays at 1.
    first->set_depth(2.0f);
    EXPECT_EQ(AllCameras(), (std::vector<ScriptCamera*> { second, first }));
    EXPECT_EQ(first->get_depth(), 2.0f);
}

TEST(ScriptScenesCameraApi, GetAllCamerasFillsTheTailWithNullsAndRefusesShortOrNullArrays)
{
    CameraScene scene;
    ScriptCamera* first = scene.MakeCamera("First");
    ScriptCamera* second = scene.MakeCamera("Second", 1.0f);
    ASSERT_EQ(ScriptCamera::get_allCamerasCount(), 2);

    VArrayOf<ScriptCamera*>* longer = Vaxo::NewArrayOf<ScriptCamera*>(4);
    // A leftover in the last slot. Two cameras fill slots 0 and 1, and the null expected in slot 3
    // proves that the tail is cleared, not just untouched since allocation.
    Vaxo::ArrayAt<ScriptCamera*>(longer, 3) = first;
    EXPECT_EQ(ScriptCamera::GetAllCameras(longer), 2);
    EXPECT_EQ(Vaxo::ArrayAt<ScriptCamera*>(longer, 0), first);
    EXPECT_EQ(Vaxo::ArrayAt<ScriptCamera*>(longer, 1), second);
    EXPECT_EQ(Vaxo::ArrayAt<ScriptCamera*>(longer, 2), nullptr);
    EXPECT_EQ(Vaxo::ArrayAt<ScriptCamera*>(longer, 3), nullptr);

    VArrayOf<ScriptCamera*>* shorter = Vaxo::NewArrayOf<ScriptCamera*>(1);
    // One slot for two cameras raises an exception. The message is compared whole, so its wording
    // is part of what scripts can rely on.
    EXPECT_EQ(RaisedBy([=] { ScriptCamera::GetAllCameras(shorter); }),
              "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of cameras. "
              "Use Camera.allCamerasCount to get the needed size.");
    EXPECT_EQ(RaisedBy([] { ScriptCamera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");
}

TEST(ScriptScenesCameraApi, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera)
{
    CameraScene scene;
    EXPECT_EQ(ScriptCamera::get_main(), nullptr);
    ScriptCamera* untagged = scene.MakeCamera("Untagged");
    ScriptCamera* tagged = scene.MakeCamera("Tagged");
    // The tag is set on the native object. The untagged camera was made earlier and is enabled as
    // well, so get_main has to pass over it to find this one.
    CameraScene::NativeOf(tagged->get_gameObject()).SetTag(kMainCameraTagValue);
    EXPECT_EQ(ScriptCamera::get_main(), tagged);
    // Once the tagged camera is disabled, the untagged one does not take its place, so the answer
    // is null.
    tagged->set_enabled(false);
    EXPECT_EQ(ScriptCamera::get_main(), nullptr);
    EXPECT_NE(untagged, nullptr);
}

TEST(ScriptScenesCameraApi, ConversionsRoundTripThroughTheScreen)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Converter");
    const QuorlEngine::Vector3 world { 1.0f, 2.0f, 10.0f };
    const QuorlEngine::Vector3 screen = camera->WorldToScreenPoint(world);
    Vector3f native;
    // The native conversion supplies the expected x and y, so the test needs no fixed screen size.
    // Screen z is the distance along the view axis: 10 for a camera at the origin looking along
    // +z.
    NativeCamera(camera).WorldToScreenPoint(Vector3f(1.0f, 2.0f, 10.0f), native);
    EXPECT_EQ(screen.x, native.x);
    EXPECT_EQ(screen.y, native.y);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    const QuorlEngine::Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);

    const QuorlEngine::Rect rect = camera->get_pixelRect();
    const QuorlEngine::Ray ray = camera->ScreenPointToRay({ rect.x + rect.width / 2, rect.y + rect.height / 2, 0.0f });
    EXPECT_NEAR(ray.m_Direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(ray.m_Direction.x, 0.0f, 1e-5f);
}

// A viewport set as shares of the screen gives the pixel rectangle those shares of the screen's
// pixels, and a point at its centre looks straight down the camera's axis.
TEST(ScriptScenesCameraApi, SettingTheRectGivesThePixelRectThoseSharesOfTheScreen)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Banded");
    const QuorlEngine::Rect full = camera->get_pixelRect();
    camera->set_rect({ 0.5f, 0.25f, 0.5f, 0.5f });
    const QuorlEngine::Rect band = camera->get_pixelRect();
    // On a screen of 800 by 600 pixels, for example, these shares give x 400, y 150, width 400 and
    // height 300.
    EXPECT_EQ(band.x, full.width * 0.5f);
    EXPECT_EQ(band.y, full.height * 0.25f);
    EXPECT_EQ(band.width, full.width * 0.5f);
    EXPECT_EQ(band.height, full.height * 0.5f);
    const QuorlEngine::Ray ray = camera->ScreenPointToRay({ band.x + band.width / 2, band.y + band.height / 2, 0.0f });
    EXPECT_NEAR(ray.m_Direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.m_Direction.y, 0.0f, 1e-5f);
}

TEST(ScriptScenesCameraApi, ADestroyedCameraRaisesInsteadOfAnsweringStaleValues)
{
    // Declared outside the block so that the wrapper pointer outlives the scene, whose destructor
    // destroys the game object and the camera on it.
    ScriptCamera* camera;
    {
        CameraScene scene;
        camera = scene.MakeCamera("Gone");
    }
    // Searching backwards from position 0 can match only at the start, so the check fixes the
    // exception type and leaves the rest of the message open.
    for (const auto& call : std::initializer_list<std::function<void()>> { [=] { camera->get_pixelRect(); }, [=] { camera->WorldToScreenPoint({}); },
                                                                             [=] { camera->ScreenPointToRay({}); }, [=] { camera->get_fieldOfView(); } })
        EXPECT_EQ(RaisedBy(call).rfind("System.NullReferenceException", 0), 0u);
}

TEST(ScriptScenesCameraApi, RaycastTryCastsThroughTheCameraMasksOnly)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Caster");
    QuorlEngine::GameObject* target = scene.MakeMouseTarget("RayTarget", 8);
    // The query reports this object as hit when the mask holds layer 8. The ray's direction has
    // length 2, so the z of 1 expected below shows that it is normalised before the cast.
    scene.query.target = &CameraScene::NativeOf(target);
    const QuorlEngine::Ray ray { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 2.0f } };

    // With a distance of 0 the query is not even asked, which is why the cast count stays 0.
    EXPECT_EQ(camera->RaycastTry(ray, 0.0f, -1), nullptr);
    EXPECT_EQ(scene.query.casts, 0);

    // The last argument is 0, yet the query receives every bit except bit 2. The mask comes from
    // the camera and not from this argument.
    EXPECT_EQ(camera->RaycastTry(ray, 100.0f, 0), target);
    EXPECT_EQ(scene.query.lastMask, ~kIgnoreRaycastBit);
    EXPECT_EQ(scene.query.lastRay.direction.z, 1.0f);
    EXPECT_EQ(scene.query.lastDistance, 100.0f);

    // Without layer 8 in the event mask the query is still asked, now with bits 8 and 2 cleared,
    // and its own mask test reports no hit.
    NativeCamera(camera).SetEventMask(~(1u << 8));
    EXPECT_EQ(camera->RaycastTry(ray, 100.0f, -1), nullptr);
    EXPECT_EQ(scene.query.lastMask, ~(1u << 8) & ~kIgnoreRaycastBit);

    // A direction this close to zero length ends the call before the query, so the count must stay
    // where it was.
    const int casts = scene.query.casts;
    EXPECT_EQ(camera->RaycastTry({ { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1e-6f } }, 100.0f, -1), nullptr);
    EXPECT_EQ(scene.query.casts, casts);
    EXPECT_EQ(camera->RaycastTry2D(ray, 100.0f, -1), nullptr);
}

TEST(ScriptScenesCameraApi, RaycastTryFindsNothingWithoutASceneQuery)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Blind");
    // The ray and distance would be good enough for a cast, so the null answer comes from the
    // missing query alone.
    SetPhysicsRaycastInterface(nullptr);
    EXPECT_EQ(camera->RaycastTry({ {}, { 0.0f, 0.0f, 1.0f } }, 10.0f, -1), nullptr);
    SetPhysicsRaycastInterface(&scene.query);
}
