/*
 * Checks the generated resources that the game's flow loads by path, from theme textures and
 * pickups to the particles and the bumper prop. The helpers of the described namespace look an
 * object up by its path and give its class, components or children as JSON. Where a check goes
 * deeper, the test follows an m_PathID through Object(), for example from a renderer to its
 * material and on to the shader. No test adds to the shared Resources(), so their order doesn't
 * matter.
 */
#include <gtest/gtest.h>

#include "Game/Content/ContentNames.h"
#include "tests/Tools/ContentGenerator/DescribedResources.h"

namespace
{
using namespace described;
namespace Flow = Content::Flow;

// The paths under a resource folder, as a folder load finds them.
std::vector<std::string> PathsUnder(const std::string& folder)
{
    std::vector<std::string> paths;
    // rfind from position 0 tests the start of the path alone. The added slash keeps out a sibling
    // with a longer name: for the folder "a/b", "a/b/c" is taken and "a/bc/d" is not.
    for (const auto& entry : Resources().Container())
        if (entry.first.rfind(folder + "/", 0) == 0)
            paths.push_back(entry.first);
    return paths;
}
}

TEST(ContentFlowTest, TheSeventeenThemeTexturesResolve)
{
    // One texture without a slot, eight in group 0 and four each in groups 2 and 3: 1 + 8 + 2 * 4
    // = 17.
    std::vector<std::string> suffixes = {"1"};
    for (int slot = 0; slot < 8; ++slot)
        suffixes.push_back("0_" + std::to_string(slot));
    for (int slot = 0; slot < 4; ++slot)
        suffixes.insert(suffixes.end(), {"2_" + std::to_string(slot), "3_" + std::to_string(slot)});
    ASSERT_EQ(suffixes.size(), 17u);
    for (const std::string& suffix : suffixes)
        EXPECT_EQ(ClassAt(Flow::kThemeTexturePrefix + suffix), "Texture2D") << suffix;
}

TEST(ContentFlowTest, EachPickupIsATriggerOnThePickupLayerWithItsComponent)
{
    for (int kind = 0; kind < Flow::kPickupKinds; ++kind)
    {
        const Json& pickup = Prefab((Flow::kPickupPrefix + std::to_string(kind)).c_str());
        EXPECT_EQ(pickup["fields"]["m_Layer"].GetInt(), Content::Layers::kPickup) << kind;
        EXPECT_TRUE(ComponentOf(pickup, "BoxCollider")["fields"]["m_IsTrigger"].GetBool()) << kind;
        EXPECT_EQ(ScriptClassOf(ComponentOf(pickup, "MonoBehaviour")), Content::FlowScripts::kPickup) << kind;
    }
    EXPECT_EQ(ScriptClassOf(ComponentOf(Prefab(Flow::kPickupCompanion), "MonoBehaviour")), Content::FlowScripts::kCarryMarker);
    EXPECT_EQ(ClassAt(Flow::kPickupClip), "AudioClip");
    EXPECT_EQ(ClassAt(Flow::kPagerClip), "AudioClip");
}

TEST(ContentFlowTest, TheMascotAndTheRoamingActorCarryTheirClips)
{
    // The whole list is compared, so an extra clip fails as well as a missing one.
    EXPECT_EQ(ClipNames(Prefab(Content::Prefabs::kFlowObject)), std::vector<std::string>{Flow::kMascotClip});
    EXPECT_EQ(ScriptClassOf(ComponentOf(Prefab(Content::Prefabs::kFlowObject), "MonoBehaviour")), Content::FlowScripts::kMenuMascot);
    const Json& actor = Prefab(Flow::kRoamingActor);
    EXPECT_EQ(ClipNames(actor), (std::vector<std::string>{Flow::kRoamingAppearClip, Flow::kRoamingLeaveClip, Flow::kRoamingThirdClip, Flow::kRoamingKnockClip}));
    const auto children = ChildrenByName(actor);
    // Stops the test when the child is missing, since at() below would throw.
    ASSERT_EQ(children.count(Flow::kRoamingBodyChild), 1u);
    EXPECT_EQ(ComponentOf(*children.at(Flow::kRoamingBodyChild), "MeshRenderer")["class"].GetString(), std::string("MeshRenderer"));
}

