#pragma once
#include <cstddef>

#include "Platform/Vaxo/VaxoGCHandle.h"

// The collector scans stacks, its own heap and the statics registered here, never the program's
// data as a whole: a native static that holds a managed reference and is not registered is not a
// root, and what only it reaches is freed. There are three kinds, each with one way to declare it:
// - a script class's static field, declared with ClassBuilder::StaticField: registered by the
//   builder, nothing more to do;
// - any other native static that holds managed references (a cache that is filled or replaced
//   later, a native copy of managed state): a StaticRoot declared beside its definition;
// - a managed object made once and kept for the whole run (the text of a literal): KeptForever.
namespace Vaxo
{
// Makes [address, address + bytes) a root of the collector. May be called at any time, also
// during static initialisation before the collector starts: those ranges are handed over then.
void AddStaticRoot(const void* address, size_t bytes);

//   VString* s_ProjectFolder = nullptr;
//   const Vaxo::StaticRoot kProjectFolderRoot { &s_ProjectFolder };
// One declaration may register several statics of a class: { &T::s_A, &T::s_B }.
struct StaticRoot
{
    template<class... T>
    explicit StaticRoot(T*... variables)
    {
        (AddStaticRoot(variables, sizeof(T)), ...);
    }
};

//   static VString* const text = Vaxo::KeptForever(Vaxo::NewStringUtf8("name"));
template<class T>
T* KeptForever(T* object)
{
    NewGCHandle(object, kGCHandleNormal);
    return object;
}
}
