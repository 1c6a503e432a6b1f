/*
 * Checks how a graphics device keeps its world, view and projection matrices and what it derives
 * from them. The fixture runs its tests once per clip-space convention, switching a global
 * capability, and feeds numbered matrices through the setters of a recording device. Results are
 * compared bit for bit with a hand-written conversion or a product made here. Dirty bits link the
 * setters to the lazily rebuilt world-view matrix, so several tests clear or read them between
 * steps. The last test copies the state of one device to another and checks what travels and what
 * stays behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// Sixteen consecutive values leave no two elements equal, so a transposed, shifted or half-copied
// matrix can't pass as the right one. Numbered(20) holds 20 to 35.
Matrix4x4f Numbered(float first)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = first + static_cast<float>(i);
    return m;
}

// The comparison is bitwise, without a tolerance: 0.0 and -0.0 count as different, and an expected
// value has to be computed with the same float operations as the tested one.
bool Same(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// The order matters: the result is a * b, so callers pass the matrix that is applied last first,
// as in projection times view.
Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result *= b;
    return result;
}

// The projection in the device convention, worked out by hand.
Matrix4x4f DeviceConvention(Matrix4x4f m, bool usesGLClipSpace, bool flipped)
{
    if (usesGLClipSpace)
        return m;
    for (int column = 0; column < 4; ++column)
    {
        // Row 1 is negated across all four columns, that is elements 1, 5, 9 and 13.
        if (flipped)
            m[column * 4 + 1] = -m[column * 4 + 1];
        // Depth moves from the range -w..w to 0..w by averaging the z and w rows. For
        // Numbered(20), column 0 gives 0.5 * 22 + 0.5 * 23 = 22.5.
        m[column * 4 + 2] = 0.5f * m[column * 4 + 2] + 0.5f * m[column * 4 + 3];
    }
    return m;
}

class DeviceTransformStateTests : public ::testing::TestWithParam<bool>
{
protected:
    // The capability is global, so the destructor puts it back to false for whatever test runs
    // next. Members are built before this body runs: device is constructed before the parameter
    // takes effect, and the setters called later are what see it.
    DeviceTransformStateTests() { GetDeviceCapabilities().usesGLClipSpace = GetParam(); }
    ~DeviceTransformStateTests() override { GetDeviceCapabilities().usesGLClipSpace = false; }

    RecordingGfxDevice device;
    const Matrix4x4f view = Numbered(1.0f);
    const Matrix4x4f projection = Numbered(20.0f);
};

TEST_P(DeviceTransformStateTests, SetViewMatrixResetsTheWorldMatrixAndMarksBothDirty)
{
    device.SetWorldMatrix(Numbered(5.0f));
    // Clears the bits left by construction and SetWorldMatrix, so those checked below come from
    // SetViewMatrix alone.
    device.ClearTransformDirtyBits(~0u);
    device.SetViewMatrix(view);
    EXPECT_TRUE(Same(device.GetWorldMatrix(), Matrix4x4f::Identity()));
    EXPECT_EQ(device.GetTransformDirtyBits(), uint32_t(kWorldMatrixDirty | kViewMatrixDirty));
    EXPECT_TRUE(Same(device.GetViewMatrix(), view));
}

TEST_P(DeviceTransformStateTests, ProjectionIsKeptAsPassedAndConvertedForTheDevice)
{
    for (bool flipped : { false, true })
    {
        // The flip is set before the projection, so SetProjectionMatrix has to apply it while
        // converting.
        device.SetProjectionFlip(flipped);
        device.SetProjectionMatrix(projection);
        EXPECT_TRUE(Same(device.GetProjectionMatrix(), projection));
        EXPECT_TRUE(Same(device.GetDeviceProjectionMatrix(), DeviceConvention(projection, GetParam(), flipped))) << flipped;
        EXPECT_NE(device.GetTransformDirtyBits() & kProjectionMatrixDirty, 0u);
    }
}

TEST_P(DeviceTransformStateTests, ClipSpaceConversionLeavesGLMatricesAlone)
{
    for (bool flipped : { false, true })
    {
        Matrix4x4f m = projection;
        // Converts in place and takes the convention as an argument. In the GL case the matrix
        // comes back unchanged even with flipped set.
        device.CalculateDeviceProjectionMatrix(m, GetParam(), flipped);
        EXPECT_TRUE(Same(m, DeviceConvention(projection, GetParam(), flipped)));
    }
}

TEST_P(DeviceTransformStateTests, FlipNegatesTheYScaleAndTranslationOnce)
{
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    const Matrix4x4f unflipped = device.GetDeviceProjectionMatrix();
    device.SetProjectionFlip(true);
    // The repeated call has to be a no-op; a second negation would bring back the unflipped
    // matrix.
    device.SetProjectionFlip(true);
    Matrix4x4f expected = unflipped;
    // Flipping a projection already set changes elements 5 and 13 alone, here 25 to -25 and 33 to
    // -33. Elements 1 and 9 keep their sign, unlike in DeviceConvention.
    expected[5] = -expected[5];
    expected[13] = -expected[13];
    EXPECT_TRUE(Same(device.GetDeviceProjectionMatrix(), expected));
    EXPECT_EQ(device.GetBuiltinState().vectors[kShaderVecProjectionParams].x, -1.0f);
    // The flip refreshes the combined matrix by itself; no UpdateViewProjectionMatrix call is
    // needed here.
    EXPECT_TRUE(Same(device.GetBuiltinState().matrices[kShaderMatViewProj], Product(expected, view)));
    device.SetProjectionFlip(false);
    EXPECT_TRUE(Same(device.GetDeviceProjectionMatrix(), unflipped));
    EXPECT_EQ(device.GetBuiltinState().vectors[kShaderVecProjectionParams].x, 1.0f);
}

TEST_P(DeviceTransformStateTests, WorldViewIsRecomputedOnlyAfterWorldOrViewChanges)
{
    device.SetViewMatrix(view);
    device.SetWorldMatrix(Numbered(3.0f));
    // Reading the product is what rebuilds it and clears the world and view bits.
    const Matrix4x4f worldView = device.GetWorldViewMatrix();
    EXPECT_TRUE(Same(worldView, Product(view, Numbered(3.0f))));
    EXPECT_EQ(device.GetTransformDirtyBits() & (kWorldMatrixDirty | kViewMatrixDirty), 0u);

    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Numbered(7.0f));
    // With the world bit cleared by hand the getter returns the cached product, although the world
    // matrix is now Numbered(7). The bits decide, not a comparison of matrices.
    device.ClearTransformDirtyBits(kWorldMatrixDirty);
    EXPECT_TRUE(Same(device.GetWorldViewMatrix(), worldView)) << "only the projection is marked dirty";
}

TEST_P(DeviceTransformStateTests, ViewProjectionIsStaleAfterSetProjectionUntilUpdated)
{
    device.SetViewMatrix(view);
    const Matrix4x4f before = device.GetBuiltinState().matrices[kShaderMatViewProj];
    device.SetProjectionMatrix(projection);
    EXPECT_TRUE(Same(device.GetBuiltinState().matrices[kShaderMatViewProj], before));
    device.UpdateViewProjectionMatrix();
    EXPECT_TRUE(Same(device.GetBuiltinState().matrices[kShaderMatViewProj], Product(device.GetDeviceProjectionMatrix(), view)));
}

INSTANTIATE_TEST_SUITE_P(ClipSpaces, DeviceTransformStateTests, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "GL" : "ZeroToOne"; });

TEST(DeviceTransformCopyTests, CopiesExactlyTheClientsSharedState)
{
    RecordingGfxDevice client;
    RecordingGfxDevice real;
    client.GetBuiltinState().vectors[121] = Vector4f(1, 2, 3, 4);
    client.SetViewMatrix(Numbered(1.0f));
    client.SetProjectionMatrix(Numbered(20.0f));
    client.GetBuiltinState().matrices[17] = Numbered(40.0f);
    client.GetBuiltinState().textures[26].textureId = 99;
    client.SetProjectionFlip(true);
    client.SetUserBackfaceMode(true);
    client.SetForceCullMode(2);
    client.SetGlobalDepthBias(1.5f, 2.5f);
    client.SetWorldMatrix(Numbered(60.0f));
    client.SetStencilRefBits(8);

    real.CopyTransformStateFrom(client);

    // Compares the whole struct at once, so the direct writes to a vector, a matrix and a texture
    // slot must arrive along with what the setters stored.
    EXPECT_EQ(0, std::memcmp(&real.GetBuiltinState(), &client.GetBuiltinState(), sizeof(BuiltinShaderState)));
    EXPECT_TRUE(real.GetInvertProjectionMatrix());
    EXPECT_TRUE(real.GetUserBackfaceMode());
    EXPECT_EQ(real.GetForceCullMode(), 2);
    EXPECT_EQ(real.GetGlobalDepthBias(), 1.5f);
    EXPECT_EQ(real.GetGlobalSlopeDepthBias(), 2.5f);
    EXPECT_FALSE(Same(real.GetWorldMatrix(), client.GetWorldMatrix())) << "the world matrix is not copied";
    EXPECT_FALSE(Same(real.GetProjectionMatrix(), client.GetProjectionMatrix())) << "nor the projection as passed in";
    // The client has set its world matrix and stencil bits, yet the target ends with no dirty bits
    // and a stencil value of 0.
    EXPECT_EQ(real.GetTransformDirtyBits(), 0u);
    EXPECT_EQ(real.GetStencilRefBits(), 0);
}
}
