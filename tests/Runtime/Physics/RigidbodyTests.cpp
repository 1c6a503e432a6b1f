#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
class Rigidbodies : public PhysicsWorldTest
{
};
}

TEST_F(Rigidbodies, MassIsClampedAndATriggerOnlyBodyGetsUnitInertiaAtTheOrigin)
{
    GameObject& gameObject = MakeBox("Body", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true, .trigger = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    for (auto [mass, stored] : {std::pair{0.0f, 1e-7f}, std::pair{2e9f, 1e9f}, std::pair{3.0f, 3.0f}})
    {
        body.SetMass(mass);
        EXPECT_FLOAT_EQ(body.GetMass(), stored);
        EXPECT_FLOAT_EQ(body.GetActor()->getMass(), stored);
    }
    const PhysicsKit::Vec3 inertia = body.GetActor()->getMassSpaceInertiaTensor();
    EXPECT_EQ(Vector3f(inertia.x, inertia.y, inertia.z), Vector3f(1, 1, 1));
    const PhysicsKit::Vec3 centre = body.GetActor()->getCMassLocalPose().p;
    EXPECT_EQ(Vector3f(centre.x, centre.y, centre.z), Vector3f());
}

TEST_F(Rigidbodies, FrozenRotationZeroesThatInertiaAfterEachStep)
{
    GameObject& gameObject = MakeBox("Body", Vector3f(0, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    body.SetConstraints(kFreezeRotationX);
    body.SetAngularVelocity(Vector3f(3, 2, 0));
    Step(2);
    EXPECT_FLOAT_EQ(body.GetActor()->getMassSpaceInertiaTensor().x, 0.0f);
    EXPECT_FLOAT_EQ(body.GetAngularVelocity().x, 0.0f);
    EXPECT_NE(body.GetAngularVelocity().y, 0.0f);
}

TEST_F(Rigidbodies, VelocityChangeIsAnImpulseOfMassTimesTheChange)
{
    GameObject& gameObject = MakeBox("Body", Vector3f(0, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    body.SetMass(4.0f);
    body.SetUseGravity(false);
    body.AddForce(Vector3f(0, 1, 0), kForceModeVelocityChange);
    EXPECT_NEAR(body.GetVelocity().y, 1.0f, 1e-5f) << "an impulse of (0, 4, 0) on mass 4";
    body.AddForce(Vector3f(), kForceModeImpulse);
    EXPECT_NEAR(body.GetVelocity().y, 1.0f, 1e-5f);
}

TEST_F(Rigidbodies, MoveRotationAcceptsNearUnitQuaternionsOnly)
{
    GameObject& gameObject = MakeBox("Body", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    body.MoveRotation(Quaternionf(0, 0, 0, 0.995f));
    EXPECT_FALSE(Logged("Rotation quaternions must be unit length."));
    body.MoveRotation(Quaternionf(0, 0, 0, 0.98f));
    EXPECT_TRUE(Logged("Rotation quaternions must be unit length."));
}

TEST_F(Rigidbodies, AKinematicBodyMovedThroughItsTransformKeepsThatPose)
{
    MakeBox("Other", Vector3f(10, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& gameObject = MakeBox("Body", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true});
    Transform& transform = *static_cast<Transform*>(gameObject.FindTransformComponent());
    transform.SetWorldPosition(Vector3f(0, 2, 0));
    Step(1);
    EXPECT_EQ(transform.GetWorldPosition(), Vector3f(0, 2, 0));
    EXPECT_NEAR(Get<Rigidbody>(gameObject).GetPosition().y, 2.0f, 1e-5f);
}

// Version 1 stored one bool where later versions store the constraint bits.
TEST_F(Rigidbodies, AVersionOneFreezeRotationReadsAsTheThreeRotationConstraints)
{
    for (const bool frozen : {true, false})
    {
        StoredObject stored = DescribeStored("Rigidbody", "{\"m_CollisionDetection\": 2}");
        stored.tree.GetNode(0).m_Version = 1;
        const size_t node = FindStoredField(stored.tree, "m_Constraints");
        ASSERT_LT(node, stored.tree.GetNodeCount());
        stored.tree.SetName(node, "m_FreezeRotation");
        stored.tree.SetType(node, "bool");
        stored.tree.GetNode(node).m_ByteSize = 1;
        stored.tree.GetNode(node).m_MetaFlag = 0;
        // The constraints are the second-last int; the bool takes their place.
        const size_t at = stored.bytes.size() - 8;
        stored.bytes.erase(stored.bytes.begin() + static_cast<std::ptrdiff_t>(at), stored.bytes.begin() + static_cast<std::ptrdiff_t>(at) + 3);
        stored.bytes[at] = frozen ? 1 : 0;

        Rigidbody& body = *Make<Rigidbody>();
        ASSERT_TRUE(ReadStored(body, stored)) << frozen;
        EXPECT_EQ(body.GetConstraints(), frozen ? static_cast<int32_t>(kFreezeRotation) : 0) << frozen;
        EXPECT_EQ(body.GetCollisionDetectionMode(), 2) << "the field after it is still in place";
    }
}

namespace
{
Transform& TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.FindTransformComponent());
}

Vector3f ActorPosition(Rigidbody& body)
{
    const PhysicsKit::Vec3 p = body.GetActor()->getGlobalPose().p;
    return Vector3f(p.x, p.y, p.z);
}
}

// A kinematic body's Transform writes wait for the sync, yet every query made right after a write
// sees the body where its Transform is.
TEST_F(Rigidbodies, AQueryRightAfterAKinematicMoveFindsTheBodyWhereItsTransformIs)
{
    using Query = bool (*)();
    const std::pair<const char*, Query> queries[] = {
        {"closest ray", [] {
             RaycastHit hit;
             return GetPhysicsManager().RaycastClosest(Ray{Vector3f(0, 10, 0), Vector3f(0, -1, 0)}, hit, 0xFFFFFFFFu, 0, 100.0f);
         }},
        {"all rays", [] { return !GetPhysicsManager().RaycastAll(Ray{Vector3f(0, 10, 0), Vector3f(0, -1, 0)}, 0xFFFFFFFFu, 0, 100.0f).empty(); }},
        {"sphere overlap", [] { return !GetPhysicsManager().OverlapSphere(Vector3f(0, 0, 0), 0.25f, 0xFFFFFFFFu, 0).empty(); }},
    };
    for (const auto& [name, query] : queries)
    {
        GameObject& gameObject = MakeBox("Body", Vector3f(20, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true});
        TransformOf(gameObject).SetWorldPosition(Vector3f(0, 0, 0));
        EXPECT_TRUE(Get<Rigidbody>(gameObject).HasPendingTransform()) << name << ": the write only noted the move";
        EXPECT_TRUE(query()) << name;
        EXPECT_FALSE(Get<Rigidbody>(gameObject).HasPendingTransform()) << name;
        TransformOf(gameObject).SetWorldPosition(Vector3f(20, 0, 0));
        EXPECT_FALSE(query()) << name << ": moved away again";
    }
}

// A turn alone or a move alone of a kinematic body's Transform places that part as written and
// keeps the other where the body lies: where it was made, or where a step took it, moved or
// turned by the body's own call.
TEST_F(Rigidbodies, AKinematicBodyTurnedOrMovedAloneKeepsItsOtherPart)
{
    const Quaternionf eighthTurn(0.0f, 0.38268343f, 0.0f, 0.92387953f);
    for (const bool turn : {true, false})
    {
        for (const bool steppedFirst : {false, true})
        {
            GameObject& gameObject = MakeBox("Body", Vector3f(1, 2, 3), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true});
            Rigidbody& body = Get<Rigidbody>(gameObject);
            Transform& transform = TransformOf(gameObject);
            if (steppedFirst)
            {
                if (turn)
                    body.MovePosition(Vector3f(7, 8, 9));
                else
                    body.MoveRotation(eighthTurn);
                Step(1);
            }
            if (turn)
                transform.SetWorldRotation(eighthTurn);
            else
                transform.SetWorldPosition(Vector3f(4, 5, 6));
            SyncPhysicsTransforms();
            const PhysicsKit::Transform pose = body.GetActor()->getGlobalPose();
            const Quaternionf rotation = transform.GetWorldRotation();
            const Vector3f position = transform.GetWorldPosition();
            const char* what = turn ? (steppedFirst ? "turn after a step" : "turn") : (steppedFirst ? "move after a step" : "move");
            EXPECT_EQ(pose.p.x, position.x) << what;
            EXPECT_EQ(pose.p.z, position.z) << what;
            if (turn)
                EXPECT_EQ(pose.q.y, rotation.y) << what;
            else
                EXPECT_NEAR(pose.q.y, rotation.y, 1e-6f) << what << ": the rotation the step read back";
        }
    }
}

// A kinematic body turned on every frame before the step, as a turning character's is, takes each
// turn as its Transform holds it and keeps its position: a body at the top of its hierarchy, and
// one below a parent, whose world rotation is the parents' product.
TEST_F(Rigidbodies, AKinematicBodyTurnedOnEveryFrameBeforeTheStepTakesEachTurnAsWritten)
{
    const Quaternionf turns[] = {
        Quaternionf(0.0f, 0.38268343f, 0.0f, 0.92387953f),
        Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f),
        Quaternionf(0.0f, 0.92387953f, 0.0f, 0.38268343f),
    };
    GameObject& parent = MakeBox("Parent", Vector3f(0, 0, 20), Vector3f(1, 1, 1), {});
    TransformOf(parent).SetWorldRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    for (GameObject* parentObject : {static_cast<GameObject*>(nullptr), &parent})
    {
        GameObject& gameObject = MakeBox("Body", Vector3f(1, 2, 3), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true}, parentObject);
        Rigidbody& body = Get<Rigidbody>(gameObject);
        Transform& transform = TransformOf(gameObject);
        const char* what = parentObject == nullptr ? "top body" : "child body";
        for (const Quaternionf& turn : turns)
        {
            transform.SetWorldRotation(turn);
            SyncPhysicsTransforms();
            const PhysicsKit::Transform pose = body.GetActor()->getGlobalPose();
            const PhysicsKit::Quat rotation = ToKit(transform.GetWorldRotation());
            const PhysicsKit::Vec3 position = ToKit(transform.GetWorldPosition());
            EXPECT_EQ(std::memcmp(&pose.q, &rotation, sizeof rotation), 0) << what << " turned to y " << turn.y;
            EXPECT_EQ(std::memcmp(&pose.p, &position, sizeof position), 0) << what << " turned to y " << turn.y;
        }
        Step(1);
        EXPECT_NEAR(std::fabs(Dot(body.GetRotation(), transform.GetWorldRotation())), 1.0f, 1e-5f) << what << " after the step";
    }
}

// A move and a turn of the Transform are placed together by the step, as the two writes would
// have placed them one after the other; a body call made between a write and the sync comes after
// the write, as it was made.
TEST_F(Rigidbodies, KinematicTransformWritesArePlacedInTheOrderTheyWereMade)
{
    MakeBox("Other", Vector3f(10, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& gameObject = MakeBox("Body", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    Transform& transform = TransformOf(gameObject);
    const Quaternionf quarterTurn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    transform.SetWorldPosition(Vector3f(0, 2, 0));
    transform.SetWorldRotation(quarterTurn);
    EXPECT_EQ(ActorPosition(body), Vector3f()) << "nothing placed at the writes";
    Step(1);
    EXPECT_NEAR(body.GetPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(Dot(body.GetRotation(), quarterTurn)), 1.0f, 1e-5f);

    transform.SetWorldPosition(Vector3f(0, 4, 0));
    body.MovePosition(Vector3f(0, 6, 0));
    Step(1);
    EXPECT_NEAR(body.GetPosition().y, 6.0f, 1e-5f) << "the body's own move came after the Transform's";
    EXPECT_EQ(transform.GetWorldPosition(), Vector3f(0, 6, 0));
}

// What a Transform write reaches before any sync: a moving body, a static collider and a
// collider on a child of a body are placed as soon as the write is announced; a kinematic body
// waits; the step's write-back moves neither the awake body that was written nor its colliders.
TEST_F(Rigidbodies, AMovingBodyAndColliderPosesFollowATransformWriteAtOnceAndAKinematicBodyWaits)
{
    GameObject& moving = MakeBox("Moving", Vector3f(0, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& kinematic = MakeBox("Kinematic", Vector3f(10, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true});
    GameObject& still = MakeBox("Static", Vector3f(20, 0, 0), Vector3f(1, 1, 1), {});
    GameObject& child = MakeBox("Child", Vector3f(0, 0, 0), Vector3f(1, 1, 1), {}, &moving);
    auto actorPosition = [](GameObject& gameObject) { return FromKit(Get<BoxCollider>(gameObject).GetShape()->getActor()->getGlobalPose().p); };
    auto shapeOffset = [](GameObject& gameObject) { return FromKit(Get<BoxCollider>(gameObject).GetShape()->getLocalPose().p); };

    TransformOf(moving).SetWorldPosition(Vector3f(0, 3, 0));
    TransformOf(kinematic).SetWorldPosition(Vector3f(10, 3, 0));
    TransformOf(still).SetWorldPosition(Vector3f(20, 3, 0));
    TransformOf(child).SetLocalPositionAndNotify(Vector3f(0, 0, 2));
    EXPECT_EQ(actorPosition(moving), Vector3f(0, 3, 0));
    EXPECT_EQ(actorPosition(still), Vector3f(20, 3, 0));
    EXPECT_EQ(shapeOffset(child), Vector3f(0, 0, 2));
    EXPECT_EQ(actorPosition(kinematic), Vector3f(10, 0, 0)) << "a kinematic body waits for the sync";
    SyncPhysicsTransforms();
    EXPECT_EQ(actorPosition(kinematic), Vector3f(10, 3, 0));

    // The write-back announces the body's new pose to its own collider and its child's: the
    // child's shape keeps its place in the body.
    Step(1);
    EXPECT_FALSE(Get<Rigidbody>(moving).HasPendingTransform());
    EXPECT_EQ(shapeOffset(child), Vector3f(0, 0, 2));
    EXPECT_LT(TransformOf(moving).GetWorldPosition().y, 3.0f) << "the step moved the body and wrote it back";
}

// The manager's switch holds for the writes made while it is off: the collider stays where it was
// and follows the next write once the switch is back on.
TEST_F(Rigidbodies, CollidersCanStopReceivingTransformChanges)
{
    GameObject& still = MakeBox("Static", Vector3f(20, 0, 0), Vector3f(1, 1, 1), {});
    auto actorPosition = [&still] { return FromKit(Get<BoxCollider>(still).GetShape()->getActor()->getGlobalPose().p); };
    PhysicsManager& manager = GetPhysicsManager();

    manager.SetCollidersReceiveTransformChanged(false);
    EXPECT_FALSE(manager.GetCollidersReceiveTransformChanged());
    TransformOf(still).SetWorldPosition(Vector3f(20, 3, 0));
    SyncPhysicsTransforms();
    EXPECT_EQ(actorPosition(), Vector3f(20, 0, 0));

    manager.SetCollidersReceiveTransformChanged(true);
    TransformOf(still).SetWorldPosition(Vector3f(20, 5, 0));
    EXPECT_EQ(actorPosition(), Vector3f(20, 5, 0));
}

namespace
{
// What a body went through before its Transform is turned: each sends the turn another way
// through the placement.
enum class BeforeTheTurn
{
    kTurnedAndSynced,
    kTurnedAndStepped,
    kTurnedThenDeactivated,
    kMovingBody,
    kTurnedThenMovedByItsTarget,
    kTurnedBelowAParent,
};

struct TransformTurnCase
{
    const char* name;
    BeforeTheTurn before;
    Quaternionf rotation;
    // The Transform is moved with the turn, in one write.
    bool movedToo;
    // False when the body keeps the pose it had: a rotation the kit refuses.
    bool placed;
};

void PrintTo(const TransformTurnCase& turnCase, std::ostream* out) { *out << turnCase.name; }

class RigidbodyTransformTurn : public PhysicsWorldTest, public ::testing::WithParamInterface<TransformTurnCase>
{
};

const Quaternionf kEighthTurn(0.0f, 0.38268343f, 0.0f, 0.92387953f);
const Quaternionf kQuarterTurn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
const Vector3f kTargetPosition(0, 6, 0);

const TransformTurnCase kTransformTurnCases[] = {
    {"TurnedAgainBeforeTheStep", BeforeTheTurn::kTurnedAndSynced, kQuarterTurn, false, true},
    {"FirstTurnAfterAStep", BeforeTheTurn::kTurnedAndStepped, kQuarterTurn, false, true},
    {"OutOfTheScene", BeforeTheTurn::kTurnedThenDeactivated, kQuarterTurn, false, true},
    {"MovingBody", BeforeTheTurn::kMovingBody, kQuarterTurn, false, true},
    {"TargetNoLongerKeepsThePosition", BeforeTheTurn::kTurnedThenMovedByItsTarget, kQuarterTurn, false, true},
    {"BelowAParent", BeforeTheTurn::kTurnedBelowAParent, kQuarterTurn, false, true},
    // The Transform scales any other rotation to unit length; not one with a NaN.
    {"RotationNotOfUnitLength", BeforeTheTurn::kTurnedAndSynced, Quaternionf(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f), false, false},
    {"MovedAndTurnedTogether", BeforeTheTurn::kTurnedAndSynced, kQuarterTurn, true, true},
};

bool SameBits(const PhysicsKit::Transform& a, const PhysicsKit::Transform& b)
{
    return std::memcmp(&a.q, &b.q, sizeof a.q) == 0 && std::memcmp(&a.p, &b.p, sizeof a.p) == 0;
}
}

// However the body got where it is, a turn of its Transform leaves the body's pose where the
// Transform is, bit for bit (or, for a rotation the kit refuses, where the body was); a target set
// elsewhere keeps its position, which the step then takes the body to.
TEST_P(RigidbodyTransformTurn, LeavesTheBodyWhereItsTransformIs)
{
    const TransformTurnCase& turnCase = GetParam();
    GameObject& parent = MakeBox("Parent", Vector3f(0, 0, 20), Vector3f(1, 1, 1), {});
    TransformOf(parent).SetWorldRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    const bool kinematic = turnCase.before != BeforeTheTurn::kMovingBody;
    GameObject& gameObject = MakeBox("Body", Vector3f(1, 2, 3), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = kinematic},
                                     turnCase.before == BeforeTheTurn::kTurnedBelowAParent ? &parent : nullptr);
    Rigidbody& body = Get<Rigidbody>(gameObject);
    Transform& transform = TransformOf(gameObject);
    if (kinematic)
    {
        transform.SetWorldRotation(kEighthTurn);
        SyncPhysicsTransforms();
    }
    if (turnCase.before == BeforeTheTurn::kTurnedAndStepped)
        Step(1);
    if (turnCase.before == BeforeTheTurn::kTurnedThenDeactivated)
        gameObject.SetActive(false);
    if (turnCase.before == BeforeTheTurn::kTurnedThenMovedByItsTarget)
        body.MovePosition(kTargetPosition);
    const PhysicsKit::Transform poseBefore = body.GetActor()->getGlobalPose();

    if (turnCase.movedToo)
        transform.SetWorldPositionAndRotation(Vector3f(4, 5, 6), turnCase.rotation);
    else
        transform.SetWorldRotation(turnCase.rotation);
    SyncPhysicsTransforms();

    const PhysicsKit::Transform transformPose = ToKit(transform.GetWorldPosition(), transform.GetWorldRotation());
    EXPECT_TRUE(SameBits(body.GetActor()->getGlobalPose(), turnCase.placed ? transformPose : poseBefore));
    if (turnCase.before != BeforeTheTurn::kTurnedThenMovedByItsTarget)
        return;
    Step(1);
    EXPECT_NEAR(body.GetPosition().y, kTargetPosition.y, 1e-5f);
    EXPECT_NEAR(std::fabs(Dot(body.GetRotation(), turnCase.rotation)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Turns, RigidbodyTransformTurn, ::testing::ValuesIn(kTransformTurnCases), [](const auto& info) { return std::string(info.param.name); });
