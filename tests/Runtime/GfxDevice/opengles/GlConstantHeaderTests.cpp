#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <map>

#include "ProjectGlConstants.h"

#ifndef GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT
#error "the desktop headers define the framebuffer format status"
#endif

// The enumerants the layer writes itself must equal the Khronos desktop headers' values.
TEST(GlConstantHeaders, HandWrittenEnumerantsMatchTheKhronosHeaders)
{
    const std::map<std::string, uint32_t> khronos = {
        {"GL_ALPHA16", GL_ALPHA16},
        {"GL_SCALED_RESOLVE_FASTEST_EXT", GL_SCALED_RESOLVE_FASTEST_EXT},
        {"GL_DEPTH_COMPONENT16_NONLINEAR_NV", 0x8E2C}, // only the ES headers name it; the NV registry value
        {"GL_FRAMEBUFFER_INCOMPLETE_FORMATS", GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT},
        {"GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT", 0x8A54},
        {"GL_ATC_RGB_AMD", 0x8C92},
        {"GL_COVERAGE_COMPONENT4_NV", 0x8ED1},
    };
    for (const ProjectGlConstant& constant : ProjectGlConstants())
        EXPECT_EQ(constant.value, khronos.at(constant.name)) << constant.name;
}
