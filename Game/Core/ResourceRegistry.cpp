/*
 * Fills GameState's class-wide fields with prefabs, textures and sounds, then hands control to the
 * owner's Start. A path begins as a content name, is turned into text by a small composer function
 * and is kept as a managed string; the load helpers count the load, fetch the object and check its
 * class softly or strictly. Arrays and lists of clips are built with the same helpers.
 * LoadEverything runs the steps in a fixed order, and the character model has to be loaded before
 * its Animation can be changed. Several fields end up sharing one object, so a change made through
 * one shows in the others.
 */
#include "Game/Core/ResourceRegistry.h"

#include <map>
#include <string>
#include <tuple>

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
using QuorlEngine::AudioClip;
using QuorlEngine::GameObject;
using QuorlEngine::Resources;
using QuorlEngine::Texture2D;
using GS = GameState;
namespace Sound = Content::Audio;
namespace Prefab = Content::Prefabs;
namespace Tex = Content::ModelTextures;

// A path's text from its parts: a fixed name, or a name with a number or a letter after it.
using PathComposer = std::string (*)(const char* base, int32_t first, int32_t second);

// The six composers share one signature so that a single pointer type can name them in the cache
// key; each ignores the arguments it has no use for.
std::string FixedText(const char* base, int32_t, int32_t) { return base; }
// The letter arrives widened to an integer and is cast back before it is appended: 'C' gives the
// base followed by C, where to_string would append its character code.
std::string LetteredText(const char* base, int32_t letter, int32_t) { return base + std::string(1, static_cast<char>(letter)); }
std::string NumberedText(const char* base, int32_t number, int32_t) { return base + std::to_string(number); }
std::string ListElementText(const char* list, int32_t index, int32_t) { return Sound::ListElementPath(list, index); }
// The base is ignored here and in GroupClipText, so their callers pass null. The composers that
// build on the base need a real text.
std::string VoiceText(const char*, int32_t index, int32_t) { return Sound::VoicePath(index); }
std::string GroupClipText(const char*, int32_t group, int32_t take) { return Sound::GroupClipPath(group, take); }

// Each path's managed text is made once and kept, as a script's literal paths are: making the
// texts anew at every load (a native string, then the managed one) cost the registry more than
// the loads' own lookups do.
VString* KeptPath(PathComposer compose, const char* base, int32_t first = 0, int32_t second = 0)
{
    // The key holds the base's address, not its characters, so a base has to be a constant that
    // stays in place. The composer belongs to the key because voices and group clips both have a
    // null base: voice 1 is (VoiceText, null, 1, 0), take 2 of group 1 is (GroupClipText, null, 1,
    // 2).
    static std::map<std::tuple<PathComposer, const char*, int32_t, int32_t>, VString*> kept;
    // One lookup both finds and reserves the entry: an existing one is left alone, a new one
    // starts as null and is filled just below.
    auto [at, isNew] = kept.try_emplace({compose, base, first, second}, nullptr);
    if (isNew)
        at->second = Vaxo::KeptForever(Vaxo::NewStringUtf8(compose(base, first, second).c_str()));
    return at->second;
}

VString* FixedPath(const char* fixed) { return KeptPath(&FixedText, fixed); }
VString* LetteredPath(const char* prefix, char letter) { return KeptPath(&LetteredText, prefix, letter); }
VString* ModeTexturePath(const char* side, int32_t pair) { return KeptPath(&NumberedText, side, pair); }

// Counts the attempt before loading, so a missing resource is part of the total as well.
QuorlEngine::Object* LoadCounted(VString* path)
{
    ++ResourceRegistry::loadCount;
    return Resources::Load(path);
}

// An object of another class is taken as null.
template<class C>
C* Soft(VString* path)
{
    // The class test comes before the cast, since static_cast by itself would accept an object of
    // the wrong class.
    return static_cast<C*>(Vaxo::IsInstance(LoadCounted(path), Vaxo::ClassOfType<C*>()));
}

