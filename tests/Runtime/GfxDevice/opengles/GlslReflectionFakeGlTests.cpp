/*
 * Runs GLSL reflection against a fake GL context whose function pointers are replaced by stubs, so
 * the reported uniforms come from a fixed table. ReflectGlslProgram asks for the count, then each
 * entry and its location, and fills the layout. The test checks both what reached the layout and
 * what was printed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FakeGlContext.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace reflectiontest
{
// The uniforms a driver reports: an array named without "[0]" (which Mesa never does) and one
// named with it.
struct ReportedUniform
{
    const char* name;
    GLint size;
    GLenum type;
};
constexpr ReportedUniform kReported[] = { { "_Bare", 4, GL_FLOAT_VEC4 }, { "_Listed[0]", 2, GL_FLOAT_VEC4 } };

// Any query other than the uniform count answers 0, so the program appears to have nothing else to
// reflect.
void ReportProgram(GLuint, GLenum name, GLint* value)
{
    *value = name == GL_ACTIVE_UNIFORMS ? GLint(std::size(kReported)) : 0;
}

void ReportUniform(GLuint, GLuint index, GLsizei, GLsizei*, GLint* size, GLenum* type, GLchar* name)
{
    *size = kReported[index].size;
    *type = kReported[index].type;
    std::strcpy(name, kReported[index].name);
}

GLint ReportLocation(GLuint, const GLchar*)
{
    return 5;
}

TEST(GlslReflectionFakeGl, ArrayNamesWithoutTheFirstIndexAreSkippedWithTheirMessage)
{
    FakeGlContext gl(kGlContextLevelES30);
    gl.Gles().hasUniformBuffer = false;
    GetDeviceCapabilities().hasCompute = false;
    gl.api.glGetProgramiv = &ReportProgram;
    gl.api.glGetActiveUniform = &ReportUniform;
    gl.api.glGetUniformLocation = &ReportLocation;
    // The property name table must exist while reflection runs, and is destroyed once the layout
    // is filled.
    FastPropertyNameTable::Create();
    GpuProgramParameterLayout layout;
    SortedIntSet used;
    ConsoleCapture console;
    ReflectGlslProgram(1, layout, used);
    FastPropertyNameTable::Destroy();

    // Asserted, not expected, because the next line indexes the first value.
    ASSERT_EQ(layout.globals.values.size(), 1u);
    EXPECT_EQ(layout.globals.values[0].arraySize, 2);
    const std::vector<std::string> texts = console.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("GLSL: unsupported array parameter '_Bare'") != std::string::npos;
    }));
}
} // namespace reflectiontest
