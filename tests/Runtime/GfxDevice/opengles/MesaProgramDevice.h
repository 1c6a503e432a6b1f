/*
 * Gives a test a GL device on Mesa and keeps track of what the test makes on it, so that programs
 * go before the device and the device before the property names. A test calls Start first, since
 * Create, Bind and the frame helper reach the device through Device(). Create stores what it
 * builds for DestroyPrograms, and Bind packs a sheet's values by the layout in the program's
 * parameters.
 */
#pragma once
// A Mesa device with the property-name table, for tests that build programs and draw with them.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "MesaGfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace programtest
{
// Positions through the MVP matrix, every fragment in _Color.
const char* const kTriangleText = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";

class MesaProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { FastPropertyNameTable::Create(); }
    void TearDown() override
    {
        // A test that never called Start has no device, and DestroyPrograms would dereference an
        // empty optional. With a device, the programs go first because they are destroyed through
        // it.
        if (device)
            DestroyPrograms();
        device.reset();
        FastPropertyNameTable::Destroy();
    }
    void Start(GlContextLevel level)
    {
        device.emplace(level);
        ASSERT_TRUE(device->ready);
    }
    // The first star opens the optional, the second is MesaGfxDevice's own operator that yields
    // the GL device. Valid only between Start and TearDown.
    GfxDeviceGLES& Device() { return **device; }
    GpuProgram* Create(GpuProgramKind kind, const std::string& text, GpuProgramParameters& parameters)
    {
        GpuProgram* program = Device().CreateGpuProgram(kind, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                                        parameters);
        // A null result is handed on to the test but not stored, so DestroyPrograms does not meet
        // it.
        if (program != nullptr)
            m_Programs.push_back(program);
        return program;
    }
    // Packs the values from the sheet and binds the program with them (slot 208).
    void Bind(GpuProgram* program, const GpuProgramParameters& parameters, const ShaderPropertySheet& sheet)
    {
        // The array is a member, so the pointer handed to the device outlives this call; the next
        // Bind overwrites the bytes.
        m_Packed.resize_uninitialized(0);
        parameters.GetLayout()->PackValues(&sheet, nullptr, Device().GetBuiltinState(), m_Packed, 0, nullptr, nullptr);
        Device().SetShadersThreadable(program, &parameters, m_Packed.data());
    }
    void DestroyPrograms()
    {
        for (GpuProgram* program : m_Programs)
            Device().DestroyGpuProgram(program);
        m_Programs.clear();
    }
    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }
    // A frame with identity matrices and the target cleared to the colour; no blending, depth
    // test or culling.
    void BeginUnculledFrame(const ColorRGBAf& clearColor)
    {
        GfxDeviceGLES& device = Device();
        device.BeginFrame();
        device.SetWorldMatrix(Matrix4x4f::Identity());
        device.SetViewMatrix(Matrix4x4f::Identity());
        device.SetProjectionMatrix(Matrix4x4f::Identity());
        device.Clear(kGfxClearColor | kGfxClearDepth, clearColor, 1, 0);
        device.SetBlendState(device.CreateBlendState(BlendStateDescriptor {}));
        device.SetDepthState(device.CreateDepthState(DepthStateDescriptor { 0, 0 }));
        RasterStateDescriptor noCulling;
        noCulling.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(noCulling));
    }

    std::optional<MesaGfxDevice> device;

private:
    std::vector<GpuProgram*> m_Programs;
    dynamic_array<uint8_t> m_Packed = dynamic_array<uint8_t>(kMemTempAlloc);
};
}
