#pragma once

// Queues the registration of the object core's classes (managers, game objects, components,
// transforms; the scripting classes come from RegisterMonoClasses); InitializeAllClasses then registers them in ClassID
// order (Object comes with the first class that needs it). The player's one list of every class
// of the build, RegisterAllClasses, includes it.
void RegisterObjectClasses();
