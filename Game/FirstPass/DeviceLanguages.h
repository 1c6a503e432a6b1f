#pragma once
#include "Game/FirstPass/LanguageTag.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The user's preferred languages as an ordered list of tags, each followed by its fallbacks, then
// the tags configured on the component. The first component that wakes registers itself for the
// whole run; the device is asked again on every call.
namespace Game
{
// The platform's preferred languages joined with ",", as a heap UTF-8 copy the caller frees, or
// null when the platform names none.
char* GetDevicePreferredLanguages();

struct DeviceLanguages : QuorlEngine::MonoBehaviour
{
    VList<VString*>* fallbackTags = Vaxo::NewList<VString*>();

    static inline DeviceLanguages* instance = nullptr;
    static inline VList<VString*>* fallbacks = nullptr;

    void Awake();
    // Raises System.NullReferenceException before a component has registered.
    static void AddFallback(VString* tag);
    static VString* GetLanguagesText();
    static VList<LanguageTag*>* ParseTags();
    static VList<VString*>* GetPreferredTags();
};

// The fields the game's bundle stores for this script, in their stored order: the registration
// declares them from this list and the stored-field test reads it, so their order, part of the
// stored format, stands in this one place.
#define DEVICE_LANGUAGES_STORED_FIELDS(run) run(::Game::DeviceLanguages, fallbackTags)

void RegisterDeviceLanguagesClass(const char* image);
}
