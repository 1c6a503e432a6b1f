/*
 * Loads content at run time in four ways, from a web request, an asset bundle, an image file and a
 * streamed sound, and logs what came of each. The first three run as coroutines that Start
 * launches by name: they begin an operation, yield it, and read its result once they are resumed.
 * The sound demo has no coroutine and instead polls its source from Update. Work that needs a
 * module the player may lack goes through UseOptionalModule, whose false result ends the coroutine
 * before the request is touched.
 */
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/OptionalModuleUse.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace Vaxo::Literals;

// Settles the URL before the coroutine starts, as Fetch reads it at once. With a switch name set,
// the command line must give the URL, and without that switch no request is made; with none, the
// url field is used as it stands.
void Demo::WebRequestDemo::Start()
{
    if (urlSwitch != nullptr && Vaxo::StringLength(urlSwitch) > 0)
    {
        const std::string name = Vaxo::StringToUtf8(urlSwitch);
        if (!HasCommandLineArg(name.c_str()))
        {
            QuorlEngine::Debug::Log("WebRequestDemo: no server named (-" + name + " URL)", this);
            return;
        }
        // Replaces whatever the field held, so the command line wins over a stored URL.
        url = Vaxo::NewStringUtf8(GetCommandLineArgValue(name.c_str()).c_str());
    }
    // The coroutine is found by this string, so renaming the method means changing it here too.
    StartCoroutineByName(u"Fetch"_vs);
}

// Sends one GET request and reports its outcome, whether a server answered or not.
VIterator Demo::WebRequestDemo::Fetch()
{
    using QuorlEngine::Networking::QuorlWebRequest;
    // Declared outside the lambda, which fills it by reference, because the rest of the coroutine
    // goes on using it.
    QuorlWebRequest* request = nullptr;
    if (!UseOptionalModule("WebRequestDemo", this, [this, &request] {
            request = QuorlWebRequest::NewGetRequest(url);
            request->SetRequestHeaderChecked(u"X-Demo"_vs, u"web request demo"_vs);
        }))
        co_return;
    // A URL can carry a user name and password before its host; they are left out of the log. The
    // strings built here are temporaries that are gone before the yield below.
    QuorlEngine::Debug::Log("WebRequestDemo: GET " + URLWithoutUserInfo(Vaxo::StringToUtf8(request->get_url())), this);
    // Everything below runs after the request has ended, so its response and error can be read.
    co_yield request->Send();
    // Can be null when nothing arrived, which is why its length is taken with the call that counts
    // null as zero.
    VArrayOf<uint8_t>* body = request->get_downloadHandler()->get_data();
    VString* error = request->get_error();
    // The demo's port has no listener: no response is the expected outcome, so it is told as such.
    QuorlEngine::Debug::Log(FormatString("WebRequestDemo: done=%d, response code %lld, %d bytes%s%s", request->get_isDone() ? 1 : 0,
                            static_cast<long long>(request->get_responseCode()), Vaxo::ArrayLengthOrZero(body),
                            error != nullptr ? ", request says: " : "", error != nullptr ? Vaxo::StringToUtf8(error).c_str() : ""), this);
    // The text is shown only for a request without an error and with something to show; an empty
    // answer adds no second line.
    if (VString* text = request->get_downloadHandler()->get_text(); error == nullptr && text != nullptr && Vaxo::StringLength(text) > 0)
        QuorlEngine::Debug::Log("WebRequestDemo: the server says '" + Vaxo::StringToUtf8(text) + "'", this);
    // Comes last, as the body, error and text above are all read through the request.
    request->Dispose();
}

void Demo::BundleDemo::Start() { StartCoroutineByName(u"LoadBundle"_vs); }

// Yields twice, first for the bundle and then for its assets, as the second request can only be
// made on a loaded bundle.
VIterator Demo::BundleDemo::LoadBundle()
{
    QuorlEngine::AssetBundleCreateRequest* loading = QuorlEngine::AssetBundle::LoadFromFileAsync(bundlePath);
    co_yield loading;
    QuorlEngine::AssetBundle* bundle = loading->get_assetBundle();
    // A file that did not load shows up as a null bundle; nothing has been opened then, so there
    // is nothing to unload.
    if (bundle == nullptr)
    {
        QuorlEngine::Debug::Log("BundleDemo: " + Vaxo::StringToUtf8(bundlePath) + " did not load", this);
        co_return;
    }
    // Loaded directly by name, while the request below collects all text assets, so the greeting
    // is counted among those too if the bundle has it. A missing greeting is logged as (none).
    auto* greeting = bundle->LoadAsset<QuorlEngine::TextAsset>(u"greeting"_vs);
    QuorlEngine::AssetBundleRequest* everything = bundle->LoadAllAssetsAsync(QuorlEngine::TypeOf<QuorlEngine::TextAsset>());
    co_yield everything;
    QuorlEngine::Debug::Log(FormatString("BundleDemo: loaded %s, greeting '%s', %d text assets, main asset '%s'", Vaxo::StringToUtf8(bundlePath).c_str(),
                            greeting != nullptr ? Vaxo::StringToUtf8(greeting->get_text()).c_str() : "(none)",
                            Vaxo::ArrayLengthOrZero(everything->get_allAssets()), Vaxo::StringToUtf8(bundle->get_mainAsset()->get_name()).c_str()), this);
    // Unloaded only after the log has read the greeting, the asset count and the main asset's
    // name.
    bundle->Unload(false);
}

