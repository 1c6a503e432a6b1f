/*
 * Fills the file descriptions of two scenes with their settings, game objects, components and
 * scripts. Each Describe function makes its own SceneBuilder over the file and passes it to the
 * helpers, which add an object first and then hang components on it by its ID. Fields of a
 * component found through LastComponentID have to be fetched before another component is added.
 */
#include "Tools/ContentGenerator/GameScenes.h"

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/SceneBuilder.h"

namespace
{
constexpr int32_t kAudioListenerClassID = 81;
constexpr int32_t kAudioSourceClassID = 82;
constexpr int32_t kLightClassID = 108;
constexpr int32_t kMainCameraTag = 5;
constexpr int32_t kDirectionalLight = 1;

// Takes two path IDs, pathID and the one after it. Both scenes pass 1, so the settings sit at 1
// and 2, below the 10 where the scenes' counters start.
void DescribeSceneSettings(FileDescription& file, int64_t pathID)
{
    FileDescription::Value& render = file.AddObject(pathID, "RenderSettings");
    file.Set(render, "m_AmbientSkyColor", file.Color(0.45f, 0.45f, 0.5f, 1.0f));
    file.AddObject(pathID + 1, "LightmapSettings");
}

// The mask is an object holding m_Bits, one bit per layer. The unsigned bits are widened to 64
// bits, so a mask with its top bit set stays positive: all 32 bits give 4294967295, not -1.
void SetCullingMask(FileDescription& file, FileDescription::Value& fields, uint32_t bits)
{
    FileDescription::Value mask = file.Object();
    file.Set(mask, "m_Bits", static_cast<int64_t>(bits));
    file.Set(fields, "m_CullingMask", std::move(mask));
}

// A camera that draws nothing but the clear colour: what shows while the next scene loads.
void AddClearingCamera(SceneBuilder& scene)
{
    const float clear[4] = {0.08f, 0.1f, 0.16f, 1.0f};
    const int64_t camera = scene.AddGameObject(Content::Objects::kBootCamera);
    SetCullingMask(scene.File(), scene.AddCamera(camera, clear), 0);
}

// The camera stands 14 up and 16 back, pitched 40 degrees down, so its centre line meets the
// ground 14 / tan 40 = 16.7 ahead, just past the origin. Height, distance and pitch have to change
// together to keep the origin mid-view.
void AddMainCamera(SceneBuilder& scene)
{
    ObjectPlacement placement;
    placement.position[1] = 14.0f;
    placement.position[2] = -16.0f;
    placement.rotation[0] = 40.0f;
    const int64_t camera = scene.AddGameObject(Content::Objects::kMainCamera, 0, 0, placement);
    scene.SetTag(camera, kMainCameraTag);
    FileDescription& file = scene.File();
    const float clear[4] = {0.12f, 0.16f, 0.26f, 1.0f};
    FileDescription::Value& fields = scene.AddCamera(camera, clear);
    file.Set(fields, "field of view", static_cast<double>(Content::MainCamera::kFieldOfView));
    // Everything but the screen layer, which the stage camera draws on top.
    SetCullingMask(file, fields, ~(1u << Content::Layers::kScreen));
    scene.AddBehaviour(camera, "AudioListener", kAudioListenerClassID);
}

void AddServices(SceneBuilder& scene)
{
    namespace S = Content::Scripts;
    const int64_t services = scene.AddGameObject(Content::Objects::kServices);
    for (const char* script : {S::kSaveData, S::kBackButtonHandler, S::kAppFocusWatcher})
        scene.AddScript(services, script);
    FileDescription::Value tags = scene.File().Array();
    tags.PushBack(scene.File().Text("en"), scene.File().Allocator());
    // The script is added and its field set under the same assembly name; the two have to agree.
    scene.SetScriptField(scene.AddScript(services, S::kDeviceLanguages, S::kFirstPassAssembly), S::kDeviceLanguages, "fallbackTags", std::move(tags),
                         S::kFirstPassAssembly);
    for (const char* script : {S::kPersistentDataCleaner, S::kNamedEventHub})
        scene.AddScript(services, script);
}

// The target has to be in the scene already, since the script's field refers to its transform.
void AddSceneLight(SceneBuilder& scene, int64_t target)
{
    ObjectPlacement placement;
    placement.position[1] = 20.0f;
    placement.rotation[0] = 50.0f;
    placement.rotation[1] = -30.0f;
    const int64_t light = scene.AddGameObject(Content::Objects::kSceneLight, 0, 0, placement);
    FileDescription& file = scene.File();
    scene.AddBehaviour(light, "Light", kLightClassID);
    // Looked up while the light is still the last component added; the script below would change
    // that.
    FileDescription::Value& fields = file.Fields(scene.LastComponentID());
    file.Set(fields, "m_Type", static_cast<int64_t>(kDirectionalLight));
    file.Set(fields, "m_Color", file.Color(1.0f, 0.96f, 0.88f, 1.0f));
    file.Set(fields, "m_Intensity", 1.0);
    scene.SetScriptField(scene.AddScript(light, Content::Scripts::kLookAtTarget), Content::Scripts::kLookAtTarget, "target",
                         file.Ref(scene.TransformOf(target)));
}
}

void DescribeBootScene(FileDescription& file)
{
    int64_t nextPathID = 10;
    SceneBuilder scene(file, nextPathID);
    DescribeSceneSettings(file, 1);
    AddClearingCamera(scene);
    const int64_t loader = scene.AddGameObject(Content::Objects::kSceneLoader);
    scene.AddScript(loader, Content::Scripts::kSceneLoader);
}

void DescribeArenaScene(FileDescription& file)
{
    int64_t nextPathID = 10;
    SceneBuilder scene(file, nextPathID);
    DescribeSceneSettings(file, 1);
    const int64_t startup = scene.AddGameObject(Content::Objects::kGameStartup);
    scene.AddScript(startup, Content::Scripts::kGameStartup);
    scene.AddScript(startup, Content::Scripts::kPersistentObject);
    AddServices(scene);
    AddMainCamera(scene);
    const int64_t soundGroups = scene.AddGameObject(Content::Objects::kSoundGroups);
    scene.AddBehaviour(soundGroups, "AudioSource", kAudioSourceClassID);
    file.Set(file.Fields(scene.LastComponentID()), "m_PlayOnAwake", false);
    scene.AddScript(soundGroups, Content::Scripts::kRandomSoundGroups);
    // The main camera's mask leaves this layer out, so that camera does not draw the overlay.
    scene.AddGameObject(Content::Objects::kStartupOverlay, Content::Layers::kScreen);
    const int64_t centre = scene.AddGameObject(Content::Objects::kArenaCentre, Content::Layers::kWorld);
    AddSceneLight(scene, centre);
}