TEST(ContentFlowTest, EveryObjectOfTheAchievementFolderCarriesAnAchievementClass)
{
    const std::vector<std::string> achievements = PathsUnder(Flow::kAchievementFolder);
    // Pins the count, so that an empty folder can't pass by giving the loop nothing to check.
    EXPECT_EQ(achievements.size(), 15u);
    for (const std::string& path : achievements)
    {
        const std::string script = ScriptClassOf(ComponentOf(Prefab(path.c_str()), "MonoBehaviour"));
        EXPECT_NE(script.find("Achievement"), std::string::npos) << path;
    }
}

TEST(ContentFlowTest, TheThemeParticlesTurnOnTheirOwn)
{
    const Json& particles = Prefab(Flow::kThemeParticles);
    EXPECT_EQ(ComponentClasses(particles), (std::vector<std::string>{"Transform", "ParticleSystem", "ParticleSystemRenderer"}));
    // The x of a quaternion is the sine of half the angle when the turn is about the x axis, so
    // 0.5 stands for 60 degrees and a quarter turn gives about 0.71. The sign is dropped because a
    // quaternion and its negative are the same rotation.
    EXPECT_GT(std::abs(ComponentOf(particles, "Transform")["fields"]["m_LocalRotation"]["x"].GetDouble()), 0.5);
}

// The flakes are drawn from a soft texture, blended, small and tinted: a bare system would draw
// opaque white squares a unit wide in front of the camera.
TEST(ContentFlowTest, TheThemeParticlesAreSoftSmallTintedFlakes)
{
    const Json& particles = Prefab(Flow::kThemeParticles);
    const Json& material = Object(ComponentOf(particles, "ParticleSystemRenderer")["fields"]["m_Materials"][0]["m_PathID"].GetInt64());
    // Each entry of m_TexEnvs is a pair, the property's name in "first" and its texture in
    // "second".
    const Json& texture = material["fields"]["m_SavedProperties"]["m_TexEnvs"][0]["second"]["m_Texture"];
    EXPECT_EQ(texture["m_PathID"].GetInt64(), Resources().PathIDOf(Flow::kThemeParticleTexture));
    EXPECT_EQ(std::string(Object(material["fields"]["m_Shader"]["m_PathID"].GetInt64())["fields"]["m_Name"].GetString()), Content::Materials::kQuadShader);
    const Json& system = ComponentOf(particles, "ParticleSystem")["fields"];
    EXPECT_LT(system["InitialModule"]["startSize"]["scalar"].GetDouble(), 0.2);
    const Json& color = system["InitialModule"]["startColor"]["maxColor"];
    // One of red and green below about 0.88 is enough to pass: 0.6 and 0.9 do, 0.9 and 0.95 don't.
    // Blue is left free.
    EXPECT_LT(std::min(color["r"].GetDouble(), color["g"].GetDouble()), 225.0 / 255.0) << "a flake never whitens a pixel";
    EXPECT_LT(color["a"].GetDouble(), 1.0);
    EXPECT_TRUE(system["moveWithTransform"].GetBool()) << "the flakes stay in the camera's view";
    EXPECT_EQ(system["InitialModule"]["maxNumParticles"].GetInt64(), 1000) << "theme 1 keeps the prefab's own count";
}

// Theme 4's bumpers stand as models of a few parts: a foot, a post, a round head and its band.
TEST(ContentFlowTest, TheBumperPropIsAModelOfFootPostHeadAndBand)
{
    const auto children = ChildrenByName(Prefab(Flow::kBumperProp));
    for (const char* part : {"bumperPropFoot", "bumperPropModel", "bumperPropHead", "bumperPropBand"})
        EXPECT_EQ(children.count(part), 1u) << part;
}

TEST(ContentFlowTest, TheBumperPropsAnimatorHasTheTriggerItsHandleSets)
{
    const Json& prop = Prefab(Flow::kBumperProp);
    EXPECT_EQ(ScriptClassOf(ComponentOf(prop, "MonoBehaviour")), Content::FlowScripts::kModelHandle);
    const Json& controller = Object(ComponentOf(prop, "Animator")["fields"]["m_Controller"]["m_PathID"].GetInt64());
    const Json& parameter = controller["fields"]["m_Controller"]["m_Values"]["data"]["m_ValueArray"][0];
    bool named = false;
    // The controller keeps a parameter's ID apart from its name, and m_TOS maps one to the other.
    // Both must match in the same entry: the right name under another ID doesn't count.
    for (const Json& entry : controller["fields"]["m_TOS"].GetArray())
        named = named || (entry["first"].GetInt64() == parameter["m_ID"].GetInt64() && std::string(entry["second"].GetString()) == Flow::kBumperTrigger);
    EXPECT_TRUE(named);
    EXPECT_EQ(parameter["m_Type"].GetInt(), 9);
}
