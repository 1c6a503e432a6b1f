#include "Tools/ContentGenerator/FlowPrefabs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/AnimatorControllers.h"
#include "Tools/ContentGenerator/GameShaders.h"
#include "Tools/ContentGenerator/ModelBuilder.h"
#include "Tools/ContentGenerator/ModelTextures.h"

namespace
{
namespace Flow = Content::Flow;
namespace FlowScript = Content::FlowScripts;
using Motion = ModelBuilder::Motion;
using Kind = Motion::Kind;
constexpr int32_t kBoxColliderClassID = 65;
constexpr int32_t kParticleSystemClassID = 198;
constexpr int32_t kParticleRendererClassID = 199;
constexpr float kModelRadius = 20.0f;
// Pickups stand on the arena as they are, in world units, where a character is about 1.4 wide.
constexpr float kPickupRadius = 0.4f;
// The mascot, in world units beside a character about 1.4 wide.
constexpr float kMascotRadius = 0.5f;
constexpr float kMascotX = -3.6f;
constexpr float kMascotZ = -0.5f;
// How long a theme flake drifts, in seconds.
constexpr double kFlakeLifetime = 6.0;

ObjectPlacement Lifted(float height, float scale = 1.0f)
{
    ObjectPlacement placement;
    placement.position[1] = height;
    placement.scale[0] = placement.scale[1] = placement.scale[2] = scale;
    return placement;
}

struct FlowMeshes
{
    int64_t sphere, disc;
};

// A prefab of one coloured model part under its root, resting on the root's ground.
int64_t SimpleModel(ModelBuilder& models, const FlowMeshes& meshes, const char* path, bool round, const float (&color)[4], int32_t layer = 0,
                    float radius = kModelRadius)
{
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    const int64_t root = models.Root(path, layer);
    models.Part(root, name + "Model", round ? meshes.sphere : meshes.disc, models.Material(name, color), Lifted(radius, radius / kModelRadius));
    return root;
}

void AddThemeTextures(ResourceFile& resources)
{
    const auto add = [&](const std::string& suffix, const RgbaImage& skin) { resources.AddTexture(Flow::kThemeTexturePrefix + suffix, skin); };
    constexpr int kSlots = 4;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        add("0_" + std::to_string(slot), SlotSkin(slot, SkinLook::Plain));
        add("0_" + std::to_string(kSlots + slot), SlotSkin(slot, SkinLook::Alternate));
        add("2_" + std::to_string(slot), SlotSkin(slot, SkinLook::FineStripes));
        add("3_" + std::to_string(slot), SlotSkin(slot, SkinLook::WideStripes));
    }
    // Theme 1 dresses every character alike.
    add("1", ModelSkin(kSharedThemeSkinHue));
}

// A soft round flake: opaque in its middle, fading to nothing at its rim.
RgbaImage ParticleFlake()
{
    constexpr int kSize = 32;
    RgbaImage flake(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float dx = (x + 0.5f) / (kSize * 0.5f) - 1.0f, dy = (y + 0.5f) / (kSize * 0.5f) - 1.0f;
            const float falloff = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            flake.Blend(x, y, 1.0f, 1.0f, 1.0f, std::min(1.0f, falloff * 1.6f));
        }
    return flake;
}

FileDescription::Value Scalar(FileDescription& file, double value)
{
    FileDescription::Value curve = file.Object();
    file.Set(curve, "scalar", value);
    return curve;
}

