/*
 * Turns SDL audio device events into the route change notification, posted only for a removed
 * playback device, whose iscapture is zero; capture removals are consumed silently.
 */
#include "Platform/Media/AVAudioSession.h"

#include <SDL.h>

#include "Platform/App/NSNotificationCenter.h"

bool HandleAudioRouteEvent(const SDL_Event& event)
{
    if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED)
        return false;
    if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0)
        NSNotificationCenter::DefaultCenter().PostNotification(AVAudioSessionRouteChangeNotification, nullptr);
    return true;
}
