#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoFileStream.h"

// System.IO.File and System.IO.Directory over the application's folders (VaxoApplicationPaths.h).
// Listings are the folder's path as given joined with each name, in name order; a search pattern
// takes "*" and "?".
struct VSystemFile : VObject
{
    // False for a refused, empty or malformed path instead of raising.
    static bool Exists(VString* path);
    // A missing file is no failure; a folder raises UnauthorizedAccessException. A link is removed.
    static void Delete(VString* path);
    static VSystemFileStream* Open(VString* path, VFileMode mode);
    static VSystemFileStream* OpenWithAccess(VString* path, VFileMode mode, VFileAccess access);
    static VSystemFileStream* OpenShared(VString* path, VFileMode mode, VFileAccess access, VFileShare share);
    static VSystemFileStream* Create(VString* path);
    static VSystemFileStream* CreateBuffered(VString* path, int32_t bufferSize);
};

struct VSystemDirectory : VObject
{
    static bool Exists(VString* path);
    // Every missing folder of the path; an existing one is left as it is.
    static void CreateDirectory(VString* path);
    static VArrayOf<VString*>* GetFiles(VString* path);
    static VArrayOf<VString*>* GetFilesMatching(VString* path, VString* searchPattern);
    static VArrayOf<VString*>* GetDirectories(VString* path);
    static VArrayOf<VString*>* GetDirectoriesMatching(VString* path, VString* searchPattern);
    // Raises IOException for a folder that is not empty.
    static void Delete(VString* path);
    // With `recursive`, everything below goes first. Symbolic links (the path itself included) are
    // removed as links: what they lead to is never followed nor touched.
    static void DeleteRecursive(VString* path, bool recursive);
};

namespace Vaxo
{
void RegisterFileSystemClasses(const char* image);
}
