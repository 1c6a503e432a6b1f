#pragma once

// --frame-time SECONDS and --seed N, for runs that repeat exactly (pixel and sound tests against
// references). Under a fixed frame time every frame advances the engine's clocks by exactly that
// time; headless, frames follow each other without waiting (the run loop's stepped clock, which
// the engine's clock and the media clock read too); the engine completes its asynchronous work
// at fixed points of the frame, and the log prints no thread ids or addresses. The script Random
// state starts from the seed (0 unless given) whenever either option is given. The parsers
// answer false for a malformed value.
bool SetFrameTimeOption(const char* text);
bool SetSeedOption(const char* text);
// Once every option is read, before the application starts.
void ApplyDeterministicRunOptions(bool headless);
