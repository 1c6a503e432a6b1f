#pragma once

// GameKit as the program finds it at run time: its bundle loads where the service is available,
// and its classes are then found by name.
inline constexpr const char* kGameKitFrameworkPath = "/System/Library/Frameworks/GameKit.framework";

// One of GameKit's classes; its calls are the static members of the class of that name.
struct GKClass
{
    const char* name;
};

// NSBundle bundleWithPath: + load: false for another path, or while the service says GameKit is
// missing.
bool LoadFrameworkBundle(const char* path);
// NSClassFromString within the loaded framework: null for names it does not have, and before the
// bundle loaded.
const GKClass* GameKitClassFromString(const char* name);
