#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Tools/DataBuilder/EmbeddedFiles.h"

// A Shader described with "binaryPrograms", a list of {"programType": N, "file": PATH,
// "keywords": [NAME, ...], "bindings": [[SOURCE CHANNEL, TARGET SLOT], ...]}, stores them as its
// binary sub-program data: entry i is the program a sub-program of the shader's text names with
// "GpuProgramIndex i", its code the file's bytes. The builder writes each entry in the binary
// entry format (no parameters: the GLSL device reads them from the linked program), packs the
// entries behind their offset table, compresses the whole with LZ4 and fills "decompressedSize"
// and "m_SubProgramBlob". False with a message naming the object when an entry is malformed or
// its file cannot be read.
bool AddShaderBinaryPrograms(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error);
