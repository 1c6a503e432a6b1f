#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Metal/MTLFunction.h"
#include "Platform/Metal/MTLObject.h"

class MTLDevice;

class MTLError : public MTLObject
{
public:
    MTLError(std::string description, std::string failureReason)
        : m_Description(std::move(description)), m_FailureReason(std::move(failureReason)) {}
    const std::string& localizedDescription() const { return m_Description; }
    const std::string& localizedFailureReason() const { return m_FailureReason; }

private:
    std::string m_Description;
    std::string m_FailureReason;
};

// One section of library source: `#pragma function <name> vertex|fragment` opens it and the
// GLSL ES 3.00 text up to the next such line is the whole shader of that function.
struct MTLLibrarySection
{
    std::string name;
    MTLFunctionType type = MTLFunctionTypeVertex;
    std::string source;
    int firstLine = 1;  // line of the source text where the section's code begins
};

// The sections of a library's source; false with a message for a malformed pragma line or a
// function named twice.
bool MTLSplitLibrarySource(const std::string& source, std::vector<MTLLibrarySection>& sections, std::string& message);

class MTLLibrary : public MTLObject
{
public:
    // A new function (one reference), or null for a name the library lacks.
    MTLFunction* newFunctionWithName(const std::string& name);
    std::vector<std::string> functionNames() const;

private:
    friend class MTLDevice;
    explicit MTLLibrary(MTLDevice* device) : m_Device(device) {}
    ~MTLLibrary() override;

    MTLDevice* m_Device;
    std::map<std::string, MTLFunction*> m_Functions;
};

// The source of a vertex function as the driver compiles it: main() renamed and wrapped by the
// clip-space epilogue, which maps Metal's depth range onto OpenGL's and multiplies y by the
// uniform "mtl_ClipYSign" (-1 unless the encoder flips y in the viewport instead; see
// MTLRenderCommandEncoder::setEdgeTiesOfBottomRowFirstStorage).
std::string MTLVertexSourceWithEpilogue(const std::string& source);
