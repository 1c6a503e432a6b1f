#pragma once

// The size in pixels of the screen on-screen cameras draw to: the main graphics device's back
// buffer, (0, 0) before the device exists.
struct ScreenSize
{
    int width = 0;
    int height = 0;
};

ScreenSize GetScreenSize();
