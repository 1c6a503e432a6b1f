/*
 * Follows a script's image filter from registration to execution. A filter script and a camera
 * share one game object; the tests read the native camera's filter lists and then call the stored
 * callback directly, without rendering a frame. Script objects are matched with native ones
 * through their native pointers.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "SceneTestScripts.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"

// Scripts on a game object that gets its camera later offered their filters to nobody: the camera
// takes the enabled ones when it is added, and a later load offers them again without doubling.
TEST(ScriptScenesImageFilters, ACameraAddedAfterItsScriptsTakesTheEnabledOnesOnce)
{
    QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(scenetests::ManagedText("Filtered"));
    auto* enabled = owner->AddComponent<scenescripts::FilterScript>();
    auto* disabled = owner->AddComponent<scenescripts::FilterScript>();
    // Disabled before the camera exists, so the camera must pass over it when it gathers filters.
    disabled->set_enabled(false);
    auto* camera = static_cast<QuorlEngine::Camera*>(owner->AddComponent(QuorlEngine::TypeOf<QuorlEngine::Camera>()));
    Camera& native = *static_cast<Camera*>(GetWrapperNativePtr(camera));
    // Held by reference, so the later checks see the list as the camera changes it. It must not be
    // used after the owner is destroyed.
    const ImageFilters& filters = native.GetRenderLoopState().imageFilters;

    ASSERT_EQ(filters.GetAfterEverythingFilters().size(), 1u);
    // A size of one does not tell which script was taken, so the entry is compared with the
    // enabled one.
    EXPECT_EQ(filters.GetAfterEverythingFilters()[0].behaviour, GetWrapperNativePtr(enabled));
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());

    native.OnPostLoad(4);
    EXPECT_EQ(filters.GetAfterEverythingFilters().size(), 1u);

    // With the camera already present, enabling the script is enough to add its filter; no further
    // load is needed.
    disabled->set_enabled(true);
    EXPECT_EQ(filters.GetAfterEverythingFilters().size(), 2u);
    QuorlEngine::Object::DestroyImmediate(owner);
}

// The camera runs a script's filter through the script's OnRenderImage, handing it the chain's
// source and destination textures as script objects (no destination: the back buffer).
TEST(ScriptScenesImageFilters, TheCameraRunsTheScriptsOnRenderImageWithTheChainsTextures)
{
    QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(scenetests::ManagedText("Filtered"));
    auto* script = owner->AddComponent<scenescripts::FilterScript>();
    auto* camera = static_cast<QuorlEngine::Camera*>(owner->AddComponent(QuorlEngine::TypeOf<QuorlEngine::Camera>()));
    Camera& native = *static_cast<Camera*>(GetWrapperNativePtr(camera));
    const ImageFilters& filters = native.GetRenderLoopState().imageFilters;
    ASSERT_EQ(filters.GetAfterEverythingFilters().size(), 1u);
    const ImageFilter filter = filters.GetAfterEverythingFilters()[0];
    EXPECT_FALSE(filter.transformsToLDR);
    // The leading :: picks the native Object class, not QuorlEngine::Object, which is used for the
    // cleanup below.
    const auto produceTexture = [] {
        return static_cast<RenderTexture*>(::Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    };
    RenderTexture* source = produceTexture();
    RenderTexture* destination = produceTexture();

    // The callback gets the behaviour as its first argument, which is how it knows whose
    // OnRenderImage to run.
    filter.callback(filter.behaviour, source, destination);
    ASSERT_EQ(script->calls, 1);
    EXPECT_EQ(GetWrapperNativePtr(script->source), source);
    EXPECT_EQ(GetWrapperNativePtr(script->destination), destination);
    // The former destination becomes the source, so a stale texture from the first call would
    // show. The null destination must reach the script as null, not as a wrapper around nothing.
    filter.callback(filter.behaviour, destination, nullptr);
    EXPECT_EQ(script->calls, 2);
    EXPECT_EQ(GetWrapperNativePtr(script->source), destination);
    EXPECT_EQ(script->destination, nullptr);

    QuorlEngine::Object::DestroyImmediate(owner);
    // The textures were produced on their own and do not belong to the owner, so each is destroyed
    // by its instance ID.
    DestroyObjectByInstanceID(source->GetInstanceID());
    DestroyObjectByInstanceID(destination->GetInstanceID());
}
