/*
 * Checks the four decode values for each lightmap or texture encoding in gamma and linear space,
 * with and without an intensity. One table drives two functions: a NAN intensity selects the plain
 * one, another value the one that takes an intensity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Graphics/Texture/HDRDecode.h"

TEST(HDRDecode, ValuesPerEncodingAndColorSpace)
{
    struct Case
    {
        int32_t encoding;
        bool linear;
        float intensity;  // NAN: ComputeHDRDecodeValues
        // Encoding 1 scales by 2, so intensity 3 gives 6, and linear space raises the product to
        // 2.2: 2 becomes 4.594794. Encoding 2 scales by 5 and puts the exponent in y. Encoding 0
        // in linear space converts the intensity itself, with a straight segment for small values
        // such as 0.02.
        Vector4f expected;
    } cases[] = {
        {1, false, NAN, {2.0f, 0.01f, 0, 0}},
        {7, true, NAN, {4.594794f, 0.01f, 0, 0}},
        {2, false, NAN, {5.0f, 1.0f, 0, 0}},
        {5, true, NAN, {34.493244f, 2.2f, 0, 0}},
        {4, true, NAN, {2.0f, 0.01f, -1.0f, 0}},
        {0, true, NAN, {1.0f, 0.01f, 0, 0}},
        {6, false, NAN, {1.0f, 0.01f, 0, 0}},
        {0, false, 0.5f, {0.5f, 0.01f, 0, 0}},
        {0, true, 1.5f, {powf(1.5f, 2.2f), 0.01f, 0, 0}},
        {0, true, 0.02f, {0.02f / 12.92f, 0.01f, 0, 0}},
        {0, true, 0.5f, {powf((0.5f + 0.055f) / 1.055f, 2.4f), 0.01f, 0, 0}},
        {1, false, 3.0f, {6.0f, 0.01f, 0, 0}},
        {1, true, 1.0f, {powf(2.0f, 2.2f), 0.01f, 0, 0}},
        {2, false, 3.0f, {15.0f, 1.0f, 0, 0}},
        {2, true, 1.0f, {34.493244f, 2.2f, 0, 0}},
        {4, true, 7.0f, {2.0f, 0.01f, -1.0f, 0}},
        {4, false, 7.0f, {2.0f, 0.01f, -1.0f, 0}},
        {3, true, 7.0f, {1.0f, 0.01f, 0, 0}},
        {9, false, 7.0f, {1.0f, 0.01f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // NAN compares unequal even to itself, so std::isnan is needed to pick the function.
        const Vector4f v = std::isnan(c.intensity) ? ComputeHDRDecodeValues(c.encoding, c.linear)
                                                   : ComputeHDRDecodeValuesWithIntensity(c.encoding, c.linear, c.intensity);
        SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << " linear " << c.linear << " intensity " << c.intensity);
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
        EXPECT_FLOAT_EQ(v.z, c.expected.z);
        EXPECT_EQ(v.w, 0.0f);
    }
}