// Pale blue flakes drifting down through the camera's view, in the camera's own space so they
// stay in view as it moves. The emitter is turned a quarter about x: its z (where flakes go) is
// the camera's down, its y the camera's depth. The flakes' colour keeps every channel but blue
// well below white and lets the arena show through, so however many cross, the arena reads.
void AddThemeParticles(ResourceFile& resources, ModelBuilder& models)
{
    const int64_t texture = resources.AddTexture(Flow::kThemeParticleTexture, ParticleFlake());
    const float flakeColor[4] = {1, 1, 1, 1};
    const int64_t material = resources.AddModelMaterial("themeParticles", resources.AddShader(Content::Materials::kQuadShader, kQuadShaderText), texture,
                                                        flakeColor);
    ObjectPlacement tilted;
    tilted.rotation[0] = 90.0f;
    const int64_t root = models.Objects().AddGameObject("themeParticles", 0, 0, tilted);
    models.Register(Flow::kThemeParticles, root);
    FileDescription& file = models.File();
    models.Objects().AddComponent(root, "ParticleSystem", kParticleSystemClassID);
    const int64_t systemID = models.Objects().LastComponentID();
    const auto set = [&](const char* name, FileDescription::Value value) { file.Set(file.Fields(systemID), name, std::move(value)); };
    set("lengthInSec", FileDescription::Value(kFlakeLifetime));
    set("looping", FileDescription::Value(true));
    set("prewarm", FileDescription::Value(true));
    set("playOnAwake", FileDescription::Value(true));
    set("moveWithTransform", FileDescription::Value(true));
    set("randomSeed", FileDescription::Value(static_cast<int64_t>(1201)));
    FileDescription::Value initial = file.Object();
    file.Set(initial, "startLifetime", Scalar(file, kFlakeLifetime));
    file.Set(initial, "startSpeed", Scalar(file, 1.1));
    file.Set(initial, "startSize", Scalar(file, 0.07));
    FileDescription::Value color = file.Object();
    file.Set(color, "maxColor", file.Color(0.7f, 0.82f, 1.0f, 0.6f));
    file.Set(color, "minMaxState", static_cast<int64_t>(0));
    file.Set(initial, "startColor", std::move(color));
    file.Set(initial, "gravityModifier", 0.0);
    file.Set(initial, "maxNumParticles", static_cast<int64_t>(1000));
    set("InitialModule", std::move(initial));
    FileDescription::Value shape = file.Object();
    file.Set(shape, "type", static_cast<int64_t>(5));
    file.Set(shape, "boxX", 16.0);
    file.Set(shape, "boxY", 24.0);
    file.Set(shape, "boxZ", 12.0);
    set("ShapeModule", std::move(shape));
    FileDescription::Value emission = file.Object();
    file.Set(emission, "rate", Scalar(file, 1000.0 / kFlakeLifetime));
    set("EmissionModule", std::move(emission));
    FileDescription::Value materials = file.Array();
    materials.PushBack(file.Ref(material), file.Allocator());
    FileDescription::Value& renderer = models.Objects().AddComponent(root, "ParticleSystemRenderer", kParticleRendererClassID);
    file.Set(renderer, "m_Enabled", true);
    file.Set(file.Fields(models.Objects().LastComponentID()), "m_Materials", std::move(materials));
}

void AddPickups(ModelBuilder& models, const FlowMeshes& meshes)
{
    FileDescription& file = models.File();
    const float colors[Flow::kPickupKinds][4] = {{1, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 1, 1}, {1, 0.4f, 0.7f, 1}, {0.5f, 1, 0.4f, 1}};
    for (int kind = 0; kind < Flow::kPickupKinds; ++kind)
    {
        const std::string path = Flow::kPickupPrefix + std::to_string(kind);
        const int64_t root = SimpleModel(models, meshes, path.c_str(), true, colors[kind], Content::Layers::kPickup, kPickupRadius);
        FileDescription::Value& collider = models.Objects().AddComponent(root, "BoxCollider", kBoxColliderClassID);
        file.Set(collider, "m_IsTrigger", true);
        file.Set(file.Fields(models.Objects().LastComponentID()), "m_Size", file.Vector3(2 * kPickupRadius, 2 * kPickupRadius, 2 * kPickupRadius));
        file.Set(file.Fields(models.Objects().LastComponentID()), "m_Center", file.Vector3(0, kPickupRadius, 0));
        models.Objects().SetScriptField(models.Objects().AddScript(root, FlowScript::kPickup), FlowScript::kPickup, "kind", FileDescription::Value(kind));
    }
    const float gold[4] = {1, 0.85f, 0.3f, 1};
    models.Objects().AddScript(SimpleModel(models, meshes, Flow::kPickupCompanion, false, gold), FlowScript::kCarryMarker);
}

