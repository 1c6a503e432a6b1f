#pragma once

// The engine's managed assembly, compiled into the player. Its registration describes every
// class to the runtime; each class family adds its own call here.
constexpr const char* kQuorlEngineImage = "QuorlEngine.dll";

// Registers the image once; later calls do nothing.
void RegisterQuorlEngineImage();
