/*
 * Builds the Bullet form of a shape and keeps it in step with the actor's body and the scene. A
 * simulated shape is part of the actor's body; any other gets a collision object of its own for
 * triggers and queries. Setters check their input before changing anything, so a refused call
 * leaves the shape as it was. Geometry and flag changes go through ShapeChanged, which takes the
 * shape out and puts it back, while pose, filter data and contact offset have lighter paths.
 */
#include "Platform/PhysicsKit/Shape.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"
#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Bullet centres a height field on its box; a one-child compound puts its first sample's corner
// back at the shape's origin.
btCollisionShape* CreateHeightFieldShape(const HeightField& field, const Vec3& scale)
{
    // A negative scale.y swaps the two, hence the min and max below. Heights from 0 to 10 with
    // scale 2 give 0 and 20, and a centre at 10.
    const float low = scale.y * field.GetMinimum();
    const float high = scale.y * field.GetMaximum();
    // Bullet reads the heights in place without copying them, so the field must outlive this
    // shape.
    btHeightfieldTerrainShape* terrain = new btHeightfieldTerrainShape(
        static_cast<int>(field.getNbRows()), static_cast<int>(field.getNbColumns()), field.GetBulletHeights(), scale.y,
        std::min(low, high), std::max(low, high), 1, false);
    // Height is already scaled through the constructor's scale.y; a factor other than 1 here would
    // apply it twice.
    terrain->setLocalScaling(btVector3(scale.x, 1.0f, scale.z));
    // There is one cell fewer than samples: 5 rows at scale.x 2 span 8, so the centre lies at 4.
    const btVector3 centre(0.5f * scale.x * static_cast<float>(field.getNbRows() - 1), 0.5f * (low + high),
                           0.5f * scale.z * static_cast<float>(field.getNbColumns() - 1));
    btCompoundShape* placed = new btCompoundShape(false, 1);
    placed->addChildShape(btTransform(btQuaternion::getIdentity(), centre), terrain);
    return placed;
}
}

// Bullet compounds do not own their children, so they are deleted here. Never pass a compound
// whose children belong to other shapes. Null is accepted.
void DestroyBulletShape(btCollisionShape* shape)
{
    if (shape != nullptr && shape->isCompound())
    {
        btCompoundShape* compound = static_cast<btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            delete compound->getChildShape(i);
    }
    delete shape;
}

btCollisionShape* CreateBulletShape(const Geometry& geometry)
{
    switch (geometry.type)
    {
    case kGeometryConvexMesh:
    {
        const ConvexMesh& mesh = *geometry.convexMesh;
        // The hull copies the points, so the mesh is needed only during this call, but it must
        // have at least one vertex.
        btConvexHullShape* hull = new btConvexHullShape(&mesh.getVertices()[0].x, static_cast<int>(mesh.getNbVertices()), sizeof(Vec3));
        hull->setLocalScaling(ToBullet(geometry.meshScale));
        return hull;
    }
    case kGeometryTriangleMesh:
    {
        // Only the scaling wrapper is new. It refers to the mesh's own Bullet shape, which
        // deleting the wrapper leaves alone, so the mesh must outlive it.
        return new btScaledBvhTriangleMeshShape(geometry.triangleMesh->GetBulletShape(), ToBullet(geometry.meshScale));
    }
    case kGeometryHeightField: return CreateHeightFieldShape(*geometry.heightField, geometry.meshScale);
    case kGeometryBox: return new btBoxShape(ToBullet(geometry.halfExtents));
    // Bullet's height is the distance between the cap centres: radius 0.5 and half height 1 give
    // 2, and a total length of 3.
    case kGeometryCapsule: return new btCapsuleShapeX(geometry.radius, 2.0f * geometry.halfHeight);
    default: return new btSphereShape(geometry.radius);
    }
}

Shape::Shape(RigidActor& actor, const Geometry& geometry, Material& material, const Transform& localPose, uint32_t flags)
    : m_Actor(&actor)
    , m_Geometry(geometry)
    , m_Material(&material)
    , m_LocalPose(localPose)
    , m_Flags(flags)
{
    RebuildBulletShape();
}

// The collision object points at the Bullet shape, so it goes first.
Shape::~Shape()
{
    DestroyOwnObject();
    DestroyBulletShape(m_BulletShape);
}