template<class C>
C* Soft(const char* fixed)
{
    return Soft<C>(FixedPath(fixed));
}

// An object of another class raises the invalid cast.
template<class C>
C* Strict(VString* path)
{
    // The load is already counted when the cast raises, and the exception passes through the
    // calling loader and Enter.
    return QuorlEngine::CheckedCast<C>(LoadCounted(path));
}

template<class C>
C* Strict(const char* fixed)
{
    return Strict<C>(FixedPath(fixed));
}

// The template parameter asks for a function taking a VString*, which selects the path overload of
// Soft or Strict and not the one for fixed names.
template<AudioClip* (*Take)(VString*)>
VArrayOf<AudioClip*>* ClipArray(const char* list, int32_t length)
{
    VArrayOf<AudioClip*>* clips = Vaxo::NewArrayOf<AudioClip*>(length);
    // Indices run from 0 to length - 1, and a clip that comes back null still takes its place, so
    // the later clips keep their positions.
    for (int32_t index = 0; index < length; ++index)
        Vaxo::ArrayAt<AudioClip*>(clips, index) = Take(KeptPath(&ListElementText, list, index));
    return clips;
}

// One length serves all the per-player lists, so a list with fewer resources shows up as null
// entries and not as a shorter array.
VArrayOf<AudioClip*>* SoftPlayerClips(const char* list) { return ClipArray<&Soft<AudioClip>>(list, Sound::kPlayerListLength); }

// A new list of the group's four takes.
VList<AudioClip*>* SoundGroup(int32_t group)
{
    VList<AudioClip*>* clips = Vaxo::NewList<AudioClip*>();
    // Takes are numbered from 1 while the list counts from 0, so take 1 is element 0 and take 4 is
    // element 3.
    for (int32_t take = 1; take <= Sound::kTakesPerGroup; ++take)
        clips->Add(Soft<AudioClip>(KeptPath(&GroupClipText, nullptr, group, take)));
    return clips;
}

// Adds the group lists themselves, not copies, at the end and in the order of the braces. The
// first group lands at position 0 only when the theme's list was empty before.
void AppendGroups(GS::SoundGroups* themeSounds, std::initializer_list<VList<AudioClip*>*> groups)
{
    for (VList<AudioClip*>* group : groups)
        themeSounds->Add(group);
}

}

ResourceRegistry* ResourceRegistry::New() { return Vaxo::New<ResourceRegistry>(); }

void ResourceRegistry::Enter(VObject* enteringOwner)
{
    // Anything that is not a game state becomes null here; the loading below goes on regardless,
    // because it writes class-wide fields and needs no owner.
    owner = static_cast<GameState*>(Vaxo::IsInstance(enteringOwner, VClassOf<GameState>::Get()));
    LoadEverything();
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<RegistryLoadedLogFormatText>(), loadCount));
    // Checked only after the load and its log line, so with a wrong owner the resources are in
    // place and the count is logged before this raises.
    if (owner == nullptr)
        Vaxo::Raise(Vaxo::NewCoreException("NullReferenceException", "ResourceRegistry: the owner is not a game state, so it cannot be started"));
    // Has to stay last: by now each loader has run, while an exception from any of them leaves
    // Enter before this call.
    owner->Start();
}

void ResourceRegistry::LoadEverything()
{
    // Starts again at zero so that the log reports this run alone and not a sum over several.
    loadCount = 0;
    if (GameTuning::lowMemoryDevice)
        LoadLowMemoryModelsAndModeTextures();
    else
        LoadModelsAndModeTextures();
    // Follows the branch because both of its sides set the character model that this step changes.
    TurnOffCharacterPhysicsAnimation();
    LoadMusic();
    LoadPrefabs();
    LoadThemeTextures();
    LoadAssets();
}

