#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

// FreeType on the engine's memory: every block of the library and its faces is allocated 16-byte
// aligned under the font label.
FT_MemoryRec_ MakeEngineFreeTypeMemory();

// A FreeType library with the memory record it runs on.
struct FreeTypeLibrary
{
    FT_Library library = nullptr;
    FT_Memory memory = nullptr;
};

// Creates the library on a copy of the memory record with FreeType's default modules: FreeType's
// error code, 0 on success.
int InitializeFreeTypeLibrary(FreeTypeLibrary& library, const FT_MemoryRec_& memory);
// Destroys the library and frees its memory record; an empty one is accepted.
int ShutdownFreeTypeLibrary(FreeTypeLibrary& library);
