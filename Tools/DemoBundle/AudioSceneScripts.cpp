/*
 * Two audio callbacks work on sample blocks, one scaling the sound that comes in and the other
 * writing a sine tone over the block. Each callback leaves notes on what it saw in plain fields,
 * accessed through atomic references because it may run on another thread than Update. Update
 * waits for the first counted block, then logs those notes once. The block counter is the signal
 * between the two sides, so a callback raises it last.
 */
#include "Tools/DemoBundle/DemoScripts.h"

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

// Scales the block in place, so the changed samples are what the caller finds in its own array; a
// null array counts as length zero and is still reported as a block.
void Demo::AudioFilterDemo::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    const int32_t length = Vaxo::ArrayLengthOrZero(data);
    for (int32_t i = 0; i < length; ++i)
        Vaxo::ArrayAt<float>(data, i) *= gain;
    std::atomic_ref<int32_t>(blockSamples).store(length);
    std::atomic_ref<int32_t>(blockChannels).store(channels);
    std::atomic_ref<bool>(offMainThread).store(!CurrentThread::IsMainThread());
    // Raised after the other stores: with the default sequentially consistent order, an Update
    // that sees a count above zero also sees the notes of at least that first block.
    std::atomic_ref<int32_t>(blocks).fetch_add(1);
}

void Demo::AudioFilterDemo::Update()
{
    // The flag is tested first, so after the report the counter is no longer read.
    if (reported || std::atomic_ref<int32_t>(blocks).load() == 0)
        return;
    reported = true;
    LogString(FormatString("AudioFilterDemo: the speaker's sound passed OnAudioFilterRead %s (blocks of %d samples in %d channels, gain %g)",
                           std::atomic_ref<bool>(offMainThread).load() ? "on the mixer thread" : "on the main thread",
                           std::atomic_ref<int32_t>(blockSamples).load(), std::atomic_ref<int32_t>(blockChannels).load(), gain)
                  .c_str());
}

// The demo's mix runs at the audio settings' default rate.
void Demo::ToneGeneratorDemo::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    // The phase step is worked out from this rate, so a mixer running at another one would shift
    // the tone's pitch by the ratio of the two.
    constexpr double kMixRate = 48000.0;
    // The array's length counts samples of all channels: 2048 samples in 2 channels are 1024
    // frames. The lower bound of 1 avoids a division by zero.
    const int32_t frames = Vaxo::ArrayLengthOrZero(data) / std::max(channels, 1);
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        const float sample = level * static_cast<float>(std::sin(phase));
        // The phase is kept between blocks, so the wave goes on without a click at their borders.
        // At 440 Hz each frame adds about 0.0576 radians, and the wrap at a full turn keeps the
        // value small and precise over a long run.
        phase = std::fmod(phase + 2.0 * M_PI * frequency / kMixRate, 2.0 * M_PI);
        // Channels are interleaved and all get the same sample; in stereo, channel 1 of frame 3 is
        // element 3 * 2 + 1 = 7.
        for (int32_t channel = 0; channel < channels; ++channel)
            Vaxo::ArrayAt<float>(data, frame * channels + channel) = sample;
    }
    std::atomic_ref<bool>(offMainThread).store(!CurrentThread::IsMainThread());
    std::atomic_ref<int32_t>(blocks).fetch_add(1);
}

void Demo::ToneGeneratorDemo::Update()
{
    if (reported || std::atomic_ref<int32_t>(blocks).load() == 0)
        return;
    reported = true;
    // Looked up only for the report. An object without a source is logged the same way as a source
    // that is not playing.
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    LogString(FormatString("ToneGeneratorDemo: a source without a clip %s the %g Hz tone that OnAudioFilterRead made %s",
                           source != nullptr && source->get_isPlaying() ? "plays" : "does not play", frequency,
                           std::atomic_ref<bool>(offMainThread).load() ? "on the mixer thread" : "on the main thread")
                  .c_str());
}
