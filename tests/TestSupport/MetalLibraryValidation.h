#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlslReferenceCompiler.h"
#include "Platform/Metal/MTLLibrary.h"

// Adds every section of a library of the Metal-shaped layer to the reference compiler's texts, as
// GLSL ES 3.00, vertex sections with the clip-space epilogue the layer appends.
inline void AddMetalLibraryToReferenceCompiler(GlslReferenceCompiler& compiler, const std::string& source, const std::string& label)
{
    std::vector<MTLLibrarySection> sections;
    std::string message;
    ASSERT_TRUE(MTLSplitLibrarySource(source, sections, message)) << label << ": " << message;
    ASSERT_FALSE(sections.empty()) << label;
    for (const MTLLibrarySection& section : sections)
    {
        const bool vertex = section.type == MTLFunctionTypeVertex;
        compiler.Add(label + " " + section.name, vertex ? MTLVertexSourceWithEpilogue(section.source) : section.source, vertex ? "vert" : "frag");
    }
}

// Every section of one library passes the reference compiler.
inline void ExpectMetalLibraryPassesReferenceCompiler(const std::string& source)
{
    GlslReferenceCompiler compiler;
    AddMetalLibraryToReferenceCompiler(compiler, source, "library");
    ExpectReferenceCompilerAcceptsAll(compiler);
}