// The mascot that greets the players of mode 5 is the game state's flow object. On a 4:3 screen it
// stands where its prefab does: on the arena's left rim (the two-player arena's, the smallest),
// just behind the centre line, where the lobby's view shows it on every screen.
void AddMascot(ModelBuilder& models, const FlowMeshes& meshes)
{
    const float teal[4] = {0.3f, 0.85f, 0.8f, 1};
    ObjectPlacement onTheRim;
    onTheRim.position[0] = kMascotX;
    onTheRim.position[2] = kMascotZ;
    const int64_t root = models.Objects().AddGameObject("flowObject", Content::Layers::kWorld, 0, onTheRim);
    models.Register(Content::Prefabs::kFlowObject, root);
    const std::string model = "menuMascotModel";
    models.Part(root, model, meshes.sphere, models.Material("menuMascot", teal), Lifted(kMascotRadius, kMascotRadius / kModelRadius));
    models.Animate(root, {models.Clip(Flow::kMascotClip, 1.0f, true, {{model, Kind::kRotation, 2, 20.0f, 2.0f}})});
    models.Objects().AddScript(root, FlowScript::kMenuMascot);
}

FlowMeshes AddFlowMeshes(ModelBuilder& models)
{
    return {models.Mesh("flowSphere", MeshShapes::Sphere(kModelRadius, 16, 12)), models.Mesh("flowDisc", MeshShapes::Disc(kModelRadius, 4.0f, 24))};
}

// The small violet ball a roaming actor of kind 0 carries: at the scale the actor attaches it at
// (0.14) as wide as the actor's contact circle (radius 0.3), less than half a character's.
void AddRoamingModel(ModelBuilder& models, const FlowMeshes& meshes)
{
    constexpr float kRadius = 0.3f / 0.14f;
    const float violet[4] = {0.8f, 0.5f, 1, 1};
    SimpleModel(models, meshes, Flow::kRoamingModel, true, violet, Content::Layers::kWorld, kRadius);
}

void AddRoamingActor(ModelBuilder& models, const FlowMeshes& meshes)
{
    const float violet[4] = {0.6f, 0.4f, 1, 1};
    const int64_t root = models.Root(Flow::kRoamingActor, Content::Layers::kWorld);
    const std::string body = Flow::kRoamingBodyChild;
    models.Part(root, body, meshes.sphere, models.Material(body, violet), Lifted(kModelRadius));
    models.Animate(root, {models.Clip(Flow::kRoamingAppearClip, 0.6f, false, {{body, Kind::kScale, 1, 0.5f, 0.25f}}),
                          models.Clip(Flow::kRoamingLeaveClip, 0.6f, false, {{body, Kind::kPosition, 1, 40.0f, 0.25f, kModelRadius}}),
                          models.Clip(Flow::kRoamingThirdClip, 0.8f, true, {{body, Kind::kPosition, 1, 10.0f, 1.0f, kModelRadius}}),
                          models.Clip(Flow::kRoamingKnockClip, 0.5f, false, {{body, Kind::kRotation, 2, 45.0f, 0.5f}})});
}

// The bumper prop: a mushroom bumper on a wide foot, its post as wide as its sprite's contact
// circle (radius 0.7) and about as tall once the game shows it at 0.6, under a round coral head
// girt by a gold band; the handle the game links to its sprite, and an Animator whose trigger
// turns it.
void AddBumperProp(ModelBuilder& models, const FlowMeshes& meshes)
{
    const float coral[4] = {1, 0.5f, 0.4f, 1};
    const float pale[4] = {0.85f, 0.88f, 0.95f, 1};
    const float gold[4] = {1, 0.78f, 0.3f, 1};
    const int64_t root = models.Root(Flow::kBumperProp, Content::Layers::kWorld);
    const auto placed = [](float width, float height, float y) {
        ObjectPlacement placement;
        placement.scale[0] = placement.scale[2] = width;
        placement.scale[1] = height;
        placement.position[1] = y;
        return placement;
    };
    models.Part(root, "bumperPropFoot", meshes.disc, models.Material("bumperPropFoot", gold), placed(0.075f, 0.15f, -0.5f));
    models.Part(root, "bumperPropModel", meshes.disc, models.Material("bumperProp", pale), placed(0.06f, 0.4f, 0.0f));
    models.Part(root, "bumperPropHead", meshes.sphere, models.Material("bumperPropHead", coral), placed(0.055f, 0.055f, 1.3f));
    models.Part(root, "bumperPropBand", meshes.disc, models.Material("bumperPropBand", gold), placed(0.057f, 0.05f, 1.3f));
    AddTriggeredAnimator(models, root, {"Idle", "Bumped", Flow::kBumperTrigger, 30.0f});
    models.Objects().AddScript(root, FlowScript::kModelHandle);
}

