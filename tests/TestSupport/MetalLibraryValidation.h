#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Metal/MTLLibrary.h"

// Every section of a library of the Metal-shaped layer passes glslangValidator as GLSL ES 3.00,
// vertex sections with the clip-space epilogue the layer appends. Each section goes through a
// file of this process's own: suites running at once must not write or remove each other's.
inline void ExpectMetalLibraryPassesReferenceCompiler(const std::string& source)
{
    std::vector<MTLLibrarySection> sections;
    std::string message;
    ASSERT_TRUE(MTLSplitLibrarySource(source, sections, message)) << message;
    ASSERT_FALSE(sections.empty());
    static int fileNumber = 0;
    for (const MTLLibrarySection& section : sections)
    {
        const bool vertex = section.type == MTLFunctionTypeVertex;
        const std::string path = ::testing::TempDir() + "metal_section_" + std::to_string(getpid()) + "_" + std::to_string(fileNumber++) + "_" +
                                 section.name + (vertex ? ".vert" : ".frag");
        std::ofstream(path) << (vertex ? MTLVertexSourceWithEpilogue(section.source) : section.source);
        EXPECT_EQ(std::system(("glslangValidator " + path + " > /dev/null").c_str()), 0) << section.name;
        std::remove(path.c_str());
    }
}
