#pragma once

// One engine frame from the shell, with the main display's context current: the per-frame input
// step, then the player loop.
void RenderFrame();

// Display-link frame intervals (refreshes per frame at 60 Hz). At start a target rate of 0 or
// less paces at 30 frames per second and rates are capped at 60; a later change paces a rate of
// 0 or less at 60 (every refresh). Scripts may rely on either, so the two differ on purpose.
int DisplayLinkIntervalAtStart(int targetFrameRate);
int DisplayLinkIntervalForRateChange(int framesPerSecond);
