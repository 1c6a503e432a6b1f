#pragma once

// --print-probes: at the end of a frame in which a reflection probe finished a realtime update,
// the player prints "reflection probe '<name>': realtime update finished at frame <n>, <w> x <w>"
// once per probe, so a run shows that its scenes' probes render.
void PrintReflectionProbeUpdates();
