#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

class ShaderPropertySheet;

// The parameters one program variant reads, each tied to a shader property name. Pass
// application turns a layout into the packed byte stream of the current values.
class GpuProgramParameterLayout
{
public:
    // Stream words that close a value group and the whole stream.
    static constexpr uint32_t kGroupEnd = 0x0000FFFF;
    static constexpr uint32_t kStreamEnd = 0xFFFFFFFF;

    // Appends the packed values of every parameter: the object's sheet first, then the global
    // sheet.
    void PackValues(const ShaderPropertySheet* objectSheet, const ShaderPropertySheet* globalSheet,
                    dynamic_array<uint8_t>& output) const;
};

// One per compiled program variant, owned by the shader layer; the device fills it while it
// creates the program.
class GpuProgramParameters
{
public:
    GpuProgramParameterLayout& GetOrCreateLayout();
    VertexChannelBinding& GetOrCreateChannelBinding();
    const GpuProgramParameterLayout* GetLayout() const { return m_Layout.get(); }
    const VertexChannelBinding* GetChannelBinding() const { return m_ChannelBinding.get(); }
    // Takes over what another record holds.
    void TakeFrom(GpuProgramParameters& other);

    // The non-built-in property name ids the program reads, sorted.
    dynamic_array<int32_t> usedNames = dynamic_array<int32_t>(kMemDynamicArray);
    std::string shaderName;

private:
    std::unique_ptr<GpuProgramParameterLayout> m_Layout;
    std::unique_ptr<VertexChannelBinding> m_ChannelBinding;
};
