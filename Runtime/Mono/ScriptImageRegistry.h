#pragma once

// The script images (the engine assembly, the game's) are compiled into the player; each has a
// registration function that describes its classes to the runtime. The player lists them before
// scripting start-up, which runs them once the runtime exists.
using ScriptImageRegistration = void (*)();

void AddScriptImageRegistration(ScriptImageRegistration registration);
// Runs each listed registration once, in the order listed.
void RegisterScriptImages();
