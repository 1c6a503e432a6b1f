#pragma once

// One engine frame from the shell: the per-frame input step, then the player loop.
void RenderFrame();
