/*
 * Checks the tangent, normal and angle that billboards get from a view matrix, and how they reach
 * the shaders as built-in vectors and one keyword. ComputeBillboardVectors does the maths,
 * SetupBillboardParams writes the results into a keyword set and a builtin state, and
 * BillboardParamsScope does the same for a while and then puts the old values back. The fixture
 * owns the keyword set and the state, so no graphics device is needed. The keyword map and the
 * parameter names are process-wide and have to exist before either is used.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Cameras/BillboardParams.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace
{
// The keyword registry and the built-in names, made for the test when nothing else made them.
class BillboardParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry and the names may already have been made by something else in the same
        // process. The two flags remember what this test made, so that TearDown destroys just
        // that.
        m_CreatedKeywords = !ShaderKeywordMap::Exists();
        if (m_CreatedKeywords)
            ShaderKeywordMap::Create();
        int32_t index = 0;
        m_CreatedNames = !FindVectorParam("quorl_BillboardTangent", index);
        if (m_CreatedNames)
            CreateBuiltinShaderParamNames();
        builtins.Reset();
    }
    void TearDown() override
    {
        if (m_CreatedNames)
            DestroyBuiltinShaderParamNames();
        if (m_CreatedKeywords)
            ShaderKeywordMap::Destroy();
    }

    // Returns a reference into the live state, so tests can also write through it. Take a copy to
    // keep a value across a later setup.
    Vector4f& Builtin(const char* name)
    {
        int32_t index = 0;
        EXPECT_TRUE(FindVectorParam(name, index)) << name;
        return builtins.vectors[index];
    }
    bool FacesCameraPosition() const { return keywords.IsEnabled(ShaderKeywordMap::GetOrCreate("BILLBOARD_FACE_CAMERA_POS")); }

    ShaderKeywordSet keywords;
    BuiltinShaderState builtins;

private:
    bool m_CreatedKeywords = false;
    bool m_CreatedNames = false;
};

void ExpectVector(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}
}

TEST_F(BillboardParamsTest, TheViewGivesTheHorizontalTangentNormalAndAngle)
{
    Vector3f tangent, normal;
    // The identity view gives a quarter turn, pi / 2 = 1.5707964.
    EXPECT_FLOAT_EQ(ComputeBillboardVectors(Matrix4x4f::Identity(), tangent, normal), 1.5707964f);
    ExpectVector(tangent, Vector3f(-1, 0, 0));
    ExpectVector(normal, Vector3f(0, 0, 1));

    // Looking straight down: z = (0, 1, 0); the tangent is the view's x axis as it stands.
    Matrix4x4f down = Matrix4x4f::Identity();
    // The x axis is given length 2 to show that the tangent is not normalized in this case: it
    // comes back as (2, 0, 0).
    down.Get(0, 0) = 2.0f;
    down.Get(2, 1) = 1.0f;
    down.Get(2, 2) = 0.0f;
    ComputeBillboardVectors(down, tangent, normal);
    ExpectVector(tangent, Vector3f(2, 0, 0));
    ExpectVector(normal, Vector3f(0, 0, -1));

    // A view turned half round keeps the angle inside [0, 2 pi).
    Matrix4x4f turned = Matrix4x4f::Identity();
    // Negating both x and z is a half turn about the vertical axis. The angle becomes pi / 2 + pi
    // = 3 pi / 2 = 4.712389, not the equivalent -pi / 2.
    turned.Get(2, 2) = -1.0f;
    turned.Get(0, 0) = -1.0f;
    const float angle = ComputeBillboardVectors(turned, tangent, normal);
    EXPECT_NEAR(angle, 4.712389f, 1e-5f);
}

TEST_F(BillboardParamsTest, SetupWritesTheBuiltinsAndTheKeyword)
{
    SetupBillboardParams(keywords, builtins, true, Matrix4x4f::Identity(), Vector3f(1, 2, 3));
    EXPECT_TRUE(FacesCameraPosition());
    // One vector carries two things: the camera position in x, y, z and the angle in w.
    const Vector4f params = Builtin("quorl_BillboardCameraParams");
    EXPECT_EQ(Vector3f(params.x, params.y, params.z), Vector3f(1, 2, 3));
    EXPECT_FLOAT_EQ(params.w, 1.5707964f);
    EXPECT_FLOAT_EQ(Builtin("quorl_BillboardTangent").x, -1.0f);
    EXPECT_FLOAT_EQ(Builtin("quorl_BillboardNormal").z, 1.0f);
    // The second call shows that false actively switches the keyword off, rather than leaving it
    // as the first call set it.
    SetupBillboardParams(keywords, builtins, false, Matrix4x4f::Identity(), Vector3f());
    EXPECT_FALSE(FacesCameraPosition());
}

TEST_F(BillboardParamsTest, AScopeRestoresOnlyWhatItChanged)
{
    SetupBillboardParams(keywords, builtins, true, Matrix4x4f::Identity(), Vector3f(1, 2, 3));
    // A copy, not a reference, because the scope below overwrites the live vector and the test
    // compares against the old value at the end.
    const Vector4f cameraParams = Builtin("quorl_BillboardCameraParams");
    {
        BillboardParamsScope untouched(keywords, builtins);
        // Changed after the scope was made but without a Set. If Restore wrote back regardless,
        // the 9 would be lost.
        Builtin("quorl_BillboardCameraParams").x = 9.0f;
        untouched.Restore();
        EXPECT_EQ(Builtin("quorl_BillboardCameraParams").x, 9.0f) << "a scope never set restores nothing";
        // Puts the original back, since the second scope has to save and restore this value and
        // not the 9.
        Builtin("quorl_BillboardCameraParams") = cameraParams;
    }
    BillboardParamsScope scope(keywords, builtins);
    Matrix4x4f shadowView = Matrix4x4f::Identity();
    shadowView.Get(2, 2) = -1.0f;
    // Changes the keyword as well as the vectors, so Restore has to bring back both.
    scope.Set(false, shadowView, Vector3f());
    EXPECT_FALSE(FacesCameraPosition());
    scope.Restore();
    EXPECT_TRUE(FacesCameraPosition());
    const Vector4f restored = Builtin("quorl_BillboardCameraParams");
    EXPECT_TRUE(restored == cameraParams);
}
