#pragma once
#include <functional>
#include <string>

// The desktop's opener for URLs: "xdg-open" gets the URL as one argument, never through a shell.
// Without a desktop (headless, or outside an application) the URL is only logged. Main thread.
using DesktopOpener = std::function<bool(const std::string& url)>;

// True when the opener took the URL (always, headless).
bool OpenWithDesktop(const std::string& url);
// Replaces how URLs reach the desktop (null: the default above); for tests.
void SetDesktopOpener(DesktopOpener opener);
