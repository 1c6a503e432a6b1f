#pragma once

// The player options that act at the end of every frame (recorded input, screenshots) share the
// player loop's one frame-end hook: each action runs in the order it was added.
using FrameEndAction = void (*)();
void AddFrameEndAction(FrameEndAction action);
