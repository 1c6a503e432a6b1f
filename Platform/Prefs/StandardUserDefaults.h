#pragma once
#include "Platform/Prefs/PrefsStore.h"

#include <string>

// The application's own preferences: one store kept in its home, outside the documents folder
// that the game may clear: <home>/Library/Preferences/UserDefaults.sqlite.
std::string GetStandardUserDefaultsPath();

// The store, opened at the path above on first use. Without a home it keeps values in memory.
PrefsStore& GetStandardUserDefaults();

// Commits and closes the store; the next use opens it again (at the home of that moment).
void CloseStandardUserDefaults();
