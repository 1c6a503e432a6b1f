#pragma once
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoObject.h"

// What the device's back key does while the main menu is up (a static class): it quits the
// application. Armed from the menu's entry to its exit, with a back action that does nothing
// standing by for the texts that are not the quit text.
namespace Game
{
struct BackKeyQuit : VObject
{
    static inline ServiceCallback* backAction = nullptr;
    static inline bool armed = false;
    static inline ServiceCallback* doNothing = nullptr;
    // The back-key handler's entry: one delegate, so removing it takes out what was added.
    static inline ServiceCallback* backKeyEntry = nullptr;

    static void Arm();
    static void Disarm();
    // Adds the back-key entry once, however often it runs.
    static void Register();
    static void OnBack();
    static void HandleBack(VString* text);
    static void Nothing() {}
    static ServiceCallback* BackKeyEntry();
};

void RegisterBackKeyQuitClass(const char* image);
}
