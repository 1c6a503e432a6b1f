/*
 * Exposes the screen manager to scripts as a table of internal calls. The functions look the
 * manager up on each call and keep no state, so they also work while there is none: sizes then
 * read as 0 and requests are dropped.
 */
#include "Runtime/Graphics/ScreenBindings.h"

#include "Runtime/Graphics/ScreenManager.h"

namespace
{
// The bits of the allowed-autorotation mask.
enum AutorotationBit : int32_t
{
    // Separate bits, so that directions can be combined in one mask: both landscape directions
    // together are 4 + 8 = 12.
    kAutorotatePortrait = 1,
    kAutorotatePortraitUpsideDown = 2,
    kAutorotateLandscapeLeft = 4,
    kAutorotateLandscapeRight = 8,
};

// Passes one bit and its new state, which leaves combining it with the other directions to the
// manager.
void SetAutorotation(int32_t bit, bool allowed)
{
    if (ScreenManager* screen = ScreenManager::Get())
        screen->SetAllowedAutorotation(bit, allowed);
}
}

namespace ScreenBindings
{
int32_t GetWidth()
{
    const ScreenManager* screen = ScreenManager::Get();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int32_t GetHeight()
{
    const ScreenManager* screen = ScreenManager::Get();
    return screen != nullptr ? screen->GetHeight() : 0;
}

void SetAutorotateToPortrait(bool allowed) { SetAutorotation(kAutorotatePortrait, allowed); }
void SetAutorotateToPortraitUpsideDown(bool allowed) { SetAutorotation(kAutorotatePortraitUpsideDown, allowed); }
void SetAutorotateToLandscapeLeft(bool allowed) { SetAutorotation(kAutorotateLandscapeLeft, allowed); }
void SetAutorotateToLandscapeRight(bool allowed) { SetAutorotation(kAutorotateLandscapeRight, allowed); }

// The number reaches the manager unchanged.
void SetOrientation(int32_t orientation)
{
    if (ScreenManager* screen = ScreenManager::Get())
        screen->RequestOrientation(orientation);
}

InternalCallModule GetInternalCalls()
{
    // Static because the returned module points at this array, which must outlive the call. The
    // names are the keys that tie script methods to these functions, so they must match the script
    // side exactly.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Screen::get_height", Vaxo::BodyOf(&GetHeight) },
        { "QuorlEngine.Screen::get_width", Vaxo::BodyOf(&GetWidth) },
        { "QuorlEngine.Screen::set_autorotateToLandscapeLeft", Vaxo::BodyOf(&SetAutorotateToLandscapeLeft) },
        { "QuorlEngine.Screen::set_autorotateToLandscapeRight", Vaxo::BodyOf(&SetAutorotateToLandscapeRight) },
        { "QuorlEngine.Screen::set_autorotateToPortrait", Vaxo::BodyOf(&SetAutorotateToPortrait) },
        { "QuorlEngine.Screen::set_autorotateToPortraitUpsideDown", Vaxo::BodyOf(&SetAutorotateToPortraitUpsideDown) },
        { "QuorlEngine.Screen::set_orientation", Vaxo::BodyOf(&SetOrientation) },
    };
    // The count is taken from the array itself and follows when an entry is added.
    return { "Screen", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
