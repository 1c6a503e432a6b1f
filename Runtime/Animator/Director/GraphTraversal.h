#pragma once
#include <cstdint>

struct FrameData;
class DirectorPlayer;
class Playable;

// What a walk does at each playable it reaches with a positive weight: (frame, playable, the
// playable it was reached from or null at the root, player, the binding's output index).
using GraphVisitFunction = void (*)(FrameData* frame, Playable* playable, Playable* parent, DirectorPlayer* player, int32_t outputIndex);

// One walk of a tree. The walk also reports whether every playable it met may be walked off the
// main thread and a hash of the tree's connections, so a changed topology shows as a changed hash.
struct GraphVisitor
{
    GraphVisitFunction function = nullptr;
    bool jobSafe = true;
    uint64_t hash = 0;
    // Playing inputs are walked even at weight 0 (they are prepared only with a positive weight).
    bool followPlaying = false;
    // Only binding needs the job-safe answer; the phase walks skip the question.
    bool askJobSafe = true;
};

// Walks the tree under root depth first, inputs in port order, each input with its port weight
// times the weight it was reached with.
void GraphTraversal(GraphVisitor& visitor, FrameData* frame, Playable* root, DirectorPlayer* player, int32_t outputIndex, float weight = 1.0f);

// The director's walk: PrepareFrame to every playable reached with a positive weight, playing
// inputs followed at any weight.
GraphVisitor MakePrepareFrameVisitor();
