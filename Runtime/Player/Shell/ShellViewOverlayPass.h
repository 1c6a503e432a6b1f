#pragma once

// Draws the pictures of the shell's views (ShellViewOverlay.h) over the main display's frame, in
// the frame's render pass after the GUI, so they are part of what a screenshot reads and what is
// presented. Main thread; a picture's texture is made from its file on first use and kept.
void RenderShellViewOverlays();
