/*
 * Runs SpriteTurn and Quaternion::Euler on the same table of angle triples and compares the two
 * quaternions component by component. Each float is first reinterpreted as its 32-bit pattern
 * through BitsOf, so the check has no tolerance. A trace names the triple that failed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "Game/Sprites/SpriteTurn.h"

namespace
{
using QuorlEngine::Quaternion;
using QuorlEngine::Vector3;

struct TurnBits
{
    uint32_t x, y, z, w;
};

// Patterns rather than floats: a float comparison would fail on two identical NaNs and would pass
// 0.0f against -0.0f.
TurnBits BitsOf(Quaternion q) { return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z), std::bit_cast<uint32_t>(q.w)}; }

// A sprite's turn must be the engine's conversion of its angles to the bit: the model's rotation,
// the quads' and the physics pose all come from it, and replays compare them exactly.
TEST(GameSpritesTurn, IsTheEnginesConversionOfTheAnglesBitForBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Turns about y alone, from subnormal to infinite and NaN, stand beside triples whose x or z
    // is a signed zero, subnormal or plainly nonzero.
    const Vector3 cases[] = {
        {0.0f, 90.0f, 0.0f},      {0.0f, -37.25f, 0.0f},   {0.0f, 359.99f, 0.0f},  {0.0f, 1.0e-30f, 0.0f},
        {0.0f, 1.0e-44f, 0.0f},   {0.0f, 7.0e5f, 0.0f},    {0.0f, 3.0e38f, 0.0f},  {0.0f, inf, 0.0f},
        {0.0f, nan, 0.0f},        {0.0f, 0.0f, 0.0f},      {0.0f, -0.0f, 0.0f},    {-0.0f, 45.0f, 0.0f},
        {0.0f, 45.0f, -0.0f},     {10.0f, 45.0f, 0.0f},    {0.0f, 45.0f, 10.0f},   {0.0f, 0.0f, 30.0f},
        {1.0e-44f, 45.0f, 0.0f},  {12.5f, -200.0f, 77.0f}, {0.0f, 1.0e-40f, 0.0f},  {0.0f, -inf, 0.0f},
        {0.0f, -nan, 0.0f},       {0.0f, -3.0e38f, 0.0f},
    };
    for (const Vector3& degrees : cases)
    {
        SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
        const TurnBits expected = BitsOf(Quaternion::Euler(degrees));
        const TurnBits turned = BitsOf(Game::SpriteTurn(degrees));
        EXPECT_EQ(turned.x, expected.x);
        EXPECT_EQ(turned.y, expected.y);
        EXPECT_EQ(turned.z, expected.z);
        EXPECT_EQ(turned.w, expected.w);
    }
}
}
