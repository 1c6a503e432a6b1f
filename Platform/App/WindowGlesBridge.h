#pragma once

struct SDL_Window;

// The graphics device's rendering surface in a window: an OpenGL ES context of the window system
// on it, created when the device asks for its master context; presenting copies the device's back
// buffer into the window and swaps. Removing it restores the headless bridge.
void SetGlesWindowAttributes();
void InstallWindowGlesBridge(SDL_Window* window);
void RemoveWindowGlesBridge();
