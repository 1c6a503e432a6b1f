#pragma once

#include <string>

#include "Platform/Metal/MTLObject.h"

class MTLDevice;

enum MTLFunctionType : uint64_t
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
};

// A compiled function: an OpenGL ES shader object. Vertex functions carry an epilogue that maps
// Metal's clip space onto OpenGL's (y negated, z from 0..w to -w..w).
class MTLFunction : public MTLObject
{
public:
    const std::string& name() const { return m_Name; }
    MTLFunctionType functionType() const { return m_Type; }
    uint32_t GlShader() const { return m_GlShader; }

private:
    friend class MTLDevice;
    MTLFunction(MTLDevice* device, std::string name, MTLFunctionType type, uint32_t shader);
    ~MTLFunction() override;

    MTLDevice* m_Device;
    std::string m_Name;
    MTLFunctionType m_Type;
    uint32_t m_GlShader;
};
