#pragma once

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.IO.Path: path text only, nothing is looked up on disk. The separator is '/'.
struct VSystemPath : VObject
{
    static inline char16_t DirectorySeparatorChar = u'/';
    static inline char16_t AltDirectorySeparatorChar = u'/';

    // The second path when it is absolute, else the two joined by one separator; null raises
    // ArgumentNullException.
    static VString* Combine(VString* first, VString* second);
    static VString* Combine3(VString* first, VString* second, VString* third);
    // The text after the last separator; null for null.
    static VString* GetFileName(VString* path);
    // The name without its last extension.
    static VString* GetFileNameWithoutExtension(VString* path);
    // From the last '.' of the name on, or "" without one.
    static VString* GetExtension(VString* path);
    // The text before the last separator; null for null or a root.
    static VString* GetDirectoryName(VString* path);
};

namespace Vaxo
{
void RegisterPathClass(const char* image);
}
