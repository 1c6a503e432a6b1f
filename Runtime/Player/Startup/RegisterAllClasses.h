#pragma once

// The one list of every engine class of this build: each area queues its classes, and
// ClassRegistry::InitializeAllClasses then registers them in ClassID order. The engine start-up
// and the data builder both register through it.
void RegisterAllClasses();
