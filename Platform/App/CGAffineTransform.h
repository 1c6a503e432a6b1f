/*
 * Builds, chains and inverts 2-D transforms held as six floats, a plain value whose defaults are
 * the identity.
 */
#pragma once
#include <cmath>

// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct CGAffineTransform
{
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static CGAffineTransform Identity() { return CGAffineTransform{}; }
    static CGAffineTransform Zero() { return CGAffineTransform{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }
    // A quarter turn gives about {0, 1, -1, 0}, which sends (1, 0) to (0, 1).
    static CGAffineTransform MakeRotation(float radians)
    {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return CGAffineTransform{cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }
    // The comparison is exact, so a product that is off by rounding does not count as the
    // identity.
    bool IsIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f; }
};

// `first` applied, then `second`.
inline CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& first, const CGAffineTransform& second)
{
    // Order matters: a move by 10 and then a scale by 2 gives tx = 10 * 2 = 20, while the scale
    // first leaves tx = 10.
    return CGAffineTransform{first.a * second.a + first.b * second.c,
                             first.a * second.b + first.b * second.d,
                             first.c * second.a + first.d * second.c,
                             first.c * second.b + first.d * second.d,
                             first.tx * second.a + first.ty * second.c + second.tx,
                             first.tx * second.b + first.ty * second.d + second.ty};
}

// A singular transform is returned unchanged.
inline CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t)
{
    const float determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0.0f)
        return t;
    const float a = t.d / determinant;
    const float b = -t.b / determinant;
    const float c = -t.c / determinant;
    const float d = t.a / determinant;
    // The translation goes through the inverted linear part and is negated: for scale 2 and tx 10,
    // a is 0.5 and tx is -5, so 20 maps back to 5.
    return CGAffineTransform{a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}
