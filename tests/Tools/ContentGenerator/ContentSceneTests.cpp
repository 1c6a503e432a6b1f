/*
 * Describes the boot and arena scenes in memory and checks their objects, components and
 * references. Each test starts the content scripting, has a scene written into a FileDescription
 * of its own and then searches the JSON. The helpers go from a game object's name to its component
 * entries and through their path IDs to the component objects. The last test sends both scenes
 * through the data builder, which the other tests don't involve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/GameScenes.h"
#include "tests/Tools/ContentGenerator/ContentScripting.h"

namespace
{
using Json = rapidjson::Value;

// Searches the objects in turn and returns null when no object has the ID. The pointer leads into
// the file's JSON, so the description must outlive it and stay unchanged.
const Json* ObjectAt(const FileDescription& file, int64_t pathID)
{
    for (const Json& object : file.Json()["objects"].GetArray())
        if (object["pathID"].GetInt64() == pathID)
            return &object;
    return nullptr;
}

const Json* GameObjectNamed(const FileDescription& file, const char* name)
{
    // The order of the conditions matters: the name is read only once the class is known to be a
    // string and "GameObject", as other objects need not have one.
    for (const Json& object : file.Json()["objects"].GetArray())
        if (object["class"].IsString() && std::string(object["class"].GetString()) == "GameObject" && std::string(object["fields"]["m_Name"].GetString()) == name)
            return &object;
    return nullptr;
}

// The components of a game object, each as its class name, or its script's class for a
// script component.
std::vector<std::string> ComponentsOf(const FileDescription& file, const char* name)
{
    std::vector<std::string> components;
    const Json* gameObject = GameObjectNamed(file, name);
    // An unknown name gives an empty list, so a missing object shows up as a failed comparison in
    // the caller.
    if (gameObject == nullptr)
        return components;
    for (const Json& entry : (*gameObject)["fields"]["m_Component"].GetArray())
    {
        const Json* component = ObjectAt(file, entry["second"]["m_PathID"].GetInt64());
        std::string kind = (*component)["class"].GetString();
        // A script component leads to its script object through m_Script, and the class name is
        // read there.
        if (kind == "MonoBehaviour")
            kind = (*ObjectAt(file, (*component)["fields"]["m_Script"]["m_PathID"].GetInt64()))["fields"]["m_ClassName"].GetString();
        components.push_back(kind);
    }
    return components;
}

// Returns the fields of the first component of that class. Unlike ComponentsOf, it compares the
// plain class, so a script is asked for as "MonoBehaviour", and with several scripts on an object
// the first one is returned. The game object must exist; a missing component throws.
const Json& ComponentFields(const FileDescription& file, const char* name, const std::string& kind)
{
    const Json* gameObject = GameObjectNamed(file, name);
    for (const Json& entry : (*gameObject)["fields"]["m_Component"].GetArray())
    {
        const Json* component = ObjectAt(file, entry["second"]["m_PathID"].GetInt64());
        if (kind == (*component)["class"].GetString())
            return (*component)["fields"];
    }
    throw std::runtime_error("no " + kind + " on " + name);
}

struct SceneObjectCase
{
    const char* name;
    std::vector<std::string> components;
};
}

TEST(ContentSceneTest, TheBootSceneHoldsTheClearingCameraAndTheLoaderOnly)
{
    StartContentScriptingOnce();
    FileDescription boot;
    DescribeBootScene(boot);
    namespace O = Content::Objects;
    EXPECT_EQ(ComponentsOf(boot, O::kBootCamera), (std::vector<std::string>{"Transform", "Camera"}));
    EXPECT_EQ(ComponentsOf(boot, O::kSceneLoader), (std::vector<std::string>{"Transform", Content::Scripts::kSceneLoader}));
    // The two checks above would pass with further objects in the scene. Counting the game objects
    // is what rules those out.
    int gameObjects = 0;
    for (const Json& object : boot.Json()["objects"].GetArray())
        gameObjects += std::string(object["class"].IsString() ? object["class"].GetString() : "") == "GameObject";
    EXPECT_EQ(gameObjects, 2);
}

TEST(ContentSceneTest, TheArenaHoldsTheGamesObjectsWithTheirComponents)
{
    StartContentScriptingOnce();
    FileDescription arena;
    DescribeArenaScene(arena);
    namespace O = Content::Objects;
    namespace S = Content::Scripts;
    // Each list is complete and in order, so an added component must be entered here too. Game
    // objects that aren't in the table are not checked.
    const SceneObjectCase cases[] = {
        {O::kGameStartup, {"Transform", S::kGameStartup, S::kPersistentObject}},
        {O::kServices,
         {"Transform", S::kSaveData, S::kBackButtonHandler, S::kAppFocusWatcher, S::kDeviceLanguages, S::kPersistentDataCleaner, S::kNamedEventHub}},
        {O::kMainCamera, {"Transform", "Camera", "AudioListener"}},
        {O::kSoundGroups, {"Transform", "AudioSource", S::kRandomSoundGroups}},
        {O::kStartupOverlay, {"Transform"}},
        {O::kSceneLight, {"Transform", "Light", S::kLookAtTarget}},
        {O::kArenaCentre, {"Transform"}},
    };
    for (const SceneObjectCase& object : cases)
        EXPECT_EQ(ComponentsOf(arena, object.name), object.components) << object.name;
}

TEST(ContentSceneTest, TheMainCameraIsTaggedAndSeesTheWorldLayer)
{
    StartContentScriptingOnce();
    FileDescription arena;
    DescribeArenaScene(arena);
    const char* camera = Content::Objects::kMainCamera;
    EXPECT_EQ((*GameObjectNamed(arena, camera))["fields"]["m_Tag"].GetInt(), 5);
    const Json& fields = ComponentFields(arena, camera, "Camera");
    EXPECT_FLOAT_EQ(fields["field of view"].GetFloat(), 84.0f);
    // Bit n of the mask stands for layer n, so layer 5 is tested with 1 << 5 = 32. The value is
    // read as 64 bits because a mask with its top bit set doesn't fit a signed 32-bit integer.
    const uint32_t mask = static_cast<uint32_t>(fields["m_CullingMask"]["m_Bits"].GetInt64());
    EXPECT_NE(mask & (1u << Content::Layers::kWorld), 0u);
    // The main camera must leave the screen layer out.
    EXPECT_EQ(mask & (1u << Content::Layers::kScreen), 0u);
}

TEST(ContentSceneTest, TheSceneLightLooksAtTheArenaCentre)
{
    // Without its target the light's look-at would fail every frame.
    StartContentScriptingOnce();
    FileDescription arena;
    DescribeArenaScene(arena);
    const Json& lookAt = ComponentFields(arena, Content::Objects::kSceneLight, "MonoBehaviour");
    // The first component of the arena centre is its transform, as the arena test's table
    // requires, and the light's target refers to that rather than to the game object.
    const Json& centreTransform = (*GameObjectNamed(arena, Content::Objects::kArenaCentre))["fields"]["m_Component"][0]["second"];
    // Asserted first, because rapidjson's operator[] must not be used for a member that isn't
    // there.
    ASSERT_TRUE(lookAt.HasMember("target"));
    EXPECT_EQ(lookAt["target"]["m_PathID"].GetInt64(), centreTransform["m_PathID"].GetInt64());
    EXPECT_EQ(lookAt["target"]["m_FileID"].GetInt64(), 0);
}

TEST(ContentSceneTest, TheScenesBuildThroughTheDataBuilder)
{
    StartContentScriptingOnce();
    for (void (*describe)(FileDescription&) : {&DescribeBootScene, &DescribeArenaScene})
    {
        // A new description for each scene, so that the second isn't added to the objects of the
        // first.
        FileDescription scene;
        describe(scene);
        std::string error;
        EXPECT_TRUE(scene.Build("/dev/null", error)) << error;
    }
}
