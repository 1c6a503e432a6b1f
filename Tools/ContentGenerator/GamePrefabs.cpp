#include "Tools/ContentGenerator/GamePrefabs.h"

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/ModelBuilder.h"
#include "Tools/ContentGenerator/ModelTextures.h"

namespace
{
namespace C = Content::Character;
using Motion = ModelBuilder::Motion;
using Kind = Motion::Kind;
constexpr int kX = 0, kY = 1, kZ = 2;

// The model's height in its own units: the height of the trigger capsule the script puts on the
// model, which scales with it, so at the model's scale the character stands 22 x 0.14 = 3.1 units
// tall on a body circle of radius 0.7 (5 model units).
constexpr float kModelHeight = C::kCapsuleHeight;
constexpr float kBodyRadius = 0.7f / C::kModelScale;
// A position curve's swing as a share of the model's height.
constexpr float Rise(float share) { return kModelHeight * share; }
// The arena target is made at the characters' model scale, a ball a little wider than they are.
constexpr float kTargetBodyHeight = kBodyRadius * 1.6f;
constexpr float kTargetCrestHeight = kBodyRadius * 3.4f;
// The body's height above the root at rest, where its position curves swing about.
constexpr float kBodyRest = kModelHeight * 0.5f;

std::string Numbered(const char* prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

struct ClipRecipe
{
    std::string name;
    float seconds;
    bool loop;
    std::vector<Motion> motions;
};

// Each clip moves the parts its own way: the idles breathe, the dash leans, the turns twist,
// the hits recoil in their direction, the fall tumbles.
std::vector<ClipRecipe> CharacterClips()
{
    const std::string body = C::kBodyPart;
    std::vector<ClipRecipe> clips = {
        {C::kClip0, 1.2f, true, {{body, Kind::kScale, kY, 0.03f, 1.0f}}},
        {C::kClipA, 0.8f, true, {{body, Kind::kRotation, kZ, 12.0f, 2.0f}}},
        {C::kClipB, 1.0f, true, {{body, Kind::kPosition, kY, Rise(0.04f), 2.0f, kBodyRest}, {C::kPartE, Kind::kRotation, kY, 10.0f, 1.0f}}},
        {C::kClipC, 2.0f, true, {{body, Kind::kRotation, kX, 20.0f, 1.0f}}},
        {C::kClipD, 0.6f, false, {{body, Kind::kScale, kY, 0.15f, 0.5f}}},
        {C::kClipD2, 0.6f, false, {{body, Kind::kRotation, kY, 90.0f, 0.5f}}},
        {C::kClipD3, 0.6f, false, {{body, Kind::kPosition, kY, Rise(0.13f), 0.5f, kBodyRest}}},
        {C::kClipD4, 0.6f, false, {{C::kPartB, Kind::kScale, kY, 0.3f, 0.5f}}},
        {C::kClipE, 1.4f, true, {{body, Kind::kRotation, kZ, 5.0f, 1.0f}, {C::kPartD, Kind::kRotation, kY, 25.0f, 2.0f}}},
        {C::kDashClip, 0.5f, true, {{body, Kind::kRotation, kX, 18.0f, 1.0f}, {C::kPartD, Kind::kRotation, kX, 30.0f, 2.0f}}},
        {C::kTurnCarrierClip, 0.5f, false, {{body, Kind::kRotation, kY, 35.0f, 0.5f}, {C::kPartA, Kind::kRotation, kY, 20.0f, 1.0f}}},
        {C::kTurnClip, 0.5f, false, {{body, Kind::kRotation, kY, 30.0f, 0.5f}}},
        {C::kFallClip, 1.0f, false, {{body, Kind::kRotation, kX, 80.0f, 0.25f}, {body, Kind::kPosition, kY, Rise(-0.19f), 0.25f, kBodyRest}}},
        {C::kKnockClip, 0.7f, false, {{body, Kind::kRotation, kZ, 40.0f, 0.5f}, {C::kPartE, Kind::kScale, kY, 0.2f, 1.0f}}},
        {C::kIdleClip, 2.0f, true, {{body, Kind::kScale, kY, 0.02f, 1.0f}}},
    };
    for (int hit = 1; hit <= 4; ++hit)
        clips.push_back({Numbered(C::kHitClipPrefix, hit), 0.5f, true, {{body, Kind::kRotation, hit % 2 == 0 ? kX : kZ, hit <= 2 ? 25.0f : -25.0f, 0.5f}}});
    for (int idle = 1; idle <= 4; ++idle)
        clips.push_back({Numbered(C::kIdleClip, idle), 1.5f + 0.25f * idle, true,
                         {{body, Kind::kRotation, kY, 8.0f * idle, 1.0f}, {C::kPartC, Kind::kRotation, kZ, 15.0f, static_cast<float>(idle)}}});
    for (int cycle = 2; cycle <= 4; ++cycle)
        clips.push_back({Numbered(C::kCycleClipPrefix, cycle), 0.8f, true, {{body, Kind::kRotation, cycle == 3 ? kZ : kX, 45.0f, static_cast<float>(cycle - 1)}}});
    return clips;
}

std::vector<ClipRecipe> TargetClips()
{
    namespace T = Content::Target;
    std::vector<ClipRecipe> clips = {
        {T::kIntroClip, 1.0f, false, {{T::kBodyPart, Kind::kScale, kY, 0.5f, 0.25f}}},
        {T::kSpinClip, 1.0f, true, {{T::kRingPart, Kind::kRotation, kY, 180.0f, 1.0f}}},
        {T::kIdleClip, 2.0f, true, {{T::kCrestPart, Kind::kPosition, kY, Rise(0.07f), 1.0f, kTargetCrestHeight}}},
    };
    for (int hit = 1; hit <= 4; ++hit)
        clips.push_back({Numbered(T::kHitClipPrefix, hit), 0.4f, false, {{T::kBodyPart, Kind::kRotation, hit % 2 == 0 ? kX : kZ, hit <= 2 ? 20.0f : -20.0f, 0.5f}}});
    return clips;
}

std::vector<int64_t> AddClips(ModelBuilder& models, const std::vector<ClipRecipe>& recipes)
{
    std::vector<int64_t> clips;
    for (const ClipRecipe& recipe : recipes)
        clips.push_back(models.Clip(recipe.name, recipe.seconds, recipe.loop, recipe.motions));
    return clips;
}

ObjectPlacement At(float x, float y, float z, float scale = 1.0f)
{
    ObjectPlacement placement;
    placement.position[0] = x;
    placement.position[1] = y;
    placement.position[2] = z;
    placement.scale[0] = placement.scale[1] = placement.scale[2] = scale;
    return placement;
}

// The character's meshes in its model units, and a unit sphere and disc for the props, which
// are attached at scale 1 and sized in the world's units.
struct Meshes
{
    int64_t body, sphere, disc, unitSphere, unitDisc, cloud;
};

// The character stands on its origin: body capsule, visor (E), crown (A), power orb, base ring
// (B), ear (C), tail (D) and the effect anchor above the head, each a child of the root, where
// the character finds them by name and the clips' curves name them. The base ring, ear and tail
// are the themes' parts: they start unseen, and the themes that wear them show them.
// The parts the character tints with its brightness show their colours through their textures:
// the visor's dark glass and the enlarged character's gold crown.
struct CharacterSkins
{
    int64_t visor, crown;
};

CharacterSkins AddCharacterSkins(ModelBuilder& models)
{
    constexpr float kCrownHue = 0.12f;
    return {models.Texture("textures/characterVisor", VisorSkin()), models.Texture("textures/characterCrown", ModelSkin(kCrownHue))};
}

void AddCharacter(ModelBuilder& models, const Meshes& meshes, const std::string& path, const std::vector<int64_t>& clips, const CharacterSkins& skins)
{
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float glow[4] = {1.0f, 0.9f, 0.4f, 1.0f};
    const int64_t root = models.Root(path, Content::Layers::kWorld);
    const float h = kModelHeight;
    models.Part(root, C::kBodyPart, meshes.body, models.Material(C::kBodyPart, white), At(0, h * 0.5f, 0));
    models.Part(root, C::kPartE, meshes.sphere, models.Material(C::kPartE, white, skins.visor), At(0, h * 0.68f, kBodyRadius * 0.7f, 0.45f));
    models.Part(root, C::kPartA, meshes.disc, models.Material(C::kPartA, white, skins.crown), At(0, h * 1.0f, 0, 0.6f));
    models.Part(root, C::kPowerPart, meshes.sphere, models.Material(C::kPowerPart, glow), At(0, h * 1.12f, 0, 0.3f));
    constexpr bool kThemePart = false;
    models.Part(root, C::kPartB, meshes.disc, models.Material(C::kPartB, white), At(0, h * 0.02f, 0, 1.3f), kThemePart);
    models.Part(root, C::kPartC, meshes.sphere, models.Material(C::kPartC, white), At(kBodyRadius * 0.8f, h * 0.85f, 0, 0.3f), kThemePart);
    models.Part(root, C::kPartD, meshes.sphere, models.Material(C::kPartD, white), At(0, h * 0.3f, -kBodyRadius, 0.35f), kThemePart);
    models.Objects().AddGameObject(C::kEffectAnchor, Content::Layers::kWorld, root, At(0, h * 1.05f, 0));
    models.Animate(root, clips);
}

void AddTarget(ModelBuilder& models, const Meshes& meshes)
{
    namespace T = Content::Target;
    // The target sets its parts' tint to its brightness, so their colours are their textures.
    constexpr float kRedHue = 0.0f, kGoldHue = 0.12f;
    const float white[4] = {1, 1, 1, 1};
    const int64_t red = models.Texture(T::kBodyTexture, ModelSkin(kRedHue));
    const int64_t gold = models.Texture(T::kTrimTexture, ModelSkin(kGoldHue));
    const int64_t root = models.Root(T::kPrefab, Content::Layers::kWorld);
    models.Part(root, T::kBodyPart, meshes.sphere, models.Material(T::kBodyPart, white, red), At(0, kTargetBodyHeight, 0, 1.6f));
    models.Part(root, T::kRingPart, meshes.disc, models.Material(T::kRingPart, white, gold), At(0, kTargetBodyHeight, 0, 2.4f));
    models.Part(root, T::kCrestPart, meshes.sphere, models.Material(T::kCrestPart, white, gold), At(0, kTargetCrestHeight, 0, 0.5f));
    models.Animate(root, AddClips(models, TargetClips()));
}

// A ball resting on its root, or a disc lying flat on it, of the radius in world units.
ObjectPlacement Resting(bool round, float radius)
{
    return At(0, round ? radius : 0.0f, 0, radius);
}

// The registry's other prefabs: a small model each, coloured by its role and sized against a
// character of radius 0.7. The arena's floor is laid out to the tuned scale of its radius 5.5
// (1.35), so its disc is 5.5 / 1.35 across at scale 1. The floor and the world object show a
// texture under a white tint (the game puts the mode's pair on them and tints them white): they
// start with the first mode's pair, the world object's body with its gold. The centre piece lies 3
// below the floor and reaches past its rim, so its brightness glows round the arena as a halo.
void AddSimplePrefabs(ModelBuilder& models, const Meshes& meshes)
{
    namespace P = Content::Prefabs;
    namespace T = Content::ModelTextures;
    struct Simple
    {
        const char* path;
        bool round;
        float color[4];
        float radius;
        std::string texture;
    };
    constexpr float kArenaFloorRadius = 5.5f / 1.35f;
    constexpr float kCentrePieceRadius = 7.0f;
    const std::string firstPair = std::string(T::kModeA) + "0", firstPairSecond = std::string(T::kModeB) + "0";
    const Simple prefabs[] = {
        {P::kCentrePiece, false, {0.45f, 0.6f, 1.0f, 1}, kCentrePieceRadius, {}},   {P::kCharacterEffectB, true, {1.0f, 0.6f, 0.2f, 1}, 0.3f, {}},
        {P::kCharacterEffectC, true, {0.3f, 0.8f, 1.0f, 1}, 0.3f, {}},  {P::kCharacterEffect, true, {1.0f, 1.0f, 0.5f, 1}, 0.35f, {}},
        {P::kFlowEffect, true, {0.6f, 1.0f, 0.6f, 1}, 0.4f, {}},
        {P::kAttachment, true, {1.0f, 0.85f, 0.2f, 1}, 0.25f, {}},      {P::kSpawn, false, {0.9f, 0.9f, 1.0f, 1}, 0.8f, {}},
        {P::kWorldObjectModel, true, {1, 1, 1, 1}, 0.45f, firstPairSecond},
        {P::kWorldObjectExtra, false, {1, 1, 1, 1}, 0.6f, T::kWorldObjectBody},
        {P::kArenaProp, false, {1, 1, 1, 1}, kArenaFloorRadius, firstPair},
        {P::kEffect, true, {1.0f, 0.4f, 0.4f, 1}, 0.35f, {}},
        {P::kCharacterExtra, true, {0.4f, 0.9f, 0.9f, 1}, 0.25f, {}},
    };
    for (const Simple& prefab : prefabs)
    {
        const std::string name = std::string(prefab.path).substr(std::string(prefab.path).rfind('/') + 1);
        const int64_t root = models.Root(prefab.path, Content::Layers::kWorld);
        const int64_t texture = prefab.texture.empty() ? 0 : models.PathIDOf(prefab.texture);
        models.Part(root, name + "Model", prefab.round ? meshes.unitSphere : meshes.unitDisc, models.Material(name, prefab.color, texture),
                    Resting(prefab.round, prefab.radius));
    }
}

// The scenery props hang in the sky round the arena, where the lobby's camera passes them on its
// way in: soft clouds. The game lays each on its side (its x axis upright) and tints it with its
// brightness as it fades in, so its colour is its texture, and the cloud is flat along x.
void AddSceneryClouds(ModelBuilder& models, const Meshes& meshes)
{
    namespace P = Content::Prefabs;
    const float white[4] = {1, 1, 1, 1};
    const int64_t texture = models.Texture("textures/cloud", CloudSkin());
    ObjectPlacement flat = At(0, 0, 0);
    flat.scale[0] = 0.55f;
    for (const char* path : {P::kSceneProp, P::kExtraProp})
    {
        const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
        models.Part(models.Root(path, Content::Layers::kWorld), name + "Model", meshes.cloud, models.Material(name, white, texture), flat);
    }
}

// A prop whose one model part the clip animates, with the script that drives it.
void AddAnimatedProp(ModelBuilder& models, int64_t mesh, const ObjectPlacement& placement, const char* path, const char* clip, const Motion& motion,
                     const char* script)
{
    const float color[4] = {0.7f, 0.55f, 0.35f, 1};
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    const int64_t root = models.Root(path, Content::Layers::kWorld);
    models.Part(root, motion.part, mesh, models.Material(name, color), placement);
    models.Animate(root, {models.Clip(clip, 1.0f, true, {motion})});
    models.Objects().AddScript(root, script);
}

const Motion kFusePulse {"propBody", Kind::kScale, kY, 0.12f, 4.0f};

// The prop that turns while it sounds.
void AddSoundingProp(ModelBuilder& models, const Meshes& meshes)
{
    namespace P = Content::Prefabs;
    AddAnimatedProp(models, meshes.unitDisc, Resting(false, 0.6f), P::kPropModel, P::kAnimatedPropClip,
                    {"propModelBody", Kind::kRotation, kY, 90.0f, 1.0f}, P::kAnimatedPropSoundScript);
}

// The fuse, whose clip pulses its scale, and the prop that turns while it sounds.
void AddAnimatedProps(ModelBuilder& models, const Meshes& meshes)
{
    namespace P = Content::Prefabs;
    AddAnimatedProp(models, meshes.unitSphere, Resting(true, 0.4f), P::kProp, P::kFuseClip, kFusePulse, P::kFuseTickerScript);
    AddSoundingProp(models, meshes);
}

// The game's props along the screen's edges are lit fuses. The ball is the prop's root, so the
// prop's own renderer (the one its fade reads) is the ball's; the fuse's knob on top pulses with
// the clip, under a holder the clip scales. The ball is centred on its root: the prop stands a
// few units in front of the main camera, centred on a screen edge, so that half of it peeks in,
// about a tenth of the screen's height.
void AddEdgeFuseProp(ModelBuilder& models, const Meshes& meshes)
{
    namespace P = Content::Prefabs;
    constexpr float kBallRadius = 0.45f;
    const float coral[4] = {1.0f, 0.45f, 0.35f, 1.0f};
    const float fuse[4] = {0.35f, 0.25f, 0.2f, 1.0f};
    const int64_t prop = models.Part(0, "prop", meshes.unitSphere, models.Material("prop", coral), At(0, 0, 0, kBallRadius));
    models.Register(P::kProp, prop);
    const int64_t pulse = models.Objects().AddGameObject(kFusePulse.part, Content::Layers::kWorld, prop);
    models.Part(pulse, "propFuse", meshes.unitSphere, models.Material("propFuse", fuse), At(0, 1.0f, 0, 0.3f));
    models.Animate(prop, {models.Clip(P::kFuseClip, 1.0f, true, {kFusePulse})});
    models.Objects().AddScript(prop, P::kFuseTickerScript);
    models.Objects().AddScript(prop, Content::FlowScripts::kEdgeProp);
}

void AddInfoSettings(ModelBuilder& models)
{
    namespace P = Content::Prefabs;
    const int64_t root = models.Root(P::kInfoSettings);
    SceneBuilder& objects = models.Objects();
    FileDescription::Value& fields = objects.AddScript(root, P::kInfoSettingsScript);
    const int64_t component = objects.LastComponentID();
    objects.SetScriptField(fields, P::kInfoSettingsScript, "number", FileDescription::Value(1));
    objects.SetScriptField(models.File().Fields(component), P::kInfoSettingsScript, "label", models.File().Text("Quorl"));
}
}

namespace
{
Meshes AddMeshes(ModelBuilder& models)
{
    return {models.Mesh("characterBody", MeshShapes::Capsule(kBodyRadius, kModelHeight - 2 * kBodyRadius, 24, 16)),
            models.Mesh("sphere", MeshShapes::Sphere(kBodyRadius, 20, 14)), models.Mesh("disc", MeshShapes::Disc(kBodyRadius, kBodyRadius * 0.2f, 32)),
            models.Mesh("unitSphere", MeshShapes::Sphere(1.0f, 20, 14)), models.Mesh("unitDisc", MeshShapes::Disc(1.0f, 0.08f, 48)),
            models.Mesh("cloud", MeshShapes::Puffs({{0, 0, 0, 0.55f}, {0, -0.05f, 0.55f, 0.4f}, {0, -0.05f, -0.6f, 0.38f}, {0, 0.1f, 0.3f, 0.42f},
                                                    {0, 0.05f, -0.25f, 0.45f}, {0, -0.1f, 0.95f, 0.26f}},
                                                   14, 10))};
}
}

std::vector<std::string> CharacterClipNames()
{
    std::vector<std::string> names;
    for (const ClipRecipe& clip : CharacterClips())
        names.push_back(clip.name);
    return names;
}

std::vector<std::string> TargetClipNames()
{
    std::vector<std::string> names;
    for (const ClipRecipe& clip : TargetClips())
        names.push_back(clip.name);
    return names;
}

void DescribeDemoPrefabs(ResourceFile& resources)
{
    ModelBuilder models(resources);
    const Meshes meshes = AddMeshes(models);
    AddCharacter(models, meshes, Content::Prefabs::kCharacterModel, AddClips(models, CharacterClips()), AddCharacterSkins(models));
    AddTarget(models, meshes);
    AddAnimatedProps(models, meshes);
}

void DescribeGamePrefabs(ResourceFile& resources)
{
    ModelBuilder models(resources);
    const Meshes meshes = AddMeshes(models);
    const std::vector<int64_t> clips = AddClips(models, CharacterClips());
    const CharacterSkins skins = AddCharacterSkins(models);
    AddCharacter(models, meshes, Content::Prefabs::kCharacterModel, clips, skins);
    AddCharacter(models, meshes, Content::Prefabs::kCharacterModelLow, clips, skins);
    AddTarget(models, meshes);
    AddSimplePrefabs(models, meshes);
    AddSceneryClouds(models, meshes);
    AddEdgeFuseProp(models, meshes);
    AddSoundingProp(models, meshes);
    AddInfoSettings(models);
}
