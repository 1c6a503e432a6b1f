#pragma once

// One frame of the game on the main thread: frame timing, background-work integration, the fixed
// steps, the scripts' update passes, module hooks, rendering, presentation and end-of-frame
// housekeeping, in a fixed order. A recursive call (from a script callback of a running frame)
// posts an error and returns at once.
void PlayerLoop(bool render);

// A frame of a deeply paused engine: nothing of the game runs or is drawn again, but the shell's
// views over it (an ad's page) are drawn and presented, and the frame's begin and end hooks run,
// so screenshots, recorded input and frame counts carry on while the game waits.
void PlayerPausedFrame();
// Renders display 0 and leaves the frame to present, unless presentNow presents it at once.
void RenderMainFrame(bool presentNow);
void PresentFrame();
// Mode 0 presents unless this frame was already presented, 1 always presents, others never.
void PresentFrameIfNotPresented(int mode);
void RunEndOfFrameCallbacks();
void CollectTemporaryRenderTextures();

// The update pass a scene load runs once it is integrated: the post-load update list, then the
// late-frame module steps of a frame (legacy particles among them) with the current delta time.
void RunSceneLoadUpdatePass();


// Frames per second scripts ask for; -1 (the default) or 0 means as fast as the display allows.
int GetTargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
// The refresh rate divided by vSyncCount when it is at least 1, else the target frame rate;
// results of 0 or less, and above 1000, give 1000.
float CalculateTargetFrameRate(int vSyncCount);

// The background loading queue's wait step: 0.01 s.
void SleepBriefly();
