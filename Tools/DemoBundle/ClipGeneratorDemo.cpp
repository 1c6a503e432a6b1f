/*
 * Plays a sine tone whose samples are computed on demand, and reports once that it works. Start
 * hands the clip two callbacks: one fills each buffer the audio side asks for, the other moves the
 * sample position when playback jumps. The position, the read count and the thread flag are shared
 * between threads and go through atomic references. Update polls the read count and logs after the
 * first buffer has been made.
 */
#include "Tools/DemoBundle/ClipGeneratorDemo.h"

#include <atomic>
#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"

using namespace Vaxo::Literals;

// The object must already carry an AudioSource, which is used here without a check.
void Demo::ClipGeneratorDemo::Start()
{
    using namespace QuorlEngine;
    auto* reader = Vaxo::Bind<PCMReaderCallback, &ClipGeneratorDemo::OnAudioRead>(this);
    auto* setPosition =
        Vaxo::Bind<PCMSetPositionCallback, &ClipGeneratorDemo::OnAudioSetPosition>(this);
    // The rate is passed both as the length in samples and as the samples per second, which makes
    // the clip one second long: 8000 samples at 8000 per second, for instance.
    clip = AudioClip::Create(u"Generated Tone"_vs, rate, 1, rate, true, reader, setPosition);
    AudioSource* source = GetComponent<AudioSource>();
    source->set_clip(clip);
    source->set_loop(true);
    source->Play();
}

// Continues from the stored position, so the wave has no break in phase between one buffer and the
// next.
void Demo::ClipGeneratorDemo::OnAudioRead(VArrayOf<float>* data)
{
    std::atomic_ref<int32_t> at(position);
    int32_t sample = at.load();
    // The product starts with a double, so nothing is cut by integer division. At 100 Hz and a
    // rate of 8000, sample 20 is a quarter of a cycle: the sine is 1 and the value equals the
    // level.
    for (int32_t i = 0; i < Vaxo::ArrayLength(data); ++i, ++sample)
        Vaxo::ArrayAt<float>(data, i) = level * static_cast<float>(std::sin(2.0 * M_PI * frequency * sample / rate));
    at.store(sample);
    std::atomic_ref<bool>(offMainThread).store(!CurrentThread::IsMainThread());
    // Counted last, so once Update sees a nonzero count the thread flag has been stored too.
    std::atomic_ref<int32_t>(reads).fetch_add(1);
}

// The loop starts the clip over at 0: the tone starts over with it.
void Demo::ClipGeneratorDemo::OnAudioSetPosition(int32_t newPosition) { std::atomic_ref<int32_t>(position).store(newPosition); }

void Demo::ClipGeneratorDemo::Update()
{
    // Until the reader has run there is no thread to report, so this tries again next frame.
    if (reported || std::atomic_ref<int32_t>(reads).load() == 0)
        return;
    reported = true;
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    const bool playing = source != nullptr && source->get_isPlaying();
    QuorlEngine::Debug::Log(Vaxo::Format(u"ClipGeneratorDemo: the script's clip '{0}' ({1} s) {2} the {3} Hz tone its reader made {4}"_vs, clip->get_name(),
                                         clip->get_length(), playing ? u"plays"_vs : u"does not play"_vs, frequency,
                                         std::atomic_ref<bool>(offMainThread).load() ? u"off the main thread"_vs : u"on the main thread"_vs));
}

// The three tone settings stay ordinary fields, while the running state is marked private and
// non-serialized.
void Demo::RegisterClipGeneratorDemo(const char* image)
{
    Vaxo::Class<ClipGeneratorDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "ClipGeneratorDemo")
        .Field<&ClipGeneratorDemo::frequency>("frequency")
        .Field<&ClipGeneratorDemo::level>("level")
        .Field<&ClipGeneratorDemo::rate>("rate")
        .Field<&ClipGeneratorDemo::reported>("reported", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ClipGeneratorDemo::position>("position", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ClipGeneratorDemo::reads>("reads", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ClipGeneratorDemo::offMainThread>("offMainThread", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ClipGeneratorDemo::clip>("clip", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&ClipGeneratorDemo::Start>("Start")
        .Method<&ClipGeneratorDemo::Update>("Update")
        .Method<&ClipGeneratorDemo::OnAudioRead>("OnAudioRead")
        .Method<&ClipGeneratorDemo::OnAudioSetPosition>("OnAudioSetPosition");
}
