#pragma once

// Lists the script images a process running or building the demo bundle compiles in: the game's
// (the engine's, "Game-firstpass.dll", "Game.dll"), then the demo bundle's. Without them every
// demo script component is missing its script.
void AddDemoScriptImageRegistrations();
