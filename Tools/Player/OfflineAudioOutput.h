#pragma once
#include <string>

// The player's mix on the audio kit's offline output: at the end of every frame the mixer renders
// the samples due by then (the frame's real time, or its fixed frame time: one frame's worth of
// samples per frame), on the main thread, so what plays follows the frames and not the machine.
// With a file (--capture-audio FILE.wav) the mix is written to it as 32-bit float samples at the
// mixer's rate and channel count (stereo).
void MixAudioOffline();
// False when the file cannot be written.
bool CaptureAudioTo(const std::string& path);
// A run without graphics (a dedicated server) plays to no device: the mixer runs on the audio kit's
// null output, unless the mix already runs off line.
void PlayAudioToNoDevice();
// A run that plays to the audio device (neither mixed off line nor without graphics) starts SDL's
// audio on a helper thread as soon as the window system runs, ahead of the audio manager's start.
void StartAudioDeviceAhead();
