#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "ScriptCameraSupport.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/SendMouseEvents.h"

using namespace scenetests;

namespace
{
using ScriptCamera = QuorlEngine::Camera;
using QuorlEngine::SendMouseEvents;
using Events = std::vector<std::string>;

// Mouse frames driven through the player loop, whose mouse-event step calls DoSendMouseEvents(1).
class ScriptScenesMouseEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InputManager::Get()->SetKeyState(kKeyCodeMouse0, false);
        StepFrame();
        m_Scene = std::make_unique<CameraScene>();
    }
    void TearDown() override
    {
        m_Scene->query.target = nullptr;
        InputManager::Get()->SetKeyState(kKeyCodeMouse0, false);
        StepFrame();
        m_Scene.reset();
        StepFrame();
        ClearJournal();
    }

    CameraScene& Scene() { return *m_Scene; }
    void Aim(QuorlEngine::GameObject* target) { Scene().query.target = target != nullptr ? &CameraScene::NativeOf(target) : nullptr; }
    // A camera over the whole screen, with the pointer over its middle.
    ScriptCamera* MakeEye(const char* name = "Eye", float depth = 0.0f)
    {
        ScriptCamera* camera = Scene().MakeCamera(name, depth);
        PointAt(camera, 0.5f, 0.5f);
        return camera;
    }
    // The pointer at a fraction of the camera's pixel rectangle.
    static void PointAt(ScriptCamera* camera, float x, float y)
    {
        const QuorlEngine::Rect rect = camera->get_pixelRect();
        InputManager::Get()->SetMousePosition(Vector2f(rect.x + std::floor(x * rect.width), rect.y + std::floor(y * rect.height)));
    }
    static void Press() { InputManager::Get()->SetKeyState(kKeyCodeMouse0, true); }
    static void Release() { InputManager::Get()->SetKeyState(kKeyCodeMouse0, false); }
    // The mouse messages of the next frame.
    static Events Frame()
    {
        ClearJournal();
        StepFrame();
        Events mouse;
        for (const std::string& entry : Journal())
        {
            if (entry.find(".OnMouse") != std::string::npos)
                mouse.push_back(entry);
        }
        return mouse;
    }

private:
    std::unique_ptr<CameraScene> m_Scene;
};
}

TEST_F(ScriptScenesMouseEvents, PressAndReleaseOverOneObjectClickIt)
{
    MakeEye();
    QuorlEngine::GameObject* button = Scene().MakeMouseTarget("Button");
    Aim(button);
    EXPECT_EQ(Frame(), (Events { "Button.OnMouseEnter", "Button.OnMouseOver" }));
    Press();
    EXPECT_EQ(Frame(), (Events { "Button.OnMouseDown", "Button.OnMouseOver" }));
    EXPECT_EQ(Frame(), (Events { "Button.OnMouseDrag", "Button.OnMouseOver" }));
    Release();
    EXPECT_EQ(Frame(), (Events { "Button.OnMouseUpAsButton", "Button.OnMouseUp", "Button.OnMouseOver" }));
}

TEST_F(ScriptScenesMouseEvents, ReleasingOverAnotherObjectOnlyReleasesThePressedOne)
{
    MakeEye();
    QuorlEngine::GameObject* a = Scene().MakeMouseTarget("PressedA");
    QuorlEngine::GameObject* b = Scene().MakeMouseTarget("OtherB");
    Aim(a);
    Press();
    EXPECT_EQ(Frame(), (Events { "PressedA.OnMouseDown", "PressedA.OnMouseEnter", "PressedA.OnMouseOver" }));
    Aim(b);
    Release();
    EXPECT_EQ(Frame(), (Events { "PressedA.OnMouseUp", "PressedA.OnMouseExit", "OtherB.OnMouseEnter", "OtherB.OnMouseOver" }));
}

TEST_F(ScriptScenesMouseEvents, WithoutCamerasOnlyLeavesAndReleasesAreSent)
{
    ScriptCamera* camera = MakeEye();
    QuorlEngine::GameObject* held = Scene().MakeMouseTarget("Held");
    Aim(held);
    Press();
    Frame();
    camera->set_enabled(false);
    Release();
    EXPECT_EQ(Frame(), (Events { "Held.OnMouseUp", "Held.OnMouseExit" }));
    EXPECT_EQ(Frame(), Events {});
}