void Demo::DownloadDemo::Start() { StartCoroutineByName(u"FetchImage"_vs); }

// Fetches an image file through a file URL and puts it on the object's renderer as its main
// texture.
VIterator Demo::DownloadDemo::FetchImage()
{
    // The frame of a coroutine stopped at a yield (the player quits before the download ends) is
    // reclaimed without its destructors: no native string may live across the yield.
    QuorlEngine::Networking::QuorlWebRequest* request = nullptr;
    if (!UseOptionalModule("DownloadDemo", this, [this, &request] {
            // The path steps up from the data folder, so the image lies beside it: with the data
            // path /app/Data, the file a.png is read from /app/Data/../a.png.
            request = QuorlEngine::Networking::QuorlWebRequest::NewTextureRequest(Vaxo::NewStringUtf8(
                ("file://" + Vaxo::StringToUtf8(QuorlEngine::Application::get_dataPath()) + "/../" + Vaxo::StringToUtf8(imageFile)).c_str()));
        }))
        co_return;
    co_yield static_cast<VObject*>(request->Send());
    // Made only now, after the last yield, to keep to the rule above.
    const std::string file = Vaxo::StringToUtf8(imageFile);
    // The cast holds because the request was created as a texture request.
    auto* handler = static_cast<QuorlEngine::Networking::DownloadHandlerTexture*>(request->get_downloadHandler());
    // A failed request is not asked for a texture; null then stands for both a failure and an
    // answer that gave no image.
    QuorlEngine::Texture2D* texture = request->get_isError() ? nullptr : handler->get_texture();
    if (texture == nullptr)
        QuorlEngine::Debug::Log(FormatString("DownloadDemo: '%s' gave no texture (response code %lld%s%s)", file.c_str(),
                                static_cast<long long>(request->get_responseCode()), request->get_isError() ? ", " : "",
                                request->get_isError() ? Vaxo::StringToUtf8(request->get_error()).c_str() : ""), this);
    else
        QuorlEngine::Debug::Log(FormatString("DownloadDemo: '%s' fetched through a file URL became a %d x %d texture", file.c_str(), texture->get_width(),
                                texture->get_height()), this);
    // An object without a renderer still gets its log line, and a missing texture leaves the
    // material unchanged.
    if (auto* renderer = GetComponent<QuorlEngine::Renderer>(); texture != nullptr && QuorlEngine::Object::op_Implicit(renderer))
        renderer->get_material()->set_mainTexture(texture);
    request->Dispose();
}

// Hands the source a clip while the download may still be running; Update takes it from there.
// Without an audio source the download starts all the same, but nothing plays.
void Demo::StreamedSoundDemo::Start()
{
    const std::string url = "file://" + Vaxo::StringToUtf8(QuorlEngine::Application::get_dataPath()) + "/Raw/" + Vaxo::StringToUtf8(soundFile);
    UseOptionalModule("StreamedSoundDemo", this, [this, &url] {
        download = QuorlEngine::WWW::New(Vaxo::NewStringUtf8(url.c_str()));
        QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
        if (source != nullptr)
            source->set_clip(download->GetAudioClip(false, true));
    });
}

// Takes at least two updates: one that finds the source silent starts it, and a later one that
// finds it playing reports. Until then Play is called again in each update, so a clip that is not
// ready at first gets further tries.
void Demo::StreamedSoundDemo::Update()
{
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    // Also covers the case where the module was not there and Start set no clip.
    if (reported || source == nullptr || source->get_clip() == nullptr)
        return;
    if (!source->get_isPlaying())
    {
        source->Play();
        return;
    }
    reported = true;
    QuorlEngine::Debug::Log(FormatString("StreamedSoundDemo: '%s' plays on its source as a %.1f s clip streamed from a WWW download",
                            Vaxo::StringToUtf8(soundFile).c_str(), source->get_clip()->get_length()), this);
}
