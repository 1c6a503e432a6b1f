#pragma once

// The loaders' door to procedural-material generation, which lives in the graphics layers above
// them: a queued load counts as unfinished while generation is in flight, the queue lets the
// generation advance at each integration attempt, and resource loads wait for it. The
// procedural-material system installs the hooks while it exists.
struct LoadingProceduralHooks
{
    bool (*isProcessing)() = nullptr;
    // One main-thread step of generation; the argument says whether the queue is stopping.
    void (*update)(bool stopping) = nullptr;
    // Runs generation on the main thread until nothing is in flight.
    void (*waitForCompletion)() = nullptr;
};

void SetLoadingProceduralHooks(const LoadingProceduralHooks& hooks);
const LoadingProceduralHooks& GetLoadingProceduralHooks();
// True while the installed system has generation in flight.
bool IsProceduralGenerationInFlight();
// Main thread: returns once the procedural textures asked for so far are generated.
void WaitForProceduralTextures();
