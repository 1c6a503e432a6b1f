/*
 * Feeds hand-built SDL events to HandleAudioRouteEvent and counts the route change notifications
 * that reach an observer on the default center. Being handled and being announced are separate
 * results: a removed microphone is handled yet announces nothing.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/App/NSNotificationCenter.h"
#include "Platform/Media/AVAudioSession.h"

namespace
{
TEST(MediaAudioRouteTest, OnlyAnOutputDeviceGoingAwayChangesTheRoute)
{
    int changes = 0;
    const NSNotificationCenter::ObserverToken token =
        NSNotificationCenter::DefaultCenter().AddObserver(AVAudioSessionRouteChangeNotification, [&](const NSNotification&) { ++changes; });
    struct Case
    {
        Uint32 type;
        Uint8 capture;
        bool handled;
        int changes;
    };
    const Case cases[] = {
        {SDL_AUDIODEVICEREMOVED, 0, true, 1}, // headphones unplugged
        {SDL_AUDIODEVICEREMOVED, 1, true, 0}, // a microphone
        {SDL_AUDIODEVICEADDED, 0, true, 0},   // also sent for every device when audio starts
        {SDL_KEYDOWN, 0, false, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        changes = 0;
        SDL_Event event{};
        event.type = test.type;
        // iscapture belongs to the adevice member of the event union, so it is set for the audio
        // device events alone.
        if (test.type != SDL_KEYDOWN)
            event.adevice.iscapture = test.capture;
        EXPECT_EQ(HandleAudioRouteEvent(event), test.handled);
        EXPECT_EQ(changes, test.changes);
    }
    // The observer holds changes by reference, so it must leave the shared center before that
    // local dies.
    NSNotificationCenter::DefaultCenter().RemoveObserver(token);
}
}
