#pragma once
#include <cstdint>
#include <vector>

class DirectorPlayer;
class Playable;
class PlayableGraph;

// One binding of a registered graph in its phase's walk list; the hash is the topology seen at the
// last walk.
struct DirectorUpdateEntry
{
    PlayableGraph* graph;
    DirectorPlayer* player;
    int32_t outputIndex;
    Playable* root;
    uint64_t hash;
};

// One binding handed to a player's processing function.
struct DirectorProcessEntry
{
    PlayableGraph* graph;
    DirectorPlayer* player;
    int32_t outputIndex;
    Playable* root;
};

// A player's processing step, run on the main thread after a phase's walks, once for the bindings
// of every player that asked for it.
using DirectorPhaseFunction = void (*)(const std::vector<DirectorProcessEntry>& entries);

// What a player asks for: its function in one phase.
struct DirectorProcessRequest
{
    DirectorPhaseFunction function;
    uint32_t phase;
};

// A processing function and the bindings it runs for, kept in creation order per phase.
struct DirectorPhaseCallback
{
    DirectorPhaseFunction function;
    std::vector<DirectorProcessEntry> entries;
};
