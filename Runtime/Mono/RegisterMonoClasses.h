#pragma once

// Queues the registration of the scripting classes (the script manager, scripts, text assets and
// the start-up method manager), beside the object core's (RegisterObjectClasses).
void RegisterMonoClasses();
