/*
 * Compiles Metal source into a library and takes the program's functions from it, printing errors
 * along with the source.
 */
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

#include <sstream>

#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLLibrary.h"
#include "Runtime/Core/Logging/ConsolePrint.h"

namespace
{
void PrintMetalSourceLines(const std::string& source)
{
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line))
        PrintConsole("%s\n", line.c_str());
}
}

bool GpuProgramMetal::Compile(MTLDevice& device, const std::string& source, const char* entry)
{
    MTLError* error = nullptr;
    MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(device.newLibraryWithSource(source, nullptr, &error));
    // Metal can report warnings here and still return a library, so an error is printed but does
    // not decide the result.
    if (error != nullptr)
    {
        PrintConsole("%s\n%s\n\n", error->localizedDescription().c_str(), error->localizedFailureReason().c_str());
        PrintMetalSourceLines(source);
    }
    if (library)
    {
        m_Function = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName(entry));
        if (!m_Function)
            PrintConsole("Metal: Failed to get shader entry point '%s'\n", entry);
        if (m_Stage == 1)
            m_PartnerFragment = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName(kMetalPartnerFragmentEntry));
    }
    // Only the main entry decides success; a missing partner fragment merely leaves that function
    // null.
    m_Failed = !m_Function;
    if (m_Failed)
        MarkUnsupported();
    return !m_Failed;
}
