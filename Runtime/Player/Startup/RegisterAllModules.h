#pragma once

// Lets each engine module of this build add its lifecycle callbacks (ModuleLifecycleCallbacks:
// its initialisation, run once the class registry is complete, and its cleanup, run after the
// classes' cleanup). Called once, before the modules start.
void RegisterAllModules();