void ResourceRegistry::LoadModelsAndModeTextures()
{
    GS::characterModelPrefab = Soft<GameObject>(Prefab::kCharacterModel);
    GS::centrePiecePrefab = Soft<GameObject>(Prefab::kCentrePiece);
    GS::characterEffectPrefabB = Soft<GameObject>(Prefab::kCharacterEffectB);
    GS::characterEffectPrefabC = Soft<GameObject>(Prefab::kCharacterEffectC);
    GS::characterEffectPrefab = Soft<GameObject>(Prefab::kCharacterEffect);
    GS::flowEffectPrefab = Soft<GameObject>(Prefab::kFlowEffect);
    GS::propPrefab = Soft<GameObject>(Prefab::kProp);
    // Each letter goes to the field of the same letter; the C, D, A, B sequence affects only the
    // order of the loads.
    GS::extraTextureC = Soft<Texture2D>(LetteredPath(Tex::kExtra, 'C'));
    GS::extraTextureD = Soft<Texture2D>(LetteredPath(Tex::kExtra, 'D'));
    GS::extraTextureA = Soft<Texture2D>(LetteredPath(Tex::kExtra, 'A'));
    GS::extraTextureB = Soft<Texture2D>(LetteredPath(Tex::kExtra, 'B'));
    // Addresses of the fields for pairs 0 to 5, A before B in each pair. The loop below derives
    // side and number from the position, so the entries must keep alternating.
    Texture2D** const modeTextures[] = {&GS::modeTextureA0, &GS::modeTextureB0, &GS::modeTextureA1, &GS::modeTextureB1, &GS::modeTextureA2,
                                        &GS::modeTextureB2, &GS::modeTextureA3, &GS::modeTextureB3, &GS::modeTextureA4, &GS::modeTextureB4,
                                        &GS::modeTextureA5, &GS::modeTextureB5};
    // An even index means side A, an odd one side B, and half the index is the pair: index 7 is
    // odd and 7 / 2 is 3, so modeTextureB3 gets the B side's texture 3.
    for (int32_t index = 0; index < 12; ++index)
        *modeTextures[index] = Soft<Texture2D>(ModeTexturePath(index % 2 == 0 ? Tex::kModeA : Tex::kModeB, index / 2));
    // Pair 6 stays out of the table because it is taken strictly: an object of another class stops
    // the load here, where the first six pairs would just store null.
    GS::modeTextureA6 = Strict<Texture2D>(ModeTexturePath(Tex::kModeA, 6));
    GS::modeTextureB6 = Strict<Texture2D>(ModeTexturePath(Tex::kModeB, 6));
}

// Makes three loads in all: the low model and one texture for each side, shared by that side's
// seven fields. The centre piece, the character effects, the flow effect, the prop prefab and the
// four extra textures are not touched here, so their fields keep the value they had, and readers
// must allow for that.
void ResourceRegistry::LoadLowMemoryModelsAndModeTextures()
{
    GS::characterModelPrefab = Soft<GameObject>(Prefab::kCharacterModelLow);
    // Taken softly, so a missing texture makes all seven fields of its side null together.
    Texture2D* left = Soft<Texture2D>(Tex::kModeLowL);
    Texture2D* right = Soft<Texture2D>(Tex::kModeLowR);
    for (Texture2D** texture : {&GS::modeTextureA0, &GS::modeTextureA1, &GS::modeTextureA2, &GS::modeTextureA3, &GS::modeTextureA4,
                                &GS::modeTextureA5, &GS::modeTextureA6})
        *texture = left;
    for (Texture2D** texture : {&GS::modeTextureB0, &GS::modeTextureB1, &GS::modeTextureB2, &GS::modeTextureB3, &GS::modeTextureB4,
                                &GS::modeTextureB5, &GS::modeTextureB6})
        *texture = right;
}

