#pragma once
#include <string>

#include "Platform/Metal/MTLFunction.h"
#include "Platform/Metal/MTLObject.h"
#include "Runtime/GfxDevice/GpuProgram.h"

class MTLDevice;

// Entry point of compiled Metal program data, and of the partner stage a program may carry in
// the same library (the engine binds one program per pass, so a vertex program brings its
// fragment function along).
constexpr const char* kMetalProgramEntry = "xlatMtlMain";
constexpr const char* kMetalPartnerFragmentEntry = "xlatMtlMainFragment";

// A program of the Metal device: the function of its stage (1 vertex, 2 fragment), compiled from
// library source at creation.
class GpuProgramMetal : public GpuProgram
{
public:
    GpuProgramMetal(int32_t stage, std::string name) : m_Stage(stage), m_Name(std::move(name))
    {
        m_ObjectKind = stage == 1 ? kGpuProgramObjectVertex : kGpuProgramObjectFragment;
    }

    // Compiles the source and fetches the entry (and, for a vertex program, the partner fragment
    // entry when the library has it). Errors are printed with the source; false marks it failed.
    bool Compile(MTLDevice& device, const std::string& source, const char* entry);

    int32_t GetStage() const { return m_Stage; }
    bool HasFailed() const { return m_Failed; }
    MTLFunction* GetFunction() const { return m_Function.get(); }
    MTLFunction* GetPartnerFragment() const { return m_PartnerFragment.get(); }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }

private:
    int32_t m_Stage;
    std::string m_Name;
    bool m_Failed = false;
    MTLRef<MTLFunction> m_Function;
    MTLRef<MTLFunction> m_PartnerFragment;
};
