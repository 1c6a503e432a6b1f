/*
 * Checks matrix products, inverses, projections, transposes, point transforms and the conversion
 * from quaternions. Fast routines are compared with a plain double-precision product, with exact
 * identities or with values known by hand. A tolerance of 0 is used where two paths must give
 * equal results, above all when the output overwrites an input. Random inputs come from fixed
 * seeds, so a failure can be repeated, and TRS supplies invertible affine matrices with known
 * scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Math/TransformPoints.h"

namespace
{
Matrix4x4f RandomMatrix(std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    Matrix4x4f m;
    for (float& v : m.m_Data)
        v = dist(rng);
    return m;
}

// Reference product, row by column. Sums are kept in double and rounded to float once per element,
// so its error stays well below the tolerances used with it.
Matrix4x4f NaiveProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += double(a.Get(r, k)) * b.Get(k, c);
            out.Get(r, c) = float(sum);
        }
    return out;
}

bool AllZero(const Matrix4x4f& m)
{
    // Negative zero passes, while NaN compares unequal to 0 and fails.
    for (float v : m.m_Data)
        if (v != 0.0f)
            return false;
    return true;
}

Matrix4x4f TRS(float angle)
{
    Matrix4x4f m;
    // The quaternion has squared length 1 + 0.09 + 0.01 = 1.1 before Normalize. Without it the
    // matrix would not be a pure rotation times the scale, and the determinant test would not get
    // 3.
    m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(std::sin(angle), 0.3f, 0.1f, std::cos(angle))),
             Vector3f(2, 0.5f, 3));
    return m;
}
}

TEST(Matrix4x4f, ProductsMatchNaiveProductAndMayAliasTheirInputs)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i)
    {
        const Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng);
        Matrix4x4f out;
        MultiplyMatrices4x4(&a, &b, &out);
        EXPECT_TRUE(CompareApproximately(out, NaiveProduct(a, b), 1e-5f));

        Matrix4x4f aliased = a;
        // The output is also the left factor. Writing a result element before all reads of the old
        // ones are done would spoil later elements, so the match has to be exact.
        MultiplyMatrices4x4(&aliased, &b, &aliased);
        EXPECT_TRUE(CompareApproximately(aliased, out, 0.0f));
        Matrix4x4f viaOperator = a;
        viaOperator *= b;
        EXPECT_TRUE(CompareApproximately(viaOperator, out, 0.0f));
    }
}

TEST(Matrix4x4f, ProductColumnsAreAProductThenThreeFusedMultiplyAdds)
{
    std::mt19937 rng(21);
    const Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng);
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float expected = a.Get(r, 0) * b.Get(0, c);
            // The comparison is exact, so the order of the terms is part of the contract: column 0
            // of a first, then 1, 2 and 3. A fused step rounds once, and separate multiply and
            // add, or another order, can change the last bit.
            for (int k = 1; k < 4; ++k)
                expected = std::fma(a.Get(r, k), b.Get(k, c), expected);
            EXPECT_EQ(out.Get(r, c), expected);
        }
}

TEST(Matrix4x4f, ArrayProductsWithBaseMayWriteOverA)
{
    std::mt19937 rng(11);
    const Matrix4x4f base = RandomMatrix(rng);
    Matrix4x4f a[5], b[5], separate[5];
    for (int i = 0; i < 5; ++i)
    {
        a[i] = RandomMatrix(rng);
        b[i] = RandomMatrix(rng);
    }
    // Computes base * a[i] * b[i]. This separate result must be made and checked before the next
    // call, which replaces the contents of a.
    MultiplyMatrixArrayWithBase4x4(&base, a, b, separate, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CompareApproximately(separate[i], NaiveProduct(NaiveProduct(base, a[i]), b[i]), 1e-4f));
    MultiplyMatrixArrayWithBase4x4(&base, a, b, a, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CompareApproximately(a[i], separate[i], 0.0f));

    Matrix4x4f pairs[5];
    // The left factors are already triple products with elements up to 128 in size, so the
    // tolerance is wider here.
    MultiplyMatrixArray4x4(separate, b, pairs, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CompareApproximately(pairs[i], NaiveProduct(separate[i], b[i]), 1e-3f));
}

TEST(Matrix4x4f, AffineProductIgnoresRowThree)
{
    Matrix4x4f a = TRS(0.3f), b = TRS(1.1f);
    Matrix4x4f expected;
    MultiplyMatrices4x4(&a, &b, &expected);
    // Set after the expected product was taken, which needs the proper last row of 0, 0, 0, 1. The
    // affine routine must treat that row as given and not read it.
    a.Get(3, 0) = 5.0f; // garbage in row 3 must not matter
    Matrix4x4f out;
    MultiplyMatrices3x4(a, b, out);
    EXPECT_TRUE(CompareApproximately(out, expected, 1e-5f));
}

TEST(Matrix4x4f, InvertFullOfIdentityAndAliasedOut)
{
    Matrix4x4f identity = Matrix4x4f::Identity(), out;
    EXPECT_TRUE(identity.InvertFull(out));
    EXPECT_TRUE(CompareApproximately(out, identity, 0.0f));

    std::mt19937 rng(3);
    for (int i = 0; i < 20; ++i)
    {
        Matrix4x4f m = RandomMatrix(rng), separate;
        ASSERT_TRUE(m.InvertFull(separate));
        Matrix4x4f product;
        MultiplyMatrices4x4(&m, &separate, &product);
        EXPECT_TRUE(CompareApproximately(product, identity, 1e-3f));
        Matrix4x4f inPlace = m;
        EXPECT_TRUE(inPlace.InvertFull(inPlace));
        // Inverting in place must match the separate result exactly, so no input element may be
        // overwritten while it is still needed.
        EXPECT_TRUE(CompareApproximately(inPlace, separate, 0.0f));
    }
}

TEST(Matrix4x4f, InvertFullFailsWithZerosOnSingularMatrix)
{
    Matrix4x4f m = TRS(0.4f);
    for (int c = 0; c < 4; ++c)
        m.Get(2, c) = m.Get(1, c); // two equal rows
    // Starts as identity so that all zeros afterwards prove the failed inversion cleared the
    // output.
    Matrix4x4f out = Matrix4x4f::Identity();
    EXPECT_FALSE(m.InvertFull(out));
    EXPECT_TRUE(AllZero(out));
}

TEST(Matrix4x4f, InvertAffineDeterminantThreshold)
{
    struct Case
    {
        float scale;
        bool succeeds;
    };
    // The determinant of a uniform scale is its cube: 0.0001 gives 1e-12 and is accepted, 0.00001
    // gives 1e-15 and is refused. The limit therefore lies between those two.
    for (const Case& c : {Case{0.0001f, true}, Case{0.00001f, false}, Case{3.0f, true}})
    {
        Matrix4x4f m, out;
        m.SetScale(Vector3f(c.scale, c.scale, c.scale));
        EXPECT_EQ(m.InvertAffine(out), c.succeeds) << c.scale;
        if (!c.succeeds)
            EXPECT_TRUE(AllZero(out));
        else
            EXPECT_NEAR(out[0], 1.0f / c.scale, 1.0f / c.scale * 1e-6f);
    }
}

TEST(Matrix4x4f, InvertAffineInvertsTRS)
{
    const Matrix4x4f m = TRS(0.7f);
    Matrix4x4f inverse, product;
    ASSERT_TRUE(m.InvertAffine(inverse));
    MultiplyMatrices4x4(&m, &inverse, &product);
    EXPECT_TRUE(CompareApproximately(product, Matrix4x4f::Identity(), 1e-5f));
}

TEST(Matrix4x4f, SetTRInverseUndoesSetTranslateRotate)
{
    const Quaternionf q = Normalize(Quaternionf(0.2f, -0.5f, 0.3f, 0.8f));
    const Vector3f pos(4, 5, -6);
    Matrix4x4f forward, inverse, product;
    forward.SetTranslateRotate(pos, q);
    // Built directly from position and rotation, without a general inversion. There is no scale,
    // so it undoes SetTranslateRotate but not a full SetTRS.
    inverse.SetTRInverse(pos, q);
    MultiplyMatrices4x4(&inverse, &forward, &product);
    EXPECT_TRUE(CompareApproximately(product, Matrix4x4f::Identity(), 1e-5f));
}

TEST(Matrix4x4f, ScaleAndTranslatePostMultiply)
{
    const Matrix4x4f base = TRS(0.2f);
    Matrix4x4f scaled = base, scale, expected;
    // Equals base * scale, not scale * base, so the scale acts along the matrix's own axes before
    // its rotation. Translate below follows the same order.
    scaled.Scale(Vector3f(2, 3, 4));
    scale.SetScale(Vector3f(2, 3, 4));
    MultiplyMatrices4x4(&base, &scale, &expected);
    EXPECT_TRUE(CompareApproximately(scaled, expected, 1e-5f));

    Matrix4x4f translated = base, translate;
    translated.Translate(Vector3f(1, 2, 3));
    translate.SetTranslate(Vector3f(1, 2, 3));
    MultiplyMatrices4x4(&base, &translate, &expected);
    EXPECT_TRUE(CompareApproximately(translated, expected, 1e-5f));
}

TEST(Matrix4x4f, DeterminantOfTRSIsProductOfScales)
{
    // A rotation has determinant 1 and translation does not contribute, so the scales alone give 2
    // * 0.5 * 3 = 3 at any angle.
    EXPECT_NEAR(TRS(0.9f).GetDeterminant(), 2.0f * 0.5f * 3.0f, 1e-5f);
    Matrix4x4f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_EQ(singular.GetDeterminant(), 0.0f);
}

TEST(Matrix4x4f, Projections)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    // 1 / tan(30 degrees), half of the 60 degree vertical angle. Elements are stored by column, so
    // index 11 is row 3 of column 2, and its -1 makes w equal to -z.
    EXPECT_NEAR(perspective[5], 1.7320508f, 1e-6f);
    EXPECT_EQ(perspective[15], 0.0f);
    EXPECT_EQ(perspective[11], -1.0f);

    Matrix4x4f frustum, ninety;
    // SetFrustum takes top before bottom, the reverse of SetOrtho. A half height of 1 at near
    // distance 1 is tan(45 degrees), hence the match with 90 degrees.
    frustum.SetFrustum(-1, 1, 1, -1, 1, 10);
    ninety.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_TRUE(CompareApproximately(frustum, ninety, 1e-6f));

    Matrix4x4f ortho;
    ortho.SetOrtho(-2, 2, -1, 1, 0.5f, 10.0f);
    // The far plane at z = -10 maps to depth 1, and below the left edge at x = -2 maps to -1.
    EXPECT_NEAR(ortho.MultiplyPoint3(Vector3f(2, 1, -10)).z, 1.0f, 1e-6f);
    EXPECT_NEAR(ortho.MultiplyPoint3(Vector3f(-2, -1, -0.5f)).x, -1.0f, 1e-6f);
}

TEST(Matrix4x4f, AdjustDepthRange)
{
    Matrix4x4f ortho, adjusted;
    ortho.SetOrtho(-3, 3, -2, 2, 0.1f, 100.0f);
    adjusted = ortho;
    // The first argument is the near distance the matrix was built with, followed by the new near
    // and far. For the orthographic case, element 10 becomes -2 / (50 - 1). The x and y elements
    // must stay identical.
    adjusted.AdjustDepthRange(0.1f, 1.0f, 50.0f);
    for (int i : {0, 5, 12, 13})
        EXPECT_EQ(adjusted[i], ortho[i]);
    EXPECT_FLOAT_EQ(adjusted[10], -2.0f / 49.0f);

    Matrix4x4f perspective, expected;
    perspective.SetPerspective(70.0f, 1.5f, 0.3f, 1000.0f);
    adjusted = perspective;
    adjusted.AdjustDepthRange(0.3f, 2.0f, 80.0f);
    // An adjusted perspective must equal one built from the start with the new planes and the same
    // angle and aspect.
    expected.SetPerspective(70.0f, 1.5f, 2.0f, 80.0f);
    for (int i : {0, 5, 8, 9, 10, 14})
        EXPECT_NEAR(adjusted[i], expected[i], 1e-5f) << i;
}

TEST(Matrix4x4f, CompareApproximatelyWithZeroTolerance)
{
    Matrix4x4f a = TRS(0.1f), b = a;
    EXPECT_TRUE(CompareApproximately(a, b, 0.0f));
    // The smallest possible change to one element already has to fail at tolerance 0.
    b[7] = std::nextafter(b[7], 1.0f);
    EXPECT_FALSE(CompareApproximately(a, b, 0.0f));
    b = a;
    // NaN at the same place in both matrices still counts as different, even with a tolerance of
    // 1, so a broken matrix cannot pass as equal to itself.
    b[3] = NAN;
    a[3] = NAN;
    EXPECT_FALSE(CompareApproximately(a, b, 1.0f));
}

TEST(Matrix4x4f, TransposeMayBeInPlaceAndBasisTransposedIsTransposeOfBasis)
{
    const Matrix4x4f m = TRS(0.5f);
    Matrix4x4f t;
    TransposeMatrix4x4(m.m_Data, t.m_Data);
    Matrix4x4f inPlace = m;
    inPlace.Transpose();
    EXPECT_TRUE(CompareApproximately(inPlace, t, 0.0f));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t.Get(r, c), m.Get(c, r));

    Matrix4x4f basis, transposedBasis;
    basis.SetBasis(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    transposedBasis.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    basis.Transpose();
    EXPECT_TRUE(CompareApproximately(basis, transposedBasis, 0.0f));
}

TEST(Matrix4x4f, TransformPointsWithStrides)
{
    const Matrix4x4f m = TRS(0.3f);
    struct Padded
    {
        Vector3f v;
        float pad;
    };
    Padded in[3] = {{Vector3f(1, 2, 3), 0}, {Vector3f(-1, 0, 4), 0}, {Vector3f(0, 0, 0), 0}};
    Padded out[3] = {};
    // Strides are in bytes and step from one Padded to the next, past the pad. TransformPoints3x3
    // below takes no stride, so it gets a packed copy.
    TransformPoints3x4(m, &in[0].v, sizeof(Padded), &out[0].v, sizeof(Padded), 3);
    Vector3f rotated[3];
    const Vector3f packed[3] = {in[0].v, in[1].v, in[2].v};
    TransformPoints3x3(m, packed, rotated, 3);
    for (int i = 0; i < 3; ++i)
    {
        // Points receive the translation and the 3x3 version leaves it out: the input (0, 0, 0)
        // gives (1, -2, 3) here and zero below.
        EXPECT_EQ(out[i].v, m.MultiplyPoint3(in[i].v));
        EXPECT_EQ(rotated[i], m.MultiplyVector3(in[i].v));
    }
}

TEST(Matrix3x3f, InvertAndInvertTranspose)
{
    Matrix3x3f m(TRS(0.6f));
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    const Vector3f v(1, 2, 3);
    const Vector3f back = inverse.MultiplyVector3(m.MultiplyVector3(v));
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.z, 3.0f, 1e-5f);

    Matrix3x3f singular;
    // The second vector is twice the first, so the determinant is 0. The failed call must
    // overwrite the matrix itself with zeros.
    singular.SetBasis(Vector3f(1, 2, 3), Vector3f(2, 4, 6), Vector3f(0, 0, 1));
    EXPECT_FALSE(singular.InvertTranspose());
    for (float value : singular.m_Data)
        EXPECT_EQ(value, 0.0f);
}

TEST(QuaternionToMatrix, MatchesAxisRotation)
{
    // A quaternion stores the sine and cosine of half the angle, so 90 degrees needs pi / 4 here.
    const float half = 0.25f * 3.14159265f; // 90 degrees about y
    Matrix4x4f m;
    QuaternionToMatrix(Quaternionf(0, std::sin(half), 0, std::cos(half)), m);
    const Vector3f x = m.MultiplyVector3(Vector3f(1, 0, 0));
    EXPECT_NEAR(x.z, -1.0f, 1e-6f); // left-handed, y up: +x turns to -z
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[12], 0.0f);
}