TEST_F(ScriptScenesMouseEvents, TheMouseUsedFlagSuppressesHitsForOneFrame)
{
    MakeEye();
    QuorlEngine::GameObject* button = Scene().MakeMouseTarget("Used");
    Aim(button);
    Press();
    Frame();
    SendMouseEvents::SetMouseMoved();
    Release();
    EXPECT_EQ(Frame(), (Events { "Used.OnMouseUp", "Used.OnMouseExit" }));
    EXPECT_EQ(Frame(), (Events { "Used.OnMouseEnter", "Used.OnMouseOver" }));
}

TEST_F(ScriptScenesMouseEvents, PointerOutsideTheCameraRectOrAZeroEventMaskCastsNothing)
{
    ScriptCamera* camera = MakeEye();
    Aim(Scene().MakeMouseTarget("Missed"));
    PointAt(camera, 0.5f, 1.5f);
    EXPECT_EQ(Frame(), Events {});
    EXPECT_EQ(Scene().query.casts, 0);
    PointAt(camera, 0.5f, 0.5f);
    camera->set_eventMask(0);
    EXPECT_EQ(Frame(), Events {});
    EXPECT_EQ(Scene().query.casts, 0);
}

TEST_F(ScriptScenesMouseEvents, CamerasRenderingIntoTexturesAreSkippedWhenAskedTo)
{
    ScriptCamera* camera = MakeEye();
    auto* texture = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetWidth(64);
    texture->SetHeight(64);
    Camera& native = *static_cast<Camera*>(GetWrapperNativePtr(camera));
    native.SetTargetTexture(texture);
    PointAt(camera, 0.5f, 0.5f);
    Aim(Scene().MakeMouseTarget("Textured"));
    EXPECT_EQ(Frame(), Events {});
    EXPECT_EQ(Scene().query.casts, 0);
    ClearJournal();
    SendMouseEvents::DoSendMouseEvents(0);
    EXPECT_EQ(Journal(), (Events { "Textured.OnMouseEnter", "Textured.OnMouseOver" }));
    native.SetTargetTexture(nullptr);
    Object::DestroyAndFree(texture);
}

TEST_F(ScriptScenesMouseEvents, ALaterCameraThatMissesKeepsTheHitUnlessItClearsTheScreen)
{
    struct Case
    {
        QuorlEngine::CameraClearFlags secondClearFlags;
        bool hitKept;
    };
    const Case cases[] = {
        { QuorlEngine::CameraClearFlags::Skybox, false },
        { QuorlEngine::CameraClearFlags::SolidColor, false },
        { QuorlEngine::CameraClearFlags::Depth, true },
        { QuorlEngine::CameraClearFlags::Nothing, true },
    };
    for (const Case& c : cases)
    {
        CameraScene scene;
        PointAt(scene.MakeCamera("Front", 0.0f), 0.5f, 0.5f);
        ScriptCamera* back = scene.MakeCamera("Back", 1.0f);
        back->set_cullingMask(~(1 << 8));
        back->set_clearFlags(c.secondClearFlags);
        scene.query.target = &CameraScene::NativeOf(scene.MakeMouseTarget("Layered", 8));
        const Events events = Frame();
        const Events expected = c.hitKept ? Events { "Layered.OnMouseEnter", "Layered.OnMouseOver" } : Events {};
        EXPECT_EQ(events, expected) << int(c.secondClearFlags);
        scene.query.target = nullptr;
    }
}

TEST_F(ScriptScenesMouseEvents, ARayWithoutDepthIsCastWithoutEnd)
{
    ScriptCamera* camera = MakeEye();
    Aim(Scene().MakeMouseTarget("Far"));
    Frame();
    EXPECT_NEAR(Scene().query.lastDistance, (1000.0f - 0.3f) / Scene().query.lastRay.direction.z, 0.01f);
    // Looking along +x with exact matrix entries, so the middle ray has a z of exactly 0.
    const float lookAlongX[16] = { 0, 0, -1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1 };
    static_cast<Camera*>(GetWrapperNativePtr(camera))->SetWorldToCameraMatrix(Matrix4x4f(lookAlongX));
    Frame();
    EXPECT_EQ(Scene().query.lastRay.direction.z, 0.0f);
    EXPECT_TRUE(std::isinf(Scene().query.lastDistance));
}
