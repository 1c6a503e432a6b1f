#pragma once

union SDL_Event;

// Posted on the default centre when the audio output route changes (headphones unplugged).
inline constexpr const char* AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

// The window system's audio device events: an output device that goes away (headphones
// unplugged, a USB or Bluetooth output disconnected) changes the route, and the notification is
// posted with no object. Added devices are not taken as route changes: the window system
// announces every existing device as added whenever its audio starts, which cannot be told apart
// from a device plugged in. True when the event was an audio device event.
bool HandleAudioRouteEvent(const SDL_Event& event);
