#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "SceneTestScripts.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/GameObject.h"

// After each camera's render loop the registry calls OnRenderObject of every script that has it:
// a script that has not started starts first, and a script whose game object went inactive during
// its call is not called again.
TEST(ScriptScenesOnRenderObject, EachCameraRenderCallsEveryScriptOnceAfterItsStart)
{
    QuorlEngine::GameObject* first = QuorlEngine::GameObject::New(scenetests::ManagedText("First"));
    QuorlEngine::GameObject* leaving = QuorlEngine::GameObject::New(scenetests::ManagedText("Leaving"));
    first->AddComponent<scenescripts::RenderObjectScript>();
    leaving->AddComponent<scenescripts::RenderObjectScript>()->deactivateInOnRenderObject = true;
    ASSERT_NE(GetCameraRegistryIfExists(), nullptr);
    scenescripts::Journal().clear();

    GetCameraRegistry().CallOnRenderObject();
    GetCameraRegistry().CallOnRenderObject();

    const std::vector<std::string> expected{"First.Start", "First.OnRenderObject", "Leaving.Start", "Leaving.OnRenderObject",
                                            "First.OnRenderObject"};
    EXPECT_EQ(scenescripts::Journal(), expected);
    QuorlEngine::Object::DestroyImmediate(first);
    QuorlEngine::Object::DestroyImmediate(leaving);
}
