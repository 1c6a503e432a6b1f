/*
 * Loads the game's content in a live player and checks the engine objects behind what the scripts'
 * calls return. One environment starts the player before the first test and stops it after the
 * last, so all tests share its state and its progress through the scenes. The helpers take a
 * loaded script object to its engine object through the instance ID, then walk components and
 * child transforms there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/GameImages.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/ScriptWorldBundle.h"
#include "tests/TestSupport/TemporaryHome.h"

// The game's bundle as the running player sees it: the player started in this process on
// build/Tools/GameBundle, the resources loaded through the scripts' Resources calls, prefabs
// with their whole hierarchy.
namespace
{
using QuorlEngine::Resources;

void IgnoreStop() {}

class GameBundleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The temporary home exists before the player starts and is removed only after it has
        // stopped, so the player has it for its whole run.
        m_Home = std::make_unique<TemporaryHome>();
        AddGameScriptImageRegistrations();
        // The script images and the clock source are both set before the start, so the player runs
        // on them from its first frame.
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(ToolsFolder() / "GameBundle", "Tools_ContentGenerator_InPlayer_tests", &IgnoreStop);
        // The player's own screen, before the arena's start-up measures it.
        scriptworld::ReportLandscapeScreen(960, 640);
        // Three frames of a sixtieth of a second, 50 ms of game time, pass before the first test.
        scriptworld::StepPlayerFrames(3, 1.0 / 60.0);
    }
    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    std::unique_ptr<TemporaryHome> m_Home;
};
// Initialising this constant registers the environment before main runs the tests. GoogleTest
// takes ownership of the object and deletes it, so nothing here may do so.
const ::testing::Environment* const kGameBundle = ::testing::AddGlobalTestEnvironment(new GameBundleEnvironment);

// The engine class of what Resources.Load gives for the path; "null" for nothing.
std::string LoadedClass(const std::string& path)
{
    // There are two objects per resource: the script's and the engine's, joined by the instance
    // ID. The result tells apart a path that gives nothing ("null") and a script object with no
    // engine object behind it ("not loaded").
    QuorlEngine::Object* loaded = Resources::Load(Vaxo::NewStringUtf8(path.c_str()));
    if (loaded == nullptr)
        return "null";
    ::Object* native = GetInstanceIDMap().Find(loaded->GetInstanceID());
    return native != nullptr ? ::Object::GetClassNameOf(native) : "not loaded";
}

::GameObject* NativeGameObject(QuorlEngine::Object* loaded)
{
    ::Object* native = loaded != nullptr ? GetInstanceIDMap().Find(loaded->GetInstanceID()) : nullptr;
    // The class ID is compared before the cast, so null, an object that is not loaded and an
    // object of another class all give null.
    return native != nullptr && native->GetClassID() == ::GameObject::kClassID ? static_cast<::GameObject*>(native) : nullptr;
}

::GameObject* LoadedPrefab(const char* path)
{
    return NativeGameObject(Resources::Load<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(path)));
}

// Every game object below the root (itself included) has its transform and components that
// name it as their game object; the count of game objects, or -1 at the first one that does not.
int CompleteHierarchySize(const ::GameObject& root)
{
    const Transform* transform = static_cast<const Transform*>(root.FindTransformComponent());
    // Without a transform the children cannot be reached, so the object counts as incomplete.
    if (transform == nullptr)
        return -1;
    // Compares addresses: a component that names another game object, even an equal copy, fails
    // the hierarchy.
    for (int index = 0; index < root.GetComponentCount(); ++index)
        if (root.GetComponentAtIndex(index).GetGameObjectPtr() != &root)
            return -1;
    // Counts the object itself, then adds each child's subtree. A root with two children, one of
    // which has a child of its own, gives 1 + 1 + 2 = 4. A -1 from any depth is passed straight up
    // and never added to a sum.
    int size = 1;
    for (int child = 0; child < transform->GetChildCount(); ++child)
    {
        const int below = CompleteHierarchySize(transform->GetChild(child).GetGameObject());
        if (below < 0)
            return -1;
        size += below;
    }
    return size;
}

// Looks at direct children only and gives the first with that name, or null. The root must have a
// transform.
const ::GameObject* ChildNamed(const ::GameObject& root, const std::string& name)
{
    const Transform& transform = *static_cast<const Transform*>(root.FindTransformComponent());
    for (int child = 0; child < transform.GetChildCount(); ++child)
        if (name == transform.GetChild(child).GetGameObject().GetName())
            return &transform.GetChild(child).GetGameObject();
    return nullptr;
}

// An array that is null gives -1, which keeps it apart from a folder with no clips, which gives 0.
int LoadedClipCount(const char* folder)
{
    VArrayOf<QuorlEngine::AudioClip*>* all = Resources::LoadAll<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(folder));
    return all != nullptr ? all->length : -1;
}
}

TEST(ContentInPlayerTest, TheGamesPathsLoadAsTheirClasses)
{
    namespace A = Content::Audio;
    namespace F = Content::Fonts;
    // Several paths are put together from a prefix and a suffix or number, so the table also
    // checks that the name rules give paths that exist in the bundle.
    const std::pair<std::string, const char*> table[] = {
        {Content::ModelTextures::kModeA + std::string("3"), "Texture2D"},
        {Content::ModelTextures::kType + std::string("0"), "Texture2D"},
        {Content::Textures::kMenuMainA, "Texture2D"},
        {Content::Materials::kScreenHigh, "Material"},
        {Content::Materials::kBackdropLow, "Material"},
        {std::string(F::kInterface) + F::kGlyphFileSuffix, "TextAsset"},
        {std::string(F::kPanel) + F::kMaterialSuffix, "Material"},
        {A::kMenuMusic, "AudioClip"},
        {A::ListElementPath(A::kPlayerClipsX1, 2), "AudioClip"},
        {A::GroupClipPath(4, 1), "AudioClip"},
        {A::kTickClip, "AudioClip"},
    };
    for (const auto& [path, className] : table)
        EXPECT_EQ(LoadedClass(path), className) << path;
    // The counterpart to the table: a path that is not in the bundle must give null, not some
    // other object.
    EXPECT_EQ(LoadedClass("audio/noSuchClip"), "null");
}

TEST(ContentInPlayerTest, TheSoundGroupFolderHoldsEveryTake)
{
    // The exact product, so a stray clip in the folder fails the test as much as a missing take.
    EXPECT_EQ(LoadedClipCount(Content::Audio::kGroupFolder), Content::Audio::kGroupCount * Content::Audio::kTakesPerGroup);
}

TEST(ContentInPlayerTest, TheArenasSoundGroupStoreSortsEveryTakeIntoItsGroup)
{
    // The arena follows the boot scene a few frames after start-up.
    Game::RandomSoundGroups* store = nullptr;
    // Waits at most 600 frames, ten seconds of game time, and stops at the first frame in which
    // the store exists. A frame is stepped only after a search that found nothing.
    for (int frame = 0; frame < 600 && store == nullptr; ++frame)
    {
        store = QuorlEngine::Object::FindObjectOfType<Game::RandomSoundGroups>();
        if (store == nullptr)
            scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    }
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Game::RandomSoundGroups::Instance(), store);
    ASSERT_NE(store->groups, nullptr);
    EXPECT_EQ(store->groups->get_Count(), Content::Audio::kGroupCount);
    // Groups are numbered from 1. The count checked above and a hit for each number together leave
    // no room for a group outside this range.
    for (int number = 1; number <= Content::Audio::kGroupCount; ++number)
    {
        Game::RandomSoundGroup* group = nullptr;
        // Fatal, because group stays null when the number is not found and is read on the next
        // line.
        ASSERT_TRUE(store->groups->TryGetValue(number, group)) << number;
        EXPECT_EQ(group->clips->get_Count(), Content::Audio::kTakesPerGroup) << number;
    }
}

// Loaded alone by path, each prefab comes whole: no reference of its hierarchy is loaded while
// another object is read (which would give it as none).
TEST(ContentInPlayerTest, EveryPrefabLoadsWithItsWholeHierarchy)
{
    namespace P = Content::Prefabs;
    // Capturing starts before the first load, so the messages of every load below are among the
    // texts searched at the end.
    ConsoleCapture capture;
    for (const char* path : {P::kCharacterModel, P::kCharacterModelLow, P::kCentrePiece, P::kCharacterEffect, P::kFlowEffect, P::kProp,
                             P::kAttachment, P::kSpawn, P::kPropModel, P::kWorldObjectModel, P::kArenaProp, P::kSceneProp,
                             P::kFlowObject, P::kEffect, P::kCharacterExtra, P::kInfoSettings, Content::Flow::kBumperProp})
    {
        const ::GameObject* prefab = LoadedPrefab(path);
        ASSERT_NE(prefab, nullptr) << path;
        // A complete prefab counts at least itself, so anything above zero is whole and -1 is not.
        EXPECT_GT(CompleteHierarchySize(*prefab), 0) << path;
    }
    for (const std::string& text : capture.Texts())
        EXPECT_EQ(text.find("Recursive Serialization"), std::string::npos) << text;
}

TEST(ContentInPlayerTest, TheCharacterModelHasItsAnimationAndItsRenderedParts)
{
    namespace C = Content::Character;
    const ::GameObject* character = LoadedPrefab(Content::Prefabs::kCharacterModel);
    ASSERT_NE(character, nullptr);
    // The animation must sit on the root itself, while the renderers are looked for on its direct
    // children.
    EXPECT_NE(character->FindComponentByExactClassID(Animation::kClassID), nullptr);
    for (const char* part : {C::kBodyPart, C::kPartA, C::kPartB, C::kPartC, C::kPartD, C::kPartE, C::kPowerPart})
    {
        const ::GameObject* child = ChildNamed(*character, part);
        ASSERT_NE(child, nullptr) << part;
        EXPECT_NE(child->FindComponentByExactClassID(MeshRenderer::kClassID), nullptr) << part;
    }
    // The anchor only has to exist; no renderer is asked of it.
    EXPECT_NE(ChildNamed(*character, C::kEffectAnchor), nullptr);
}

TEST(ContentInPlayerTest, TheAchievementFolderLoadsEveryPrefab)
{
    VArrayOf<QuorlEngine::GameObject*>* all = Resources::LoadAll<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(Content::Flow::kAchievementFolder));
    ASSERT_NE(all, nullptr);
    // Not fatal: with a wrong count the loop still checks each prefab that did load.
    EXPECT_EQ(all->length, 15);
    for (int index = 0; index < all->length; ++index)
    {
        const ::GameObject* achievement = NativeGameObject(Vaxo::ArrayAt<QuorlEngine::GameObject*>(all, index));
        ASSERT_NE(achievement, nullptr) << index;
        // A size of 1 means a transform and no children, and exactly two components are allowed on
        // the object.
        EXPECT_EQ(CompleteHierarchySize(*achievement), 1) << achievement->GetName();
        EXPECT_EQ(achievement->GetComponentCount(), 2) << achievement->GetName();
    }
}

TEST(ContentInPlayerTest, AnInstantiatedPrefabIsAWholeCopy)
{
    QuorlEngine::GameObject* original = Resources::Load<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(Content::Prefabs::kCharacterModel));
    ASSERT_NE(original, nullptr);
    const ::GameObject* copy = NativeGameObject(QuorlEngine::Object::Instantiate(original));
    ASSERT_NE(copy, nullptr);
    // The copy must be another engine object than the prefab; otherwise the comparison of sizes
    // below would compare the prefab with itself.
    EXPECT_NE(copy, NativeGameObject(original));
    EXPECT_EQ(CompleteHierarchySize(*copy), CompleteHierarchySize(*NativeGameObject(original)));
    EXPECT_NE(ChildNamed(*copy, Content::Character::kBodyPart), nullptr);
}
