/*
 * Feeds a queued audio clip with a sine wave while it plays. Start queues the lead and only then
 * starts the source; each Update adds the samples its frame time has made due. Both give QueueUpTo
 * a running total, and it queues only what is missing.
 */
#include "Tools/DemoBundle/QueuedClipDemo.h"

#include <cmath>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;

namespace
{
// A queued clip plays its samples at this rate.
constexpr double kQueuedRate = 22050.0;
}

void Demo::QueuedClipDemo::Start()
{
    using namespace QuorlEngine;
    clip = AudioClip::CreateQueued(u"Queued Tone"_vs);
    // Queued before Play, so the source has samples from the outset: a lead of 0.5 s is 11025
    // samples.
    QueueUpTo(static_cast<int32_t>(lead * kQueuedRate));
    AudioSource* source = GetComponent<AudioSource>();
    source->set_clip(clip);
    source->Play();
}

void Demo::QueuedClipDemo::Update()
{
    // A frame of 1/60 s is worth 367.5 samples. Because due keeps the half and only the total is
    // cut to a whole number, two frames give 735 samples and not 734.
    due += QuorlEngine::Time::get_deltaTime() * kQueuedRate;
    QueueUpTo(static_cast<int32_t>(lead * kQueuedRate + due));
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    if (reported || source == nullptr || !source->get_isPlaying())
        return;
    reported = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"QueuedClipDemo: the script's queued clip '{0}' ({1} s) plays the {2} Hz tone the script queues ({3} samples so far)"_vs,
                                         clip->get_name(), clip->get_length(), frequency, queued));
}

// The sine goes on from the last sample queued.
void Demo::QueuedClipDemo::QueueUpTo(int32_t total)
{
    // Also keeps the array length below from being zero or negative.
    if (total <= queued)
        return;
    VArrayOf<float>* samples = Vaxo::NewArrayOf<float>(total - queued);
    // The phase comes from the sample's index in the whole tone, queued + i, so blocks join
    // without a jump. For that, queued must not change until the loop is done.
    for (int32_t i = 0; i < Vaxo::ArrayLength(samples); ++i)
        Vaxo::ArrayAt<float>(samples, i) = level * static_cast<float>(std::sin(2.0 * M_PI * frequency * (queued + i) / kQueuedRate));
    clip->QueueSamples(samples);
    queued = total;
}

void Demo::RegisterQueuedClipDemo(const char* image)
{
    Vaxo::Class<QueuedClipDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "QueuedClipDemo")
        .Field<&QueuedClipDemo::frequency>("frequency")
        .Field<&QueuedClipDemo::level>("level")
        .Field<&QueuedClipDemo::lead>("lead")
        .Field<&QueuedClipDemo::reported>("reported", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&QueuedClipDemo::queued>("queued", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&QueuedClipDemo::due>("due", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&QueuedClipDemo::clip>("clip", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&QueuedClipDemo::Start>("Start")
        .Method<&QueuedClipDemo::Update>("Update");
}
