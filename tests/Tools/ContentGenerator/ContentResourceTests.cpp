/*
 * Checks that the generated resources hold what the game loads, with the right class, parts, clips
 * and references. Most tests look prefabs up by path through the described helpers and follow
 * m_PathID references with Object(). Others scan the whole "objects" array, where a rule covers
 * each object of a class, such as how clips are loaded. The shared Resources() is read by nearly
 * all of them; the test that adds shaders works on a ResourceFile of its own. One test also passes
 * the whole description through the data builder.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/GamePrefabs.h"
#include "tests/Tools/ContentGenerator/ContentScripting.h"
#include "tests/Tools/ContentGenerator/DescribedResources.h"

namespace
{
using namespace described;

// Expands a list's name into the paths of its elements, numbered from 0 to count - 1.
std::vector<std::string> ListPaths(const char* list, int count)
{
    std::vector<std::string> paths;
    for (int index = 0; index < count; ++index)
        paths.push_back(Content::Audio::ListElementPath(list, index));
    return paths;
}
}

TEST(ContentResourceTest, EveryPathTheRegistryLoadsHoldsAnObjectOfItsClass)
{
    namespace P = Content::Prefabs;
    namespace A = Content::Audio;
    namespace T = Content::ModelTextures;
    // Each row is a path and the class expected there. The names written out one by one and the
    // lettered textures give 78 rows: 19 prefabs, 14 textures and 45 clips. The other 122 come
    // from the counts in ContentNames, so changing one of those changes the total checked below.
    std::vector<std::pair<std::string, const char*>> table;
    for (const char* prefab : {P::kCharacterModel, P::kCharacterModelLow, P::kCentrePiece, P::kCharacterEffectB, P::kCharacterEffectC, P::kCharacterEffect,
                               P::kFlowEffect, P::kProp, P::kAttachment, P::kSpawn, P::kPropModel, P::kWorldObjectModel, P::kWorldObjectExtra,
                               P::kArenaProp, P::kExtraProp, P::kSceneProp, P::kFlowObject, P::kEffect, P::kCharacterExtra})
        table.emplace_back(prefab, "GameObject");
    for (int pair = 0; pair < T::kModePairs; ++pair)
    {
        table.emplace_back(T::kModeA + std::to_string(pair), "Texture2D");
        table.emplace_back(T::kModeB + std::to_string(pair), "Texture2D");
    }
    for (const char* texture : {T::kModeLowL, T::kModeLowR})
        table.emplace_back(texture, "Texture2D");
    for (char letter = 'A'; letter <= 'H'; ++letter)
        table.emplace_back(std::string(T::kTheme) + letter, "Texture2D");
    for (char letter = 'A'; letter <= 'D'; ++letter)
        table.emplace_back(std::string(T::kExtra) + letter, "Texture2D");
    for (const char* clip : {A::kMenuMusic, A::kMusicDefault, A::kMatchMusic, A::kLobbyLayerClip, A::kMusicMode5, A::kMusicMode11, A::kMusicMode12,
                             A::kMusicMode13, A::kPropClipA, A::kPropClipB, A::kPropClipC, A::kPropClipD, A::kBoostClip, A::kShrinkClip,
                             A::kLayerCommonClip, A::kModeTweenClip, A::kMusicExtra, A::kStingerA, A::kStingerB, A::kModeClipA, A::kModeClipB,
                             A::kModeClipC, A::kFlipClipA, A::kFlipClipB, A::kLeaveClip, A::kCharacterClip, A::kModeClipL, A::kModeClipM,
                             A::kCueTrioA, A::kCueTrioB, A::kCueTrioC, A::kModeClipD, A::kModeClipE, A::kModeClipF, A::kStartClip, A::kPlayerClip,
                             A::kModeClipK, A::kModeClipJ, A::kJoinClip, A::kThemeClipDefault, A::kThemeClipAlt1, A::kThemeClipAlt2, A::kModeClipG,
                             A::kModeClipH, A::kModeClipI})
        table.emplace_back(clip, "AudioClip");
    // Fourteen lists of the same length, so one more element in kPlayerListLength adds 14 paths to
    // the table.
    for (const char* list : {A::kPlayerClipsX1, A::kPlayerClipsX5, A::kPlayerClipsX6, A::kPlayerClipsY1, A::kPlayerClipsY5, A::kPlayerClipsY6,
                             A::kPlayerClipsX1Alt, A::kPlayerClipsY1Alt, A::kPlayerClipsX3, A::kPlayerClipsY3, A::kPlayerClipsX2, A::kPlayerClipsY2,
                             A::kPlayerClipsX4, A::kPlayerClipsY4})
        for (const std::string& path : ListPaths(list, A::kPlayerListLength))
            table.emplace_back(path, "AudioClip");
    for (const std::string& path : ListPaths(A::kCheerClips, A::kCheerCount))
        table.emplace_back(path, "AudioClip");
    for (const std::string& path : ListPaths(A::kCharacterRandomClips, A::kCharacterRandomCount))
        table.emplace_back(path, "AudioClip");
    for (int voice = 0; voice < A::kVoiceCount; ++voice)
        table.emplace_back(A::VoicePath(voice), "AudioClip");
    // Groups and takes are numbered from 1, while the voices above start at 0.
    for (int group = 1; group <= A::kGroupCount; ++group)
        for (int take = 1; take <= A::kTakesPerGroup; ++take)
            table.emplace_back(A::GroupClipPath(group, take), "AudioClip");
    // The registry's 200 paths and the two low-memory textures' pairs (counted once).
    EXPECT_EQ(table.size(), 200u);
    for (const auto& [path, className] : table)
        EXPECT_EQ(ClassAt(path), className) << path;
}

TEST(ContentResourceTest, TheGlyphFilesMaterialsTypeTexturesAndInfoSettingsResolve)
{
    EXPECT_EQ(ClassAt(Content::Prefabs::kInfoSettings), "GameObject");
    namespace F = Content::Fonts;
    // A font is loaded as two resources that share its path and differ in the suffix: the glyph
    // text and the material.
    for (const char* font : {F::kInterface, F::kPanel})
    {
        EXPECT_EQ(ClassAt(std::string(font) + F::kGlyphFileSuffix), "TextAsset") << font;
        EXPECT_EQ(ClassAt(std::string(font) + F::kMaterialSuffix), "Material") << font;
    }
    namespace M = Content::Materials;
    for (const char* material : {M::kScreenHigh, M::kScreenLow, M::kBackdropHigh, M::kBackdropLow, M::kOverlayWorld, M::kLine})
        EXPECT_EQ(ClassAt(material), "Material") << material;
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(ClassAt(Content::ModelTextures::kType + std::to_string(type)), "Texture2D") << type;
}

// Holds the normal and the low model to the same rules, so that code written for one finds the
// same clips and parts on the other. Clips are checked for presence only, so a model may carry
// more than those named here; its components are compared as an exact list.
TEST(ContentResourceTest, TheCharacterCarriesItsPartsAnchorAndEveryClipOfTheUnion)
{
    namespace C = Content::Character;
    for (const char* path : {Content::Prefabs::kCharacterModel, Content::Prefabs::kCharacterModelLow})
    {
        const Json& prefab = Prefab(path);
        EXPECT_EQ(ComponentClasses(prefab), (std::vector<std::string>{"Transform", "Animation"})) << path;
        const std::vector<std::string> clips = ClipNames(prefab);
        // A set drops repeats, so it is smaller than the list as soon as two clips share a name.
        const std::set<std::string> distinct(clips.begin(), clips.end());
        EXPECT_EQ(distinct.size(), clips.size()) << path;
        for (const std::string& clip : {std::string(C::kClip0), std::string(C::kClipA), std::string(C::kClipB), std::string(C::kClipC),
                                        std::string(C::kClipD), std::string(C::kClipD2), std::string(C::kClipD3), std::string(C::kClipD4),
                                        std::string(C::kClipE), std::string(C::kDashClip), std::string(C::kTurnCarrierClip), std::string(C::kTurnClip),
                                        std::string(C::kFallClip), std::string(C::kKnockClip), std::string(C::kIdleClip)})
            EXPECT_EQ(distinct.count(clip), 1u) << clip;
        // The numbered clips come in addition to the plain ones: kIdleClip is needed both alone
        // and with the endings 1 to 4.
        for (int n = 1; n <= 4; ++n)
        {
            EXPECT_EQ(distinct.count(C::kHitClipPrefix + std::to_string(n)), 1u) << n;
            EXPECT_EQ(distinct.count(C::kIdleClip + std::to_string(n)), 1u) << n;
        }
        // The cycle clips are numbered from 2, so no clip ending in 1 is asked for.
        for (int n = 2; n <= 4; ++n)
            EXPECT_EQ(distinct.count(C::kCycleClipPrefix + std::to_string(n)), 1u) << n;
        const auto children = ChildrenByName(prefab);
        for (const char* part : {C::kBodyPart, C::kPartE, C::kPartA, C::kPowerPart, C::kPartB, C::kPartC, C::kPartD})
        {
            ASSERT_EQ(children.count(part), 1u) << part;
            EXPECT_EQ(ComponentClasses(*children.at(part)), (std::vector<std::string>{"Transform", "MeshFilter", "MeshRenderer"})) << part;
            // The base ring, ear and tail belong to the themes that show them: a character of
            // any other theme must not wear them.
            const bool themePart = part == std::string(C::kPartB) || part == std::string(C::kPartC) || part == std::string(C::kPartD);
            // A theme's part keeps its renderer, but switched off, so it is there to be turned on.
            // The names above are wrapped in std::string because part is a char pointer, and a
            // plain == would compare addresses instead of text.
            EXPECT_EQ(ComponentOf(*children.at(part), "MeshRenderer")["fields"]["m_Enabled"].GetBool(), !themePart) << part;
        }
        EXPECT_EQ(children.count(C::kEffectAnchor), 1u);
    }
}

// The game's edge prop is the fuse: its ball's renderer is on the root, whose material the edge
// prop fades, beside the fuse's clip and both scripts.
TEST(ContentResourceTest, TheFusePropIsTheEdgePropAndTheAnimatedPropCarriesItsClip)
{
    namespace P = Content::Prefabs;
    EXPECT_EQ(ClipNames(Prefab(P::kProp)), std::vector<std::string>{P::kFuseClip});
    EXPECT_EQ(ClipNames(Prefab(P::kPropModel)), std::vector<std::string>{P::kAnimatedPropClip});
    EXPECT_EQ(ComponentClasses(Prefab(P::kProp)),
              (std::vector<std::string>{"Transform", "MeshFilter", "MeshRenderer", "Animation", "MonoBehaviour", "MonoBehaviour"}));
    // Both scripts show up as "MonoBehaviour" in the component list above, so their own class
    // names are needed to tell which they are and in what order they stand.
    EXPECT_EQ(ScriptClasses(Prefab(P::kProp)), (std::vector<std::string>{P::kFuseTickerScript, Content::FlowScripts::kEdgeProp}));
    EXPECT_EQ(ClassAt(Content::Audio::kTickClip), "AudioClip");
}

TEST(ContentResourceTest, TheArenaTargetCarriesItsClipsAndParts)
{
    namespace T = Content::Target;
    const Json& prefab = Prefab(T::kPrefab);
    EXPECT_EQ(ClipNames(prefab), TargetClipNames());
    // The line above compares the prefab with the generator's own list, which would still agree if
    // a clip were dropped from both. The fixed count catches that.
    EXPECT_EQ(TargetClipNames().size(), 7u);
    const auto children = ChildrenByName(prefab);
    for (const char* part : {T::kBodyPart, T::kRingPart, T::kCrestPart})
        EXPECT_EQ(children.count(part), 1u) << part;
}

// A curve finds what it moves by the name in its path, so renaming a part without its curves would
// leave that part still while the clip plays. The test reads each clip of the character model and
// looks the path of each rotation, position and scale curve up among the model's children.
TEST(ContentResourceTest, EveryClipCurveNamesAPartOfItsModel)
{
    const auto children = ChildrenByName(Prefab(Content::Prefabs::kCharacterModel));
    for (const Json& clip : ComponentOf(Prefab(Content::Prefabs::kCharacterModel), "Animation")["fields"]["m_Animations"].GetArray())
    {
        const Json& fields = Object(clip["m_PathID"].GetInt64())["fields"];
        for (const char* curves : {"m_RotationCurves", "m_PositionCurves", "m_ScaleCurves"})
            for (const Json& curve : fields[curves].GetArray())
                EXPECT_EQ(children.count(curve["path"].GetString()), 1u) << fields["m_Name"].GetString() << " " << curve["path"].GetString();
    }
}

TEST(ContentResourceTest, TheResourcesBuildThroughTheDataBuilder)
{
    StartContentScriptingOnce();
    std::string error;
    // The output goes to /dev/null because only the builder's verdict matters; on failure its
    // error text is shown.
    EXPECT_TRUE(Resources().File().Build("/dev/null", error)) << error;
}

// Walks the character prefab along its references and expects each object it meets in the prefab's
// dependency list: clips, child objects, and the material and shader behind each mesh renderer.
TEST(ContentResourceTest, EachPrefabListsWhatLoadingItMustReadWithIt)
{
    const int64_t character = Resources().Container().at(Content::Prefabs::kCharacterModel);
    // Kept in a local map so that the begin and end taken below belong to the same list.
    const std::map<int64_t, std::vector<int64_t>> dependencies = Resources().PrefabDependencies();
    ASSERT_EQ(dependencies.count(character), 1u);
    const std::set<int64_t> listed(dependencies.at(character).begin(), dependencies.at(character).end());
    const Json& prefab = Prefab(Content::Prefabs::kCharacterModel);
    for (const Json& clip : ComponentOf(prefab, "Animation")["fields"]["m_Animations"].GetArray())
        EXPECT_EQ(listed.count(clip["m_PathID"].GetInt64()), 1u);
    for (const auto& [name, part] : ChildrenByName(prefab))
    {
        EXPECT_EQ(listed.count((*part)["pathID"].GetInt64()), 1u) << name;
        // The anchor has to be listed too, but it is left out of the material checks that follow.
        if (name == Content::Character::kEffectAnchor)
            continue;
        const Json& renderer = ComponentOf(*part, "MeshRenderer");
        const int64_t material = renderer["fields"]["m_Materials"][0]["m_PathID"].GetInt64();
        EXPECT_EQ(listed.count(material), 1u) << name;
        // The shader is two references away from the part, through the renderer's material, so the
        // list must reach beyond direct references.
        EXPECT_EQ(listed.count(Object(material)["fields"]["m_Shader"]["m_PathID"].GetInt64()), 1u) << name;
    }
    // A prefab doesn't list itself, and a path that holds a clip instead of a prefab has no entry
    // at all.
    EXPECT_EQ(listed.count(character), 0u);
    EXPECT_EQ(dependencies.count(Resources().Container().at(Content::Audio::kMenuMusic)), 0u);
}

// Materials of one shader share its object, so the device makes its programs once; the warm-up
// collection lists each shader once with the variant the game draws (no keywords, light mode
// Always).
TEST(ContentResourceTest, AShaderIsAddedOnceAndTheWarmUpListsEveryShader)
{
    // A fresh file, so that the shaders added here don't end up in the shared resources.
    ResourceFile resources;
    const int64_t quad = resources.AddShader("Test/Quad", "Shader \"Test/Quad\" {}");
    const int64_t model = resources.AddShader("Test/Model", "Shader \"Test/Model\" {}");
    EXPECT_EQ(resources.AddShader("Test/Quad", "Shader \"Test/Quad\" {}"), quad);
    EXPECT_NE(model, quad);
    // 0 means that no warm-up collection has been added yet.
    EXPECT_EQ(resources.ShaderWarmUp(), 0);
    const int64_t warmUp = resources.AddShaderWarmUp();
    EXPECT_EQ(resources.AddShaderWarmUp(), warmUp) << "added once";
    EXPECT_EQ(resources.ShaderWarmUp(), warmUp);
    // Points into the file's own JSON array. Adding another object could move that array, so
    // nothing may be added to resources while the pointer is in use.
    const Json* collection = nullptr;
    for (const Json& object : resources.File().Json()["objects"].GetArray())
        if (object["pathID"].GetInt64() == warmUp)
            collection = &object;
    ASSERT_NE(collection, nullptr);
    EXPECT_STREQ((*collection)["class"].GetString(), "ShaderVariantCollection");
    const Json& shaders = (*collection)["fields"]["m_Shaders"];
    // Asserted, because the loop below indexes expected, which has two elements, by this size.
    ASSERT_EQ(shaders.Size(), 2u);
    // The collection keeps the order in which the shaders were first added; adding Test/Quad again
    // didn't move it or list it twice.
    const int64_t expected[] = {quad, model};
    for (rapidjson::SizeType at = 0; at < shaders.Size(); ++at)
    {
        // File ID 0 refers to an object in the same file.
        EXPECT_EQ(shaders[at]["first"]["m_FileID"].GetInt(), 0);
        EXPECT_EQ(shaders[at]["first"]["m_PathID"].GetInt64(), expected[at]);
        const Json& variants = shaders[at]["second"]["variants"];
        ASSERT_EQ(variants.Size(), 1u);
        EXPECT_STREQ(variants[0]["keywords"].GetString(), "");
        EXPECT_EQ(variants[0]["passType"].GetInt(), 0);
    }
}

TEST(ContentResourceTest, TheGameDescribesEachShaderOnce)
{
    std::set<std::string> names;
    // insert reports false in its second value when the name was already there, so a shader
    // described twice fails under its own name.
    for (const Json& object : Resources().File().Json()["objects"].GetArray())
        if (std::string(object["class"].GetString()) == "Shader")
            EXPECT_TRUE(names.insert(object["fields"]["m_Name"].GetString()).second) << object["fields"]["m_Name"].GetString();
    EXPECT_EQ(names, (std::set<std::string> {Content::Materials::kQuadShader, Content::Materials::kModelShader}));
}

// No clip is decoded in the frame that loads it: each opens in the background; a mode's music
// streams, every other clip is decoded whole.
TEST(ContentResourceTest, EveryClipOpensInTheBackgroundAndOnlyTheMusicStreams)
{
    namespace A = Content::Audio;
    std::set<std::string> music;
    // A clip object knows only its name, not its path, so the part after the last slash is kept:
    // "a/b/Tune" becomes "Tune".
    for (const std::string path : {A::kMenuMusic, A::kMusicDefault, A::kMatchMusic, A::kMusicMode5, A::kMusicMode11, A::kMusicMode12, A::kMusicMode13, A::kMusicExtra})
        music.insert(path.substr(path.rfind('/') + 1));
    constexpr int kDecompressOnLoad = 0;
    constexpr int kStreaming = 2;
    int clips = 0;
    std::set<std::string> streamed;
    for (const Json& object : Resources().File().Json()["objects"].GetArray())
    {
        if (std::string(object["class"].GetString()) != "AudioClip")
            continue;
        ++clips;
        const Json& fields = object["fields"];
        const std::string name = fields["m_Name"].GetString();
        // The expected mode follows from the name alone, so this catches both music that is
        // decoded whole and another clip that streams.
        EXPECT_EQ(music.count(name) != 0 ? kStreaming : kDecompressOnLoad, fields["m_LoadType"].GetInt()) << name;
        EXPECT_TRUE(fields["m_LoadInBackground"].GetBool()) << name;
        if (fields["m_LoadType"].GetInt() == kStreaming)
            streamed.insert(name);
    }
    // Shows that the loop also met clips that aren't music; otherwise the rule for those would
    // have gone untested.
    EXPECT_GT(clips, static_cast<int>(music.size()));
    // The loop can't notice a music name that has no clip object at all. Comparing the two sets
    // does, since that name would be missing from streamed.
    EXPECT_EQ(music, streamed);
}
