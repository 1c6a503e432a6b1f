#pragma once

namespace AudioKit
{
// Starting SDL's audio subsystem starts its drivers (PulseAudio, ALSA...): a few milliseconds that
// the first question for the playback devices would wait for on the main thread. Begun on a helper
// thread as soon as the window system runs, the subsystem is then held started for the rest of the
// process, so the device questions and the outputs find it started. It is not stopped once the
// devices are known: stopping waits for SDL's device-watching thread to wake (up to a tenth of a
// second), longer than the start itself.
void StartSdlAudioAhead();
// Waits for the start begun ahead, if any: anything that asks SDL's audio subsystem calls this first.
void FinishSdlAudioAhead();
}
