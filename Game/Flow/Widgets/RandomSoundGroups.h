#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The game's store of variant sounds: every sound exists in several takes, and playing group N
// plays one take of it, picked at random, on the store's own source (cutting off whatever that
// source was playing). The store sits once in the scene and sorts the clips of the sound-group
// folder by the number in their names ("g7_2": group 7); each group is a child object with a
// `RandomSoundGroup`. A clip whose name breaks that rule is reported and left out; a group number
// no clip carries plays nothing, with one warning per number. Main thread only.
namespace Game
{
struct RandomSoundGroup : QuorlEngine::MonoBehaviour
{
    VList<QuorlEngine::AudioClip*>* clips;

    void AddClip(QuorlEngine::AudioClip* clip);
    // One clip at random, once, after stopping the source; false when the group has no clip.
    bool PlayRandom(QuorlEngine::AudioSource* source);
};

struct RandomSoundGroups : QuorlEngine::MonoBehaviour
{
    QuorlEngine::AudioSource* source;
    VDictionary<int32_t, RandomSoundGroup*>* groups;

    static inline RandomSoundGroups* instance = nullptr;
    // Each fault of the caller is told once a run: a group number without clips, no store at all.
    static inline VList<int32_t>* reportedGroups = nullptr;
    static inline bool reportedMissingStore = false;

    static void PlayGroup(int32_t group);
    // The store of the scene, built when none is known yet; null when the scene has none.
    static RandomSoundGroups* Instance();
    void Play(int32_t group);
    static void Build();
    // Sorts the clips into groups in their order, replacing the groups built before.
    void BuildGroups(VArrayOf<QuorlEngine::AudioClip*>* clips);
    void Awake();
    void Start();
    // The source on the store's object, added (silent on awake) when there is none.
    QuorlEngine::AudioSource* EnsureSource();
    // The group number a clip name carries: the name past the prefix, up to the separator, read
    // as a decimal number of 1 or more; -1 when the name breaks that rule.
    static int32_t GroupNumberOf(VString* clipName);

private:
    RandomSoundGroup* AddGroup(int32_t number, VString* name);
    static void ReportEmptyGroup(int32_t group);
};

void RegisterRandomSoundGroupsClasses(const char* image);
}