// Hands back the previous Bullet shape instead of freeing it, because the actor's body may still
// use it; the caller frees it afterwards.
btCollisionShape* Shape::RebuildBulletShape()
{
    btCollisionShape* old = m_BulletShape;
    m_BulletShape = CreateBulletShape(m_Geometry);
    // Children of a geometry's own compound meet other shapes as this shape too.
    m_BulletShape->setUserPointer(this);
    if (m_BulletShape->isCompound())
    {
        btCompoundShape* compound = static_cast<btCompoundShape*>(m_BulletShape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->getChildShape(i)->setUserPointer(this);
    }
    return old;
}

void Shape::CreateOwnObject()
{
    // Calling this twice is harmless, and a simulated shape gets no object because the actor's
    // body stands for it.
    if (m_OwnObject != nullptr || IsSimulated())
        return;
    m_OwnLink = KitNew<CollisionObjectLink>();
    m_OwnLink->actor = m_Actor;
    m_OwnLink->shape = this;
    m_OwnObject = new btCollisionObject();
    m_OwnObject->setCollisionShape(m_BulletShape);
    m_OwnObject->setUserPointer(m_OwnLink);
    // Contacts are still found, which triggers need, but the solver does not push anything apart
    // for them.
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= m_Actor->isDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    m_OwnObject->setCollisionFlags(flags);
    // Objects of bodies stay awake so their pairs are always checked; a static one alone never is.
    m_OwnObject->forceActivationState(m_Actor->isDynamic() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_OwnObject->setWorldTransform(ToBullet(m_Actor->GetShapeWorldPose(*this)));
    if (m_Actor->IsInWorld())
    {
        const BroadphaseFilter filter = OwnObjectFilterOf(*this);
        m_Actor->getScene()->GetWorld().world.addCollisionObject(m_OwnObject, filter.group, filter.mask);
    }
}

void Shape::DestroyOwnObject()
{
    if (m_OwnObject == nullptr)
        return;
    // If the object was added to the world, this must run while the actor still counts as in it;
    // otherwise Bullet would keep a pointer to a deleted object.
    if (m_Actor->IsInWorld())
        m_Actor->getScene()->GetWorld().world.removeCollisionObject(m_OwnObject);
    delete m_OwnObject;
    m_OwnObject = nullptr;
    KitDelete(m_OwnLink);
    m_OwnLink = nullptr;
}

// The scene is told first, while the shape's old object still exists. The new object is made last,
// from the current flags and geometry.
void Shape::ShapeChanged()
{
    if (Scene* scene = m_Actor->getScene())
        scene->OnShapeRemoved(*this);
    DestroyOwnObject();
    m_Actor->ShapesChanged();
    CreateOwnObject();
}

void Shape::setGeometry(const Geometry& geometry)
{
    // A shape keeps its type for life: a box can become a larger box but not a sphere.
    if (!geometry.IsValid() || geometry.type != m_Geometry.type)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Shape::setGeometry: geometry is not valid for this shape");
        return;
    }
    // This object points at the Bullet shape about to be replaced. The second DestroyOwnObject,
    // inside ShapeChanged, then finds nothing to do.
    DestroyOwnObject();
    m_Geometry = geometry;
    // The actor's body lets go of the old geometry before it is freed.
    btCollisionShape* old = RebuildBulletShape();
    ShapeChanged();
    DestroyBulletShape(old);
}

void Shape::setFlags(uint32_t flags)
{
    if ((flags & kShapeSimulation) && (flags & kShapeTrigger))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Shape::setFlags: a shape cannot be a simulation shape and a trigger");
        return;
    }
    // Setting the same flags again must not end touches that go on.
    if (flags == m_Flags)
        return;
    // DestroyOwnObject looks at the object and not at the flags, so a trigger turned simulated
    // still loses its object.
    m_Flags = flags;
    ShapeChanged();
}

void Shape::setLocalPose(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Shape::setLocalPose: pose is not valid.");
        return;
    }
    m_LocalPose = pose;
    // The scene is not told of a removal, so decisions stay; the own objects are moved, not
    // rebuilt.
    m_Actor->ShapesChanged();
    m_Actor->PlaceOwnObjects();
}

void Shape::setSimulationFilterData(const FilterData& data)
{
    m_SimulationFilter = data;
    if (Scene* scene = m_Actor->getScene())
        scene->OnShapeFilterChanged(*this);
}

void Shape::setContactOffset(float offset)
{
    // NaN compares false with everything and would pass the second test alone, so finiteness is
    // checked first.
    if (!std::isfinite(offset) || offset <= m_RestOffset)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Shape::setContactOffset: contact offset must be greater than the rest offset");
        return;
    }
    m_ContactOffset = offset;
}

Bounds3 Shape::getWorldBounds() const
{
    btVector3 minimum, maximum;
    // Computed from the shape and its pose, not read from the world, so it needs no scene.
    m_BulletShape->getAabb(ToBullet(m_Actor->GetShapeWorldPose(*this)), minimum, maximum);
    return {FromBullet(minimum), FromBullet(maximum)};
}

void Shape::release()
{
    m_Actor->DetachShape(*this);
}
}
