/*
 * Gives scripts typed reads and writes of the preference store, with the engine doing the storing.
 * Writes go through Try functions whose bool answer RaiseUnlessWritten turns into a script
 * exception. Reads pass a default along, and the one-argument overloads fill in a neutral one.
 * RegisterPlayerPrefsClasses has to run before a write can fail, because it creates the exception
 * class that is looked up by name.
 */
#include "ScriptingAPI/PlayerPrefs.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/QuorlEngineImage.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<bool (*)(VString*, int32_t)> s_TrySetInt("QuorlEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)");
Vaxo::InternalCall<bool (*)(VString*, float)> s_TrySetFloat("QuorlEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)");
Vaxo::InternalCall<bool (*)(VString*, VString*)> s_TrySetString("QuorlEngine.PlayerPrefs::TrySetSetString(System.String,System.String)");
Vaxo::InternalCall<int32_t (*)(VString*, int32_t)> s_GetInt("QuorlEngine.PlayerPrefs::GetInt(System.String,System.Int32)");
Vaxo::InternalCall<float (*)(VString*, float)> s_GetFloat("QuorlEngine.PlayerPrefs::GetFloat(System.String,System.Single)");
Vaxo::InternalCall<VString* (*)(VString*, VString*)> s_GetString("QuorlEngine.PlayerPrefs::GetString(System.String,System.String)");
Vaxo::InternalCall<bool (*)(VString*)> s_HasKey("QuorlEngine.PlayerPrefs::HasKey(System.String)");
Vaxo::InternalCall<void (*)()> s_Save("QuorlEngine.PlayerPrefs::Save()");

void RaiseUnlessWritten(bool written)
{
    // The class is found by image, namespace and name at the moment of failure. These must agree
    // with the registration in RegisterPlayerPrefsClasses, and a rename in one place alone would
    // surface only when a write is refused.
    if (!written)
        Vaxo::Raise(Vaxo::NewException(Vaxo::FindImage(kQuorlEngineImage), "QuorlEngine", "PlayerPrefsSetFailedException",
                                       "Could not store the value in the player preferences."));
}
}

void PlayerPrefs::SetInt(VString* key, int32_t value) { RaiseUnlessWritten(s_TrySetInt.Get()(key, value)); }
void PlayerPrefs::SetFloat(VString* key, float value) { RaiseUnlessWritten(s_TrySetFloat.Get()(key, value)); }
void PlayerPrefs::SetString(VString* key, VString* value) { RaiseUnlessWritten(s_TrySetString.Get()(key, value)); }
int32_t PlayerPrefs::GetInt(VString* key, int32_t defaultValue) { return s_GetInt.Get()(key, defaultValue); }
// A stored 0 and a missing key give the same answer here; HasKey tells them apart. The same goes
// for the one-argument GetFloat.
int32_t PlayerPrefs::GetInt(VString* key) { return GetInt(key, 0); }
float PlayerPrefs::GetFloat(VString* key, float defaultValue) { return s_GetFloat.Get()(key, defaultValue); }
float PlayerPrefs::GetFloat(VString* key) { return GetFloat(key, 0.0f); }
VString* PlayerPrefs::GetString(VString* key, VString* defaultValue) { return s_GetString.Get()(key, defaultValue); }
// The default is an empty string object and not null, so scripts can use the result without a null
// test. The two-argument overload returns whatever default its caller chose.
VString* PlayerPrefs::GetString(VString* key) { return GetString(key, Vaxo::GetEmptyString()); }
bool PlayerPrefs::HasKey(VString* key) { return s_HasKey.Get()(key); }
// The engine call returns nothing, so no outcome reaches RaiseUnlessWritten as it does for the
// setters.
void PlayerPrefs::Save() { s_Save.Get()(); }

void RegisterPlayerPrefsClasses(const char* image)
{
    // Built on the VException class, so a script that catches the base exception type also catches
    // this one.
    Vaxo::DerivedClass<VException>(VClassOf<VException>::Get(), image, "QuorlEngine", "PlayerPrefsSetFailedException");
    using GetIntOr = int32_t (*)(VString*, int32_t);
    using GetFloatOr = float (*)(VString*, float);
    using GetStringOr = VString* (*)(VString*, VString*);
    // The casts select one overload each, since the bare name of an overloaded function cannot
    // serve as a template argument. Both forms are registered under the same script name and
    // differ in their parameters.
    Vaxo::Class<PlayerPrefs>(image, "QuorlEngine", "PlayerPrefs")
        .Method<&PlayerPrefs::SetInt>("SetInt").Method<&PlayerPrefs::SetFloat>("SetFloat").Method<&PlayerPrefs::SetString>("SetString")
        .Method<static_cast<GetIntOr>(&PlayerPrefs::GetInt)>("GetInt")
        .Method<static_cast<int32_t (*)(VString*)>(&PlayerPrefs::GetInt)>("GetInt")
        .Method<static_cast<GetFloatOr>(&PlayerPrefs::GetFloat)>("GetFloat")
        .Method<static_cast<float (*)(VString*)>(&PlayerPrefs::GetFloat)>("GetFloat")
        .Method<static_cast<GetStringOr>(&PlayerPrefs::GetString)>("GetString")
        .Method<static_cast<VString* (*)(VString*)>(&PlayerPrefs::GetString)>("GetString")
        .Method<&PlayerPrefs::HasKey>("HasKey").Method<&PlayerPrefs::Save>("Save");
}
}
