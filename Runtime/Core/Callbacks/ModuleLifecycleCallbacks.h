#pragma once
#include "Runtime/Core/Callbacks/CallbackArray.h"

// Where engine modules register their initialisation and cleanup work. Created on first use.
struct ModuleLifecycleCallbacks
{
    CallbackArray<> initialize;       // run by engine initialisation once the class registry is complete
    CallbackArray<> secondInitialize; // a second initialisation list
    CallbackArray<> cleanup;          // run by engine cleanup
    // Run once by module start-up, after the init/cleanup table; receives this record.
    CallbackArray<ModuleLifecycleCallbacks&> moduleStartup;

    static ModuleLifecycleCallbacks& Get();
};
