/*
 * Answers script calls about the running application by forwarding them to the engine, shell or
 * platform function that knows the answer, with a few fixed answers given on the spot. Text
 * results go through one helper that builds a managed string from UTF-8, and text arguments are
 * turned into UTF-8 before they are passed on. GetInternalCalls pairs managed names with these
 * bodies, so a new binding needs both a body and a row there.
 */
#include "Runtime/Player/Bindings/ApplicationBindings.h"

#include "Runtime/Player/Loop/ScreenshotCapture.h"

#include <string>

#include "Platform/App/NSBundle.h"
#include "Platform/App/UIApplication.h"
#include "Platform/Net/Reachability.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Player/Startup/ApplicationInfoCache.h"
#include "Runtime/Objects/Shell/PlatformQueries.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"

namespace
{
// Hands over the byte length with the data, so the end of the text does not depend on a
// terminator. The size must fit a signed 32-bit integer.
ManagedStringPtr NewManagedString(const std::string& text)
{
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}
}

namespace ApplicationBindings
{
void Quit()
{
    // Without an input manager the request is dropped; nothing remembers it for later.
    if (InputManager* input = InputManager::Get())
        input->RequestQuit();
}

bool GetIsPlaying() { return true; }
bool GetIsEditor() { return false; }
int32_t GetPlatform() { return GetRuntimePlatform(); }
// The shell starts the engine on the main bundle's "Data" folder.
ManagedStringPtr GetDataPath() { return NewManagedString(JoinPath(NSBundle::MainBundle().GetBundlePath(), "Data")); }
ManagedStringPtr GetPersistentDataPath() { return NewManagedString(::GetPersistentDataPath()); }
ManagedStringPtr GetQuorlVersion() { return NewManagedString(SerializedFileFormat::kEngineVersion); }
ManagedStringPtr GetIdentifier() { return NewManagedString(ApplicationInfoCache::Get().GetBundleIdentifier().c_str()); }
ManagedStringPtr GetVersion() { return NewManagedString(ApplicationInfoCache::Get().GetBundleVersion().c_str()); }
// The leading :: reaches the engine's function of the same name. The plain name would find this
// binding and call itself without end.
int32_t GetTargetFrameRate() { return ::GetTargetFrameRate(); }
void SetTargetFrameRate(int32_t framesPerSecond) { ::SetTargetFrameRate(framesPerSecond); }
void OpenURL(ManagedStringArg url) { UIApplication::OpenURL(url.ToUtf8()); }
int32_t GetInternetReachability() { return static_cast<int32_t>(::GetInternetReachability()); }
int32_t GetSystemMemorySize() { return GetPhysicalMemoryMB(); }

void CaptureScreenshot(ManagedStringPtr fileName, int32_t superSize)
{
    // The temporary UTF-8 string lives until the full statement ends, so the pointer from c_str()
    // stays valid during the call.
    RequestScreenshot(fileName != nullptr ? ManagedStringToUtf8(fileName).c_str() : "", superSize);
}

InternalCallModule GetInternalCalls()
{
    // Static, because the returned module refers to this array after the function has returned.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Application::CaptureScreenshot", Vaxo::BodyOf(&CaptureScreenshot) },
        { "QuorlEngine.Application::OpenURL", Vaxo::BodyOf(&OpenURL) },
        { "QuorlEngine.Application::Quit", Vaxo::BodyOf(&Quit) },
        { "QuorlEngine.Application::get_dataPath", Vaxo::BodyOf(&GetDataPath) },
        { "QuorlEngine.Application::get_identifier", Vaxo::BodyOf(&GetIdentifier) },
        { "QuorlEngine.Application::get_internetReachability", Vaxo::BodyOf(&GetInternetReachability) },
        { "QuorlEngine.Application::get_isEditor", Vaxo::BodyOf(&GetIsEditor) },
        { "QuorlEngine.Application::get_isPlaying", Vaxo::BodyOf(&GetIsPlaying) },
        { "QuorlEngine.Application::get_persistentDataPath", Vaxo::BodyOf(&GetPersistentDataPath) },
        { "QuorlEngine.Application::get_platform", Vaxo::BodyOf(&GetPlatform) },
        { "QuorlEngine.Application::get_quorlVersion", Vaxo::BodyOf(&GetQuorlVersion) },
        { "QuorlEngine.Application::get_targetFrameRate", Vaxo::BodyOf(&GetTargetFrameRate) },
        { "QuorlEngine.Application::get_version", Vaxo::BodyOf(&GetVersion) },
        { "QuorlEngine.Application::set_targetFrameRate", Vaxo::BodyOf(&SetTargetFrameRate) },
        { "QuorlEngine.SystemInfo::get_systemMemorySize", Vaxo::BodyOf(&GetSystemMemorySize) },
    };
    // The count follows the array: the 15 rows above give 15, and an added row needs no edit here.
    return { "Application", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
