#pragma once

// The loading queue's door to procedural-material generation, which lives in the graphics layers
// above it: a load counts as unfinished while generation is in flight, and the queue lets the
// generation advance at each integration attempt. The procedural-material system installs the
// hooks while it exists.
struct LoadingProceduralHooks
{
    bool (*isProcessing)() = nullptr;
    // One main-thread step of generation; the argument says whether the queue is stopping.
    void (*update)(bool stopping) = nullptr;
};

void SetLoadingProceduralHooks(const LoadingProceduralHooks& hooks);
const LoadingProceduralHooks& GetLoadingProceduralHooks();
// True while the installed system has generation in flight.
bool IsProceduralGenerationInFlight();
