#pragma once

// Posted on the default centre when the audio output route changes (headphones unplugged).
inline constexpr const char* AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
