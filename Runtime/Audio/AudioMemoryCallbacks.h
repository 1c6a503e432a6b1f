#pragma once

// Hands the kit the engine's allocator: every kit allocation is labelled by its memory kind.
void InstallAudioKitMemoryCallbacks();
