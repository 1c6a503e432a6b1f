#pragma once

// One engine frame from the shell, with the main display's context current: the per-frame input
// step, then the player loop.
void RenderFrame();

// Display-link frame intervals (refreshes per frame at 60 Hz). At start a target rate of 0 or
// less paces at 30 frames per second and rates are capped at 60; a later change paces a rate of
// 0 or less at 60 (every refresh). Scripts may rely on either, so the two differ on purpose.
int DisplayLinkIntervalAtStart(int targetFrameRate);
int DisplayLinkIntervalForRateChange(int framesPerSecond);

// Whether a frame lets the run loop take the input that arrived while it ran before the next
// frame: at every refresh (interval 1) on a machine with more than one processor, so touches are
// not a whole frame late. Decided when the display link is made.
bool ProcessesInputBetweenFrames(int frameInterval, int processorCount);