// One achievement prefab: its class, and the mode or theme it asks for.
struct AchievementPrefab
{
    const char* name;
    const char* script;
    const char* requirementField;
    int requirement;
};

void AddAchievements(ModelBuilder& models)
{
    const AchievementPrefab achievements[] = {
        {"twoPlayers", FlowScript::kTwoPlayerAchievement, nullptr, 0},
        {"markedWin", FlowScript::kMarkedWinAchievement, nullptr, 0},
        {"narrowWin", FlowScript::kNarrowWinAchievement, nullptr, 0},
        {"soloWinMode1", FlowScript::kSoloModeWinAchievement, "requiredMode", 1},
        {"soloWinMode5", FlowScript::kSoloModeWinAchievement, "requiredMode", 5},
        {"soloWinMode11", FlowScript::kSoloModeWinAchievement, "requiredMode", 11},
        {"soloWinMode12", FlowScript::kSoloModeWinAchievement, "requiredMode", 12},
        {"soloWinMode13", FlowScript::kSoloModeWinAchievement, "requiredMode", 13},
        {"soloWinMode14", FlowScript::kSoloModeWinAchievement, "requiredMode", 14},
        {"soloWinTheme1", FlowScript::kSoloThemeWinAchievement, "requiredTheme", 1},
        {"soloWinTheme2", FlowScript::kSoloThemeWinAchievement, "requiredTheme", 2},
        {"soloWinTheme3", FlowScript::kSoloThemeWinAchievement, "requiredTheme", 3},
        {"soloWinTheme4", FlowScript::kSoloThemeWinAchievement, "requiredTheme", 4},
        {"highScoreWin", FlowScript::kHighScoreWinAchievement, nullptr, 0},
        {"ringOut", FlowScript::kRingOutAchievement, nullptr, 0},
    };
    for (const AchievementPrefab& achievement : achievements)
    {
        const int64_t root = models.Root(std::string(Flow::kAchievementFolder) + "/" + achievement.name);
        FileDescription::Value& fields = models.Objects().AddScript(root, achievement.script);
        const int64_t component = models.Objects().LastComponentID();
        models.Objects().SetScriptField(fields, achievement.script, "achievementId", models.File().Text(std::string("quorl.") + achievement.name));
        if (achievement.requirementField != nullptr)
            models.Objects().SetScriptField(models.File().Fields(component), achievement.script, achievement.requirementField,
                                            FileDescription::Value(achievement.requirement));
    }
}
}

void DescribeFlowPrefabs(ResourceFile& resources)
{
    AddThemeTextures(resources);
    ModelBuilder models(resources);
    const FlowMeshes meshes = AddFlowMeshes(models);
    AddThemeParticles(resources, models);
    AddPickups(models, meshes);
    AddMascot(models, meshes);
    const float gold[4] = {1, 0.75f, 0.2f, 1};
    SimpleModel(models, meshes, Flow::kWorldObjectBody, false, gold, Content::Layers::kWorld);
    const float effects[3][4] = {{1, 0.9f, 0.4f, 0.9f}, {0.9f, 0.9f, 1, 0.8f}, {0.6f, 1, 1, 0.9f}};
    const char* effectPaths[] = {Flow::kBurst, Flow::kSpawnPuff, Flow::kAppearEffect};
    for (int i = 0; i < 3; ++i)
        SimpleModel(models, meshes, effectPaths[i], true, effects[i], Content::Layers::kWorld);
    AddRoamingModel(models, meshes);
    AddRoamingActor(models, meshes);
    AddBumperProp(models, meshes);
    AddAchievements(models);
}

void DescribeDemoFlowPrefabs(ResourceFile& resources)
{
    ModelBuilder models(resources);
    AddRoamingModel(models, AddFlowMeshes(models));
}
