#pragma once

// What culling found for one camera: made fresh for each camera the registry renders and handed
// from its culling to its render. The visible renderers, lights and probes join it with culling.
struct CullResults
{
};
