#pragma once
#include "Runtime/Mono/ManagedReferenceScanner.h"

// The scanner the scripting runtime installs while it runs: the native objects whose wrappers
// managed code still reaches, from the static fields and the normal handles, and from the script
// instances of the components the collector keeps.
void InstallManagedHeapReferenceScanner();
void RemoveManagedHeapReferenceScanner();
