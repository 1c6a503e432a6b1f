/*
 * Sorts audio clips into numbered groups and plays a random clip of a requested group. A request
 * enters at PlayGroup, which gets the store from Instance; that finds and fills the store on first
 * need, so a sound can be asked for before the store's own Awake has run. Play then looks up the
 * group and hands it the one shared source, and a request that finds no clip ends in
 * ReportEmptyGroup. The static instance can outlive the scene object it points to, so it is tested
 * with the engine's own check before use.
 */
#include "Game/Flow/Widgets/RandomSoundGroups.h"

#include <cstring>
#include <optional>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::AudioClip;
using QuorlEngine::AudioSource;
using QuorlEngine::Debug;

// The group number's text of a clip name (past the prefix, up to the separator); empty when the
// name has no separator there.
std::optional<std::string> GroupTextOf(VString* clipName)
{
    const std::string name = Vaxo::StringToUtf8(clipName);
    const size_t prefixLength = std::strlen(Content::Audio::kGroupPrefix);
    // The search starts past the prefix, so a separator inside the prefix is not taken and the
    // length below cannot go negative. For "g7_2" with a one-character prefix the separator is at
    // 2, and one character from position 1 gives "7". A name shorter than the prefix finds
    // nothing.
    const size_t separator = name.find(Content::Audio::kGroupSeparator, prefixLength);
    if (name.size() < prefixLength || separator == std::string::npos)
        return std::nullopt;
    return name.substr(prefixLength, separator - prefixLength);
}

// Registered below as the class constructor. ReportEmptyGroup calls the list without a null check,
// so it has to exist by then.
void MakeReportedGroups() { RandomSoundGroups::reportedGroups = Vaxo::NewList<int32_t>(); }
}

void RandomSoundGroup::AddClip(AudioClip* clip)
{
    if (clips == nullptr)
        clips = Vaxo::NewList<AudioClip*>();
    clips->Add(clip);
}

bool RandomSoundGroup::PlayRandom(AudioSource* source)
{
    if (clips == nullptr || clips->get_Count() == 0)
        return false;
    // The upper end is exclusive for whole numbers: three clips give an index of 0, 1 or 2, which
    // is why an empty list has to be turned away first.
    AudioClip* clip = clips->get_Item(QuorlEngine::Random::RangeInt(0, clips->get_Count()));
    // One-shots mix with what a source already plays, so without the stop two takes would sound
    // over each other.
    if (source->get_isPlaying())
        source->Stop();
    source->PlayOneShot(clip, 1.0f);
    return true;
}

void RandomSoundGroups::PlayGroup(int32_t group)
{
    RandomSoundGroups* store = Instance();
    if (QuorlEngine::Object::op_Implicit(store))
        store->Play(group);
}

RandomSoundGroups* RandomSoundGroups::Instance()
{
    // The engine's test is also false for a destroyed object, so a store lost with its scene is
    // searched for again here.
    if (!QuorlEngine::Object::op_Implicit(instance))
        Build();
    if (!QuorlEngine::Object::op_Implicit(instance) && !reportedMissingStore)
    {
        // The flag is not cleared in this class, so later calls without a store stay silent,
        // though each of them still searches the scene.
        reportedMissingStore = true;
        Debug::LogWarning(GameText<SoundGroupsMissingText>());
    }
    // A reference to a destroyed store is turned into a plain null for the caller.
    return QuorlEngine::Object::op_Implicit(instance) ? instance : nullptr;
}

void RandomSoundGroups::Play(int32_t group)
{
    RandomSoundGroup* chosen = nullptr;
    // The order of the tests matters: chosen is only used once the lookup has filled it, and the
    // source is only fetched or added when the group exists. Failing any of the three leads to the
    // same report.
    if (groups == nullptr || !groups->TryGetValue(group, chosen) || !chosen->PlayRandom(EnsureSource()))
        ReportEmptyGroup(group);
}

void RandomSoundGroups::ReportEmptyGroup(int32_t group)
{
    VList<int32_t>* reported = Vaxo::Static<&RandomSoundGroups::reportedGroups>();
    if (reported->Contains(group))
        return;
    reported->Add(group);
    Debug::LogWarning(Vaxo::Format(GameText<SoundGroupEmptyFormatText>(), group));
}

