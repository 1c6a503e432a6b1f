#pragma once

// While set, a device still sends every draw and clear to its driver, which checks it as ever, but
// asks it to write no pixel: a replayed run that looks at a few frames' pixels spends most of a
// software rasteriser's time on the frames nobody looks at. Read by whichever thread draws; the
// OpenGL ES device honours it where the context has rasterizer discard (not ES 2.0 or GL 2.1),
// the other devices draw as ever.
void SetRasterizingDiscarded(bool discarded);
bool IsRasterizingDiscarded();