void ResourceRegistry::TurnOffCharacterPhysicsAnimation()
{
    // A missing model skips the component lookup and leaves null, so it ends in the same exception
    // as a model without an Animation.
    QuorlEngine::Animation* animation = GS::characterModelPrefab != nullptr ? GS::characterModelPrefab->GetComponent<QuorlEngine::Animation>() : nullptr;
    if (!QuorlEngine::Object::op_Implicit(animation))
        Vaxo::Raise(Vaxo::NewCoreException("NullReferenceException", "ResourceRegistry: the character model has no Animation"));
    // Set on the loaded prefab itself, before the game state starts and can make characters from
    // it.
    animation->set_animatePhysics(false);
}

void ResourceRegistry::LoadMusic()
{
    // The first entry spells out std::pair and thereby fixes the element type, so the rest can be
    // plain braces. Every entry is taken strictly, and the last two fill the registry's own clips
    // instead of fields of GameState.
    for (auto [clip, path] : {std::pair {&GS::menuMusic, Sound::kMenuMusic}, {&GS::musicDefault, Sound::kMusicDefault}, {&GS::matchMusic, Sound::kMatchMusic},
                              {&GS::lobbyLayerClip, Sound::kLobbyLayerClip}, {&GS::musicMode5, Sound::kMusicMode5}, {&GS::musicMode11, Sound::kMusicMode11},
                              {&GS::musicMode12, Sound::kMusicMode12}, {&GS::musicMode13, Sound::kMusicMode13}, {&GS::propClipA, Sound::kPropClipA},
                              {&GS::propClipB, Sound::kPropClipB}, {&GS::propClipC, Sound::kPropClipC}, {&GS::propClipD, Sound::kPropClipD},
                              {&boostClip, Sound::kBoostClip}, {&shrinkClip, Sound::kShrinkClip}})
        *clip = Strict<AudioClip>(path);
}

void ResourceRegistry::LoadPrefabs()
{
    GS::attachmentPrefab = Soft<GameObject>(Prefab::kAttachment);
    GS::spawnPrefab = Soft<GameObject>(Prefab::kSpawn);
    GS::propModelPrefab = Soft<GameObject>(Prefab::kPropModel);
    GS::worldObjectModelPrefab = Soft<GameObject>(Prefab::kWorldObjectModel);
    GS::worldObjectExtraPrefab = Soft<GameObject>(Prefab::kWorldObjectExtra);
    GS::arenaPropPrefab = Soft<GameObject>(Prefab::kArenaProp);
    GS::extraPropPrefab = Soft<GameObject>(Prefab::kExtraProp);
    GS::scenePropPrefab = Soft<GameObject>(Prefab::kSceneProp);
    // Counted by hand, because the next load passes the wanted type to Resources::Load and so
    // bypasses LoadCounted.
    ++loadCount;
    // The one strict take among these prefabs: another class raises here, and the two prefabs
    // after it are then not loaded.
    GS::flowObjectPrefab = QuorlEngine::CheckedCast<GameObject>(
        Resources::Load(FixedPath(Prefab::kFlowObject), QuorlEngine::TypeOf<GameObject>()));
    GS::effectPrefab = Soft<GameObject>(Prefab::kEffect);
    GS::characterExtraPrefab = Soft<GameObject>(Prefab::kCharacterExtra);
}

void ResourceRegistry::LoadThemeTextures()
{
    // Must stay in letter order, since the loop hands out letters by position alone.
    Texture2D** const textures[] = {&GS::themeTextureA, &GS::themeTextureB, &GS::themeTextureC, &GS::themeTextureD,
                                    &GS::themeTextureE, &GS::themeTextureF, &GS::themeTextureG, &GS::themeTextureH};
    // Advanced after each use: the first texture gets A, the third C and the eighth H.
    char letter = 'A';
    for (Texture2D** texture : textures)
        *texture = Strict<Texture2D>(LetteredPath(Tex::kTheme, letter++));
}