void RandomSoundGroups::Build()
{
    // Overwrites the old reference even when nothing is found. The clips are loaded only once
    // there is a store to hold them.
    instance = QuorlEngine::Object::FindObjectOfType<RandomSoundGroups>();
    if (QuorlEngine::Object::op_Implicit(instance))
        instance->BuildGroups(QuorlEngine::Resources::LoadAll<AudioClip>(Vaxo::NewStringUtf8(Content::Audio::kGroupFolder)));
}

void RandomSoundGroups::BuildGroups(VArrayOf<AudioClip*>* clips)
{
    groups = Vaxo::NewDictionary<int32_t, RandomSoundGroup*>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(clips); ++i)
    {
        AudioClip* clip = Vaxo::ArrayAt<AudioClip*>(clips, i);
        VString* name = clip->get_name();
        const int32_t number = GroupNumberOf(name);
        if (number < 1)
        {
            Debug::LogError(Vaxo::Format(GameText<SoundGroupClipNameFormatText>(), name), clip);
            continue;
        }
        RandomSoundGroup* group = nullptr;
        // The first clip of a number creates its group and names the group's object; later clips
        // with that number join it. The text can be dereferenced unchecked because a number of 1
        // or more is only returned for a name that has one.
        if (!groups->TryGetValue(number, group))
            group = AddGroup(number, Vaxo::NewStringUtf8(GroupTextOf(name)->c_str()));
        group->AddClip(clip);
    }
}

RandomSoundGroup* RandomSoundGroups::AddGroup(int32_t number, VString* name)
{
    // A component needs a game object to sit on, so each group gets its own, parented to the store
    // and therefore destroyed along with it.
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(name);
    holder->get_transform()->SetParent(get_transform(), true);
    RandomSoundGroup* group = holder->AddComponent<RandomSoundGroup>();
    groups->Add(number, group);
    return group;
}

int32_t RandomSoundGroups::GroupNumberOf(VString* clipName)
{
    const std::optional<std::string> text = GroupTextOf(clipName);
    int32_t number = 0;
    // The missing text is tested first because the parse dereferences it. "g_2" fails the parse on
    // its empty text, and "g0_1" parses to 0 but is refused by the lower limit.
    if (!text || !Vaxo::NumberParsing<int32_t>::TryParse(Vaxo::NewStringUtf8(text->c_str()), number) || number < 1)
        return -1;
    return number;
}

// Fills the groups afresh even if an earlier Instance call has already done so.
void RandomSoundGroups::Awake() { Build(); }

void RandomSoundGroups::Start() { EnsureSource(); }

AudioSource* RandomSoundGroups::EnsureSource()
{
    if (QuorlEngine::Object::op_Implicit(source))
        return source;
    // A source already placed on the object is used with its settings untouched; only one added
    // here has play on awake turned off.
    source = get_gameObject()->GetComponent<AudioSource>();
    if (!QuorlEngine::Object::op_Implicit(source))
    {
        source = get_gameObject()->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
    }
    return source;
}

void RegisterRandomSoundGroupsClasses(const char* image)
{
    Vaxo::Class<RandomSoundGroup, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, "RandomSoundGroup")
        .Field<&RandomSoundGroup::clips>("clips")
        VAXO_METHODS(RandomSoundGroup, AddClip, PlayRandom);
    using S = RandomSoundGroups;
    Vaxo::Class<S, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::Scripts::kRandomSoundGroups)
        VAXO_FIELDS(S, source, groups)
        .StaticField<&S::instance>("instance")
        .StaticField<&S::reportedGroups>("reportedGroups", kVFieldAttrPrivate)
        .StaticField<&S::reportedMissingStore>("reportedMissingStore", kVFieldAttrPrivate)
        .ClassConstructor(&MakeReportedGroups)
        VAXO_METHODS(S, PlayGroup, Instance, Play, Build, BuildGroups, EnsureSource, GroupNumberOf);
}
}
