/*
 * Checks the time and colour-space constants that SetBuiltinTimeVectors and
 * RefreshBuiltinTimeVectors write into a BuiltinShaderState. The fixture creates the builtin name
 * table first, because Read resolves a shader name to an index through it and then picks that
 * entry of the state's vectors. Three tests pass a ShaderTimeInput with explicit values, while the
 * last lets the refresh find the colour space through installed host facts.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/BuiltinTimeVectors.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
class BuiltinTimeVectorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinShaderParamNames();
        builtins.Reset();
    }
    void TearDown() override { DestroyBuiltinShaderParamNames(); }

    Vector4f Read(const char* name)
    {
        // The index starts at -1 so that an unknown name fails the expectation and yields a
        // default vector instead of indexing outside the array.
        int32_t index = -1;
        EXPECT_TRUE(FindVectorParam(name, index)) << name;
        return index < 0 ? Vector4f() : builtins.vectors[index];
    }

    BuiltinShaderState builtins;
};

TEST_F(BuiltinTimeVectorsTest, DeltaTimesAreClamped)
{
    struct Case
    {
        float delta;
        Vector4f expected;
    };
    // Delta 0 is raised to 0.005 and delta 1 lowered to 0.2, while 0.1 passes unchanged. The
    // second and fourth components are the reciprocals of the clamped values, 200, 5 and 10, so a
    // zero delta never divides by zero.
    for (const Case& c : { Case { 0.0f, Vector4f(0.005f, 200.0f, 0.005f, 200.0f) },
                           Case { 1.0f, Vector4f(0.2f, 5.0f, 0.2f, 5.0f) },
                           Case { 0.1f, Vector4f(0.1f, 10.0f, 0.1f, 10.0f) } })
    {
        SetBuiltinTimeVectors(builtins, ShaderTimeInput { 0.0, c.delta, c.delta, false });
        EXPECT_EQ(c.expected, Read("quorl_DeltaTime")) << c.delta;
    }
}

TEST_F(BuiltinTimeVectorsTest, TimeVectorsAtZeroAndLater)
{
    SetBuiltinTimeVectors(builtins, ShaderTimeInput { 0.0, 0.02f, 0.02f, false });
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Read("_Time"));
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Read("_SinTime"));
    EXPECT_EQ(Vector4f(1, 1, 1, 1), Read("_CosTime"));
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Read("_PiTime"));

    SetBuiltinTimeVectors(builtins, ShaderTimeInput { 2.0, 0.02f, 0.02f, false });
    // At t = 2 the components are t/20, t, 2t and 3t. The sine's x uses t/8 = 0.25, the cosine's w
    // uses t itself, and _PiTime.w is 4t = 8 wrapped by pi, about 1.717.
    EXPECT_EQ(Vector4f(0.1f, 2.0f, 4.0f, 6.0f), Read("_Time"));
    EXPECT_FLOAT_EQ(sinf(0.25f), Read("_SinTime").x);
    EXPECT_FLOAT_EQ(cosf(2.0f), Read("_CosTime").w);
    EXPECT_FLOAT_EQ(fmodf(8.0f, 3.1415927f), Read("_PiTime").w);
}

TEST_F(BuiltinTimeVectorsTest, ColourSpaceConstantsOfBothSpaces)
{
    SetBuiltinTimeVectors(builtins, ShaderTimeInput { 0.0, 0.02f, 0.02f, false });
    EXPECT_EQ(Vector4f(0.5f, 0.5f, 0.5f, 0.5f), Read("quorl_ColorSpaceGrey"));
    EXPECT_EQ(Vector4f(2.0f, 2.0f, 2.0f, 2.0f), Read("quorl_ColorSpaceDouble"));
    EXPECT_EQ(Vector4f(0.220916301f, 0.220916301f, 0.220916301f, 1.0f - 0.220916301f), Read("quorl_ColorSpaceDielectricSpec"));
    EXPECT_EQ(Vector4f(0.219999999f, 0.707000017f, 0.0710000023f, 0.0f), Read("quorl_ColorSpaceLuminance"));

    SetBuiltinTimeVectors(builtins, ShaderTimeInput { 0.0, 0.02f, 0.02f, true });
    EXPECT_EQ(Vector4f(0.214041144f, 0.214041144f, 0.214041144f, 0.5f), Read("quorl_ColorSpaceGrey"));
    EXPECT_EQ(Vector4f(4.5947938f, 4.5947938f, 4.5947938f, 2.0f), Read("quorl_ColorSpaceDouble"));
    EXPECT_EQ(Vector4f(0.0399999842f, 0.0399999842f, 0.0399999842f, 1.0f - 0.0399999842f),
              Read("quorl_ColorSpaceDielectricSpec"));
    EXPECT_EQ(Vector4f(0.0396819152f, 0.45802179f, 0.00609653955f, 1.0f), Read("quorl_ColorSpaceLuminance"));
}

TEST_F(BuiltinTimeVectorsTest, ARefreshUsesTheProjectsCurrentColourSpace)
{
    shadertest::ColorSpaceFacts facts;
    InstallGfxDeviceHostFacts(&facts);
    RefreshBuiltinTimeVectors(builtins, 1.0f);
    EXPECT_EQ(Vector4f(0.5f, 0.5f, 0.5f, 0.5f), Read("quorl_ColorSpaceGrey"));
    EXPECT_EQ(Vector4f(0.05f, 1.0f, 2.0f, 3.0f), Read("_Time"));
    // The installed pointer still refers to this object, so the next refresh sees the new colour
    // space without another install.
    facts.colorSpace = 1;
    RefreshBuiltinTimeVectors(builtins, 1.0f);
    EXPECT_EQ(Vector4f(0.214041144f, 0.214041144f, 0.214041144f, 0.5f), Read("quorl_ColorSpaceGrey"));
    // The facts live on this test's stack, so the pointer is withdrawn before they go out of
    // scope.
    InstallGfxDeviceHostFacts(nullptr);
}
}