void ResourceRegistry::LoadAssets()
{
    GS::layerCommonClip = Strict<AudioClip>(Sound::kLayerCommonClip);
    GS::modeTweenClip = Strict<AudioClip>(Sound::kModeTweenClip);
    GS::musicExtra = Soft<AudioClip>(Sound::kMusicExtra);
    GS::stingerA = Soft<AudioClip>(Sound::kStingerA);
    GS::stingerB = Soft<AudioClip>(Sound::kStingerB);
    // The second and third variants reuse the clips just loaded and add nothing to the count, so
    // these lines have to come after the two loads.
    GS::stingerA2 = GS::stingerA;
    GS::stingerB2 = GS::stingerB;
    GS::stingerA3 = GS::stingerA;
    GS::stingerB3 = GS::stingerB;
    LoadEffectClips();
    LoadPlayerClipSets();
    // Appends to a list that must already exist; a clip that comes back null is added too, which
    // keeps the element numbers in step with the resource numbers.
    for (int32_t index = 0; index < Sound::kCharacterRandomCount; ++index)
        GS::characterRandomClips->Add(Soft<AudioClip>(KeptPath(&ListElementText, Sound::kCharacterRandomClips, index)));
    LoadThemeSoundGroups();
}

void ResourceRegistry::LoadEffectClips()
{
    for (auto [clip, path] : {std::pair {&GS::modeClipA, Sound::kModeClipA}, {&GS::modeClipB, Sound::kModeClipB}, {&GS::modeClipC, Sound::kModeClipC},
                              {&GS::flipClipA, Sound::kFlipClipA}, {&GS::flipClipB, Sound::kFlipClipB}, {&GS::leaveClip, Sound::kLeaveClip},
                              {&GS::characterClip, Sound::kCharacterClip}, {&GS::modeClipL, Sound::kModeClipL}, {&GS::modeClipM, Sound::kModeClipM}})
        *clip = Soft<AudioClip>(path);
}

// The per-player clip sets with the clips loaded between them, in the load order.
void ResourceRegistry::LoadPlayerClipSets()
{
    // Each entry gets a new array, so a reader that kept an array from before this load still
    // holds the old one.
    for (auto [clips, list] : {std::pair {&GS::playerClipsX1, Sound::kPlayerClipsX1}, {&GS::playerClipsX5, Sound::kPlayerClipsX5},
                               {&GS::playerClipsX6, Sound::kPlayerClipsX6}, {&GS::playerClipsY1, Sound::kPlayerClipsY1},
                               {&GS::playerClipsY5, Sound::kPlayerClipsY5}, {&GS::playerClipsY6, Sound::kPlayerClipsY6},
                               {&GS::playerClipsX1Alt, Sound::kPlayerClipsX1Alt}, {&GS::playerClipsY1Alt, Sound::kPlayerClipsY1Alt}})
        *clips = SoftPlayerClips(list);
    GS::cueTrioA = Soft<AudioClip>(Sound::kCueTrioA);
    GS::cueTrioB = Soft<AudioClip>(Sound::kCueTrioB);
    GS::cueTrioC = Soft<AudioClip>(Sound::kCueTrioC);
    // Pairs each voice field with its number, 0 to 3; the base is null because VoiceText builds
    // the path from the number alone.
    for (auto [voice, index] : {std::pair {&GS::voiceClip0, 0}, {&GS::voiceClip1, 1}, {&GS::voiceClip2, 2}, {&GS::voiceClip3, 3}})
        *voice = Soft<AudioClip>(KeptPath(&VoiceText, nullptr, index));
    // Unlike the per-player sets, these clips are taken strictly, so one element of another class
    // ends the load before the array is stored.
    GS::cheerClips = ClipArray<&Strict<AudioClip>>(Sound::kCheerClips, Sound::kCheerCount);
    GS::playerClipsX3 = SoftPlayerClips(Sound::kPlayerClipsX3);
    GS::playerClipsY3 = SoftPlayerClips(Sound::kPlayerClipsY3);
    for (auto [clip, path] : {std::pair {&GS::modeClipD, Sound::kModeClipD}, {&GS::modeClipE, Sound::kModeClipE}, {&GS::modeClipF, Sound::kModeClipF},
                              {&GS::startClip, Sound::kStartClip}, {&GS::playerClip, Sound::kPlayerClip}})
        *clip = Soft<AudioClip>(path);
    for (auto [clips, list] : {std::pair {&GS::playerClipsX2, Sound::kPlayerClipsX2}, {&GS::playerClipsY2, Sound::kPlayerClipsY2},
                               {&GS::playerClipsX4, Sound::kPlayerClipsX4}, {&GS::playerClipsY4, Sound::kPlayerClipsY4}})
        *clips = SoftPlayerClips(list);
    for (auto [clip, path] : {std::pair {&GS::modeClipK, Sound::kModeClipK}, {&GS::modeClipJ, Sound::kModeClipJ}, {&GS::joinClip, Sound::kJoinClip},
                              {&GS::themeClipDefault, Sound::kThemeClipDefault}, {&GS::themeClipAlt1, Sound::kThemeClipAlt1},
                              {&GS::themeClipAlt2, Sound::kThemeClipAlt2}})
        *clip = Soft<AudioClip>(path);
    // Makes the default the current theme clip. It copies the pointer, so it must come after the
    // loop that loads themeClipDefault.
    GS::themeClip = GS::themeClipDefault;
    for (auto [clip, path] : {std::pair {&GS::modeClipG, Sound::kModeClipG}, {&GS::modeClipH, Sound::kModeClipH}, {&GS::modeClipI, Sound::kModeClipI}})
        *clip = Soft<AudioClip>(path);
}

