#pragma once

// Queues the audio classes: the audio manager, the audio behaviour base and the listener.
void RegisterAudioClasses();
