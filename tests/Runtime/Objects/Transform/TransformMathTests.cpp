/*
 * Checks world and local space conversions of transform chains against matrices and quaternions
 * worked out independently. Most expectations are compared within a tolerance, but stored
 * rotations are compared bit for bit. Mirrored, zero and non-uniform scales get cases of their
 * own, since world rotation, directions and inverse matrices treat them specially. Nodes come from
 * the shared fixture; the normalization test calls its function directly and needs none.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/Transform/TransformMath.h"

namespace
{
using namespace transformtest;

constexpr float kTolerance = 1e-4f;
constexpr float kHalfPi = 1.57079632679f;

// The axis may have any length except zero, as it is normalized first. An axis of (0, 2, 0) with a
// quarter turn gives about (0, 0.7071, 0, 0.7071).
Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const Vector3f n = Normalize(axis);
    const float s = std::sin(angle / 2);
    return Quaternionf(n.x * s, n.y * s, n.z * s, std::cos(angle / 2));
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Same rotation: q and -q are equal.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected)
{
    // Both inputs must be of unit length, as the dot product is then the cosine of half the angle
    // between them. A tolerance of 1e-4 lets through a difference of about 0.028 radians.
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, kTolerance)
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

class TransformMathTest : public TransformTest
{
};

TEST_F(TransformMathTest, ARootsWorldValuesAreItsLocalOnes)
{
    const Quaternionf rotation = AxisAngle(Vector3f(0, 1, 0), 0.5f);
    Transform& root = MakeNodeAt("root", nullptr, Vector3f(1, 2, 3), rotation, Vector3f(2, 2, 2));
    ExpectNear(root.GetWorldPosition(), Vector3f(1, 2, 3));
    ExpectSameRotation(root.GetWorldRotation(), rotation);
    Matrix4x4f expected;
    // The scale of 2 is left out on purpose: the matrices compared here carry only translation and
    // rotation.
    expected.SetTranslateRotate(Vector3f(1, 2, 3), rotation);
    EXPECT_TRUE(CompareApproximately(root.GetLocalToWorldMatrixNoScale(), expected, kTolerance));
    Matrix4x4f inverse;
    expected.InvertAffine(inverse);
    EXPECT_TRUE(CompareApproximately(root.GetWorldToLocalMatrixNoScale(), inverse, kTolerance));
}

// Position, rotation and the matrix of a chain of 12 against the product of its TRS matrices.
TEST_F(TransformMathTest, DeepChainMatchesTheProductOfLocalMatrices)
{
    // A null parent makes the first node the root; after that each new node becomes the parent of
    // the next.
    Transform* node = nullptr;
    Matrix4x4f expected = Matrix4x4f::Identity();
    Quaternionf expectedRotation = Quaternionf::Identity();
    for (int depth = 0; depth < 12; ++depth)
    {
        const Vector3f position(0.5f * depth, 1.0f, -0.25f * depth);
        const Quaternionf rotation = AxisAngle(Vector3f(1.0f, depth, 2.0f), 0.3f + 0.1f * depth);
        // Scales differ per axis and the nodes below are rotated, so the chain's matrix picks up
        // shear that no single position, rotation and scale could hold. At depth 3 the scale is
        // (1.03, 1, 1.06).
        const Vector3f scale(1.0f + 0.01f * depth, 1.0f, 1.0f + 0.02f * depth);
        node = &MakeNodeAt("node", node, position, rotation, scale);
        Matrix4x4f local;
        local.SetTRS(position, rotation, scale);
        // The local matrix is multiplied on the right, so a point passes through the deepest node
        // first and the root last.
        expected *= local;
        expectedRotation = expectedRotation * rotation;
    }
    EXPECT_TRUE(CompareApproximately(node->GetLocalToWorldMatrix(), expected, 1e-3f));
    ExpectNear(node->GetWorldPosition(), expected.GetPosition());
    ExpectNear(node->TransformPoint(Vector3f(1, 2, 3)), expected.MultiplyPoint3(Vector3f(1, 2, 3)));
    ExpectNear(node->InverseTransformPoint(node->TransformPoint(Vector3f(1, 2, 3))), Vector3f(1, 2, 3));
    const Matrix4x4f worldToLocal = node->GetWorldToLocalMatrix();
    Matrix4x4f product;
    // Multiplying by the hand-built matrix, not by the node's own, keeps an error shared by both
    // of the node's matrices from cancelling out.
    MultiplyMatrices4x4(&expected, &worldToLocal, &product);
    EXPECT_TRUE(CompareApproximately(product, Matrix4x4f::Identity(), 1e-3f));
}

TEST_F(TransformMathTest, AMirroringParentFlipsTheChildsRotationAndAMirroredGrandparentCancelsIt)
{
    const Quaternionf childRotation = AxisAngle(Vector3f(1, 2, 3), 0.7f);
    const Quaternionf parentRotation = AxisAngle(Vector3f(0, 0, 1), 0.4f);
    Transform& parent = MakeNodeAt("p", nullptr, Vector3f(), parentRotation, Vector3f(-1, 1, 1));
    Transform& child = MakeNodeAt("c", &parent, Vector3f(), childRotation, Vector3f(1, 1, 1));
    // A mirror on x turns a rotation (x, y, z, w) into (x, -y, -z, w). The parent's own rotation
    // is then applied to the flipped one, not flipped itself.
    const Quaternionf flipped(childRotation.x, -childRotation.y, -childRotation.z, childRotation.w);
    ExpectSameRotation(child.GetWorldRotation(), parentRotation * flipped);

    Transform& top = MakeNodeAt("g", nullptr, Vector3f(), Quaternionf::Identity(), Vector3f(-1, 1, 1));
    // With the parent and the new top both unrotated, the child's world rotation is its local one,
    // flipped or not, and nothing else.
    parent.SetLocalRotationAndNotify(Quaternionf::Identity());
    // Passing false keeps the parent's local scale of -1. Together with the -1 of its new father
    // the two mirrors cancel.
    ASSERT_TRUE(parent.SetParent(&top, false));
    ExpectSameRotation(child.GetWorldRotation(), childRotation);
}

TEST_F(TransformMathTest, DirectionsAreMirroredButKeepTheirLength)
{
    Transform& parent = MakeNodeAt("p", nullptr, Vector3f(5, 0, 0), Quaternionf::Identity(), Vector3f(-2, 1, 1));
    Transform& child = MakeNode("c", &parent);
    // Only the sign of the scale counts: x turns from 1 to -1, while the factor 2 and the offset
    // of 5 have no effect.
    ExpectNear(child.TransformDirection(Vector3f(1, 1, 0)), Vector3f(-1, 1, 0));
    parent.SetLocalScaleAndNotify(Vector3f(0, 1, 1));
    // A scale of zero has no sign to apply, so the direction comes through unchanged instead of
    // losing its x part.
    ExpectNear(child.TransformDirection(Vector3f(1, 1, 0)), Vector3f(1, 1, 0));
    ExpectNear(child.InverseTransformDirection(Vector3f(1, 1, 0)), Vector3f(1, 1, 0));
}

TEST_F(TransformMathTest, AZeroScaleCountsAsOneWhenGoingToLocalSpace)
{
    Transform& parent = MakeNodeAt("p", nullptr, Vector3f(1, 0, 0), Quaternionf::Identity(), Vector3f(0, 2, 1));
    Transform& child = MakeNodeAt("c", &parent, Vector3f(0, 1, 0), Quaternionf::Identity(), Vector3f(1, 1, 1));
    // Subtracting the position gives (3, 4, 4). Dividing by (1, 2, 1), with the zero replaced by
    // one, gives (3, 2, 4).
    ExpectNear(parent.InverseTransformPoint(Vector3f(4, 4, 4)), Vector3f(3, 2, 4));
    // Below a parent with a zero axis the whole 3x3 part is exactly the identity: even the
    // parent's scale of 2 on y does not appear as one half.
    const Matrix4x4f worldToLocal = child.GetWorldToLocalMatrix();
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(worldToLocal.Get(row, column), row == column ? 1.0f : 0.0f);
    }
    // The child's world position is (1, 2, 0), since its local y of 1 is doubled by the parent, so
    // the translation is (-1, -2, 0).
    ExpectNear(worldToLocal.GetPosition(), -child.GetWorldPosition());
}

TEST_F(TransformMathTest, LossyScaleFollowsTheParentsAxesNotTheComponentProduct)
{
    Transform& parent = MakeNodeAt("p", nullptr, Vector3f(), Quaternionf::Identity(), Vector3f(1, 3, 1));
    Transform& child = MakeNodeAt("c", &parent, Vector3f(), AxisAngle(Vector3f(0, 0, 1), kHalfPi), Vector3f(2, 1, 1));
    // The quarter turn lays the child's x axis along the parent's y, giving 2 * 3 = 6, and its y
    // along the parent's x, giving 1. Multiplying component by component would give (2, 3, 1).
    ExpectNear(child.GetWorldScaleLossy(), Vector3f(6, 1, 1));
}

TEST_F(TransformMathTest, RotationAboutAWorldAxis)
{
    Transform& a = MakeNode("a");
    Transform& b = MakeNode("b");
    // An axis of zero length has no direction, so the call must leave the rotation exactly as it
    // was.
    a.RotateAroundWorldAxis(Vector3f(0, 0, 0), 1.0f);
    EXPECT_EQ(a.GetLocalRotation(), Quaternionf::Identity());
    // The axis length of 2 must not change the angle: node b, turned about the unit axis, has to
    // end up with the same rotation.
    a.RotateAroundWorldAxis(Vector3f(0, 2, 0), kHalfPi);
    b.RotateAroundWorldAxis(Vector3f(0, 1, 0), kHalfPi);
    ExpectSameRotation(a.GetWorldRotation(), b.GetWorldRotation());
    ExpectSameRotation(a.GetWorldRotation(), AxisAngle(Vector3f(0, 1, 0), kHalfPi));
    ExpectNear(a.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1));
}

TEST_F(TransformMathTest, WorldSettersGoThroughTheParentChain)
{
    Transform& parent = MakeNodeAt("p", nullptr, Vector3f(10, 0, 0), AxisAngle(Vector3f(0, 1, 0), kHalfPi), Vector3f(2, 2, 2));
    Transform& child = MakeNode("c", &parent, true);
    HeardMessages().clear();
    child.SetWorldPositionAndRotation(Vector3f(10, 0, -4), Quaternionf::Identity());
    ExpectNear(child.GetWorldPosition(), Vector3f(10, 0, -4));
    ExpectSameRotation(child.GetWorldRotation(), Quaternionf::Identity());
    // Going forward again, (2, 0, 0) is scaled to (4, 0, 0), turned to (0, 0, -4) and moved by 10
    // on x, which gives the requested point.
    ExpectNear(child.GetLocalPosition(), Vector3f(2, 0, 0));
    // The combined setter announces both changes in one message, with the position and rotation
    // bits together.
    ASSERT_EQ(HeardMessages().size(), 1u);
    EXPECT_EQ(HeardMessages()[0].argument, 0x03);
}

// A root stores a world rotation as it is and an entry below a parent the local rotation under its
// chain: either way bit for bit what the write of the position and rotation together stores, and
// announced only when the stored value changed.
TEST_F(TransformMathTest, AWorldRotationIsStoredAsTheWriteOfThePoseStoresIt)
{
    // One turn of unit length, one that is shorter, and one of zero length, so that any
    // normalizing has to agree on both paths.
    const Quaternionf turns[] = {AxisAngle(Vector3f(0, 1, 0), 0.3f), Quaternionf(0.1f, 0.2f, 0.3f, 0.4f), Quaternionf(0, 0, 0, 0)};
    for (bool underParent : {false, true})
    {
        for (const Quaternionf& turn : turns)
        {
            SCOPED_TRACE(testing::Message() << (underParent ? "below a parent " : "a root ") << turn.x << " " << turn.w);
            Transform* parent = underParent ? &MakeNodeAt("p", nullptr, Vector3f(1, 0, 0), AxisAngle(Vector3f(1, 1, 0), 0.7f), Vector3f(2, 2, 2))
                                            : nullptr;
            Transform& turned = MakeNode("turned", parent, true);
            Transform& placed = MakeNode("placed", parent);
            HeardMessages().clear();
            turned.SetWorldRotation(turn);
            // The node is given its own current world position, which leaves the rotation as the
            // only new input to the combined write.
            placed.SetWorldPositionAndRotation(placed.GetWorldPosition(), turn);
            // Comparing bits also separates 0 from -0, which compare equal as floats.
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(std::bit_cast<uint32_t>(turned.GetLocalRotation()[c]), std::bit_cast<uint32_t>(placed.GetLocalRotation()[c])) << c;
            const std::vector<Heard> heard = HeardBy(turned, "OnTransformChanged");
            // A new node starts at the identity, so a write that stores the identity again counts
            // as no change and must stay silent. The expectation is taken from the stored value,
            // not from the input.
            const bool changed = !(turned.GetLocalRotation() == Quaternionf::Identity());
            ASSERT_EQ(heard.size(), changed ? 1u : 0u);
            if (changed)
            {
                EXPECT_EQ(heard[0].argument, kTransformRotationChanged);
            }
        }
    }
}

TEST_F(TransformMathTest, KeepingTheWorldMatchesAsFarAsADiagonalScaleCan)
{
    const Quaternionf rotation = AxisAngle(Vector3f(1, 1, 0), 0.6f);
    Transform& node = MakeNodeAt("n", nullptr, Vector3f(1, 2, 3), rotation, Vector3f(1.5f, 1.5f, 1.5f));
    Transform& uniform = MakeNodeAt("u", nullptr, Vector3f(-4, 0, 1), AxisAngle(Vector3f(0, 0, 1), 1.0f), Vector3f(3, 3, 3));
    const Matrix4x4f before = node.GetLocalToWorldMatrix();
    ASSERT_TRUE(node.SetParent(&uniform, true));
    EXPECT_TRUE(CompareApproximately(node.GetLocalToWorldMatrix(), before, 1e-4f));
    // The world scale of 1.5 divided by the parent's uniform 3 leaves 0.5 on each axis.
    ExpectNear(node.GetLocalScale(), Vector3f(0.5f, 0.5f, 0.5f));

    Transform& stretched = MakeNodeAt("s", nullptr, Vector3f(), AxisAngle(Vector3f(0, 0, 1), 0.5f), Vector3f(1, 4, 1));
    ASSERT_TRUE(node.SetParent(&stretched, true));
    // Keeping the full matrix under a turned parent stretched on one axis would need shear, which
    // a scale per axis cannot express. Only position and rotation are therefore compared, still
    // against the values from before the first move.
    ExpectNear(node.GetWorldPosition(), before.GetPosition());
    ExpectSameRotation(node.GetWorldRotation(), rotation);
}

// Stored rotations are what replays compare: every quaternion, of unit length or not, comes out
// with the bits of scaling it by the reciprocal of its length, and a (near) zero one as the
// identity.
TEST(TransformMathNormalize, EveryRotationComesOutAsItsScaledSelfBitForBit)
{
    // The lengths include exactly 1, 2 and the square root of 0.3, and one case carries a negative
    // zero whose sign must survive.
    const Quaternionf cases[] = {Quaternionf(0, 0, 0, 1), Quaternionf(0, -0.0f, 0, -1), AxisAngle(Vector3f(0, 1, 0), 0.3f),
                                 AxisAngle(Vector3f(1, 2, 3), -2.1f), Quaternionf(0, 2, 0, 0), Quaternionf(0.1f, 0.2f, 0.3f, 0.4f),
                                 Quaternionf(0.5f, 0.5f, 0.5f, 0.5f)};
    for (const Quaternionf& q : cases)
    {
        // The reciprocal is formed first and then multiplied in, because dividing each component
        // by the length can round the last bit differently. For (0, 2, 0, 0) the factor is 0.5 and
        // the result (0, 1, 0, 0).
        const Quaternionf expected = q * (1.0f / std::sqrt(Dot(q, q)));
        const Quaternionf actual = TransformMath::NormalizeRotation(q);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(std::bit_cast<uint32_t>(actual[c]), std::bit_cast<uint32_t>(expected[c])) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
    // Zero is kept out of the loop because the formula there would multiply zero by infinity and
    // expect NaN.
    const Quaternionf zero = TransformMath::NormalizeRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_TRUE(zero == Quaternionf::Identity());
}
}