// Ten groups, shared by reference: every theme has groups 1, 2 and 4; positions 2 and 4 hold a
// theme's own variants where it has them.
void ResourceRegistry::LoadThemeSoundGroups()
{
    // With four takes a group, the ten groups cost 40 loads however many themes share them.
    VList<AudioClip*>* g1 = SoundGroup(1);
    VList<AudioClip*>* g2 = SoundGroup(2);
    VList<AudioClip*>* g3 = SoundGroup(3);
    VList<AudioClip*>* g4 = SoundGroup(4);
    VList<AudioClip*>* g5 = SoundGroup(5);
    AppendGroups(GS::themeSoundsDefault, {g1, g2, g3, g4, g5});
    VList<AudioClip*>* g6 = SoundGroup(6);
    VList<AudioClip*>* g7 = SoundGroup(7);
    // Counting from 0, this theme puts group 6 at position 2 and group 7 at position 4, where the
    // default has groups 3 and 5.
    AppendGroups(GS::themeSounds1, {g1, g2, g6, g4, g7});
    VList<AudioClip*>* g8 = SoundGroup(8);
    // Only position 4 differs from the default here: group 8 stands in for group 5.
    AppendGroups(GS::themeSounds2, {g1, g2, g3, g4, g8});
    VList<AudioClip*>* g9 = SoundGroup(9);
    VList<AudioClip*>* g10 = SoundGroup(10);
    AppendGroups(GS::themeSounds3, {g1, g2, g9, g4, g10});
    // Holds the same five lists as the default theme, so a clip added to one of them is heard of
    // in both.
    AppendGroups(GS::themeSounds4, {g1, g2, g3, g4, g5});
}

void RegisterResourceRegistryClass(const char* image)
{
    using R = ResourceRegistry;
    // The registered methods are the three state calls and three of the loaders; the private
    // loaders are reached only through LoadEverything, from native code.
    Vaxo::Class<R>(image, "Game", "ResourceRegistry")
        .Implements<IActorState>()
        .Field<&R::owner>("owner")
        VAXO_STATIC_FIELDS(R, boostClip, shrinkClip, loadCount)
        VAXO_METHODS(R, Enter, Execute, Exit, LoadPrefabs, LoadThemeTextures, LoadAssets);
}
}
