#pragma once

// The core library image "mscorlib.dll": the classes compiled scripts and the engine rely on.
// Interfaces are tag types, only named in signatures.
struct VIEnumerator {};
struct VIEnumerable {};
struct VICollection {};
struct VIList {};
struct VIDictionary {};
struct VIDisposable {};

namespace Vaxo
{
// Registers the core library once; StartRuntime calls it.
void RegisterCoreLibrary();
}
