/*
 * Runs the Bullet world behind a scene: it decides which shapes interact, has Bullet collide
 * those, and turns the resulting manifolds into touch events. Decisions come from the scene's
 * filter shader, are held on both shapes of a pair, and are consulted for broadphase pairs, for
 * children of compounds and again for contact points. RecordTouches compares the touches it finds
 * with the table left by its previous run and queues what was found, persists or was lost. Moved
 * and newly added actors wait in lists until PlacePendingActors applies them. The path from a
 * Bullet object back to its actor and shape is the link in its user pointer.
 */
#include "Platform/PhysicsKit/SceneWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
namespace
{
// The user pointer is dereferenced unchecked, so an object must carry its link before it enters
// the world and keep it until it has left.
const CollisionObjectLink& LinkOf(const btCollisionObject* object)
{
    return *static_cast<const CollisionObjectLink*>(object->getUserPointer());
}

const CollisionObjectLink& LinkOf(const btBroadphaseProxy* proxy)
{
    return LinkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Null when nothing was set as the Bullet shape's user pointer; the callers treat that as a side
// without a shape.
const Shape* ShapeOfBulletShape(const btCollisionShape* shape)
{
    return static_cast<const Shape*>(shape->getUserPointer());
}

bool IsMovingBody(const RigidActor& actor) { return actor.isDynamic() && !actor.IsKinematic(); }

// Shapes of a pair of objects: what kind of pair they make.
bool ShapesMayPair(const Shape& a, const Shape& b)
{
    const RigidActor& actorA = *a.getActor();
    const RigidActor& actorB = *b.getActor();
    // Shapes of one actor never pair, nor do two static actors, whatever their flags say.
    if (&actorA == &actorB || (!actorA.isDynamic() && !actorB.isDynamic()))
        return false;
    const bool aTakesPart = a.IsSimulated() || a.IsTrigger();
    const bool bTakesPart = b.IsSimulated() || b.IsTrigger();
    if (!aTakesPart || !bTakesPart)
        return false;
    // This comes before the moving-body test on purpose: a kinematic body entering a static
    // trigger passes here, while the same body against a static solid shape is refused below.
    if (a.IsTrigger() || b.IsTrigger())
        return true;
    return IsMovingBody(actorA) || IsMovingBody(actorB);
}

FilterObjectAttributes AttributesOf(const Shape& shape)
{
    const RigidActor& actor = *shape.getActor();
    FilterObjectAttributes attributes = actor.isDynamic() ? kFilterObjectRigidDynamic : kFilterObjectRigidStatic;
    if (actor.IsKinematic())
        attributes |= kFilterObjectKinematic;
    if (shape.IsTrigger())
        attributes |= kFilterObjectTrigger;
    return attributes;
}

// Bullet's compound algorithms call this for two shapes about to meet; false skips that child
// pair. Broadphase pairs with a compound are let through unasked, so this is where their shapes
// are filtered one by one.
bool ChildShapesPair(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    const Shape* a = ShapeOfBulletShape(shape0);
    const Shape* b = ShapeOfBulletShape(shape1);
    if (a == nullptr || b == nullptr)
        return false;
    return a->getActor()->getScene()->GetWorld().Decide(*a, *b).allowed;
}

// The pair's materials combine friction and restitution; a pair approaching slower than the
// bounce threshold does not bounce.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                      const btCollisionObjectWrapper* wrapper1, int, int)
{
    const Shape* a = ShapeOfBulletShape(wrapper0->getCollisionShape());
    const Shape* b = ShapeOfBulletShape(wrapper1->getCollisionShape());
    // Without a shape on either side the point keeps the friction and restitution Bullet has
    // already given it.
    if (a == nullptr || b == nullptr)
        return false;
    const Material& ma = *a->getMaterial();
    const Material& mb = *b->getMaterial();
    point.m_combinedFriction = CombineMaterialValues(ma.getDynamicFriction(), mb.getDynamicFriction(),
                                                     ma.getFrictionCombineMode(), mb.getFrictionCombineMode());
    point.m_combinedRestitution = CombineMaterialValues(ma.getRestitution(), mb.getRestitution(),
                                                        ma.getRestitutionCombineMode(), mb.getRestitutionCombineMode());
    // Most pairs never bounce: their approach speed changes nothing.
    if (point.m_combinedRestitution == 0.0f)
        return true;
    const btRigidBody* body0 = btRigidBody::upcast(wrapper0->getCollisionObject());
    const btRigidBody* body1 = btRigidBody::upcast(wrapper1->getCollisionObject());
    btVector3 velocity(0, 0, 0);
    // A collision object that is not a rigid body upcasts to null and adds no velocity, as if it
    // stood still.
    if (body0 != nullptr)
        velocity += body0->getVelocityInLocalPoint(point.getPositionWorldOnA() - body0->getCenterOfMassPosition());
    if (body1 != nullptr)
        velocity -= body1->getVelocityInLocalPoint(point.getPositionWorldOnB() - body1->getCenterOfMassPosition());
    // The normal points from side 1 to side 0 and the velocity is that of 0 relative to 1. If 0
    // falls at 3 on a resting 1 with the normal up, the dot product is -3 and the approach 3: a
    // threshold of 2 keeps the bounce, one of 4 removes it. Separating pairs give a negative
    // approach.
    const float approach = -velocity.dot(point.m_normalWorldOnB);
    if (approach < a->getActor()->getScene()->getBounceThresholdVelocity())
        point.m_combinedRestitution = 0.0f;
    return true;
}

// A link with a shape answers at once. Otherwise the object's collision shape is taken to be a
// compound and the contact's child index picks the shape; with three children 0 to 2 are valid and
// anything else gives null.
const Shape* ShapeAt(const CollisionObjectLink& link, const btCollisionObject* object, int childIndex)
{
    if (link.shape != nullptr)
        return link.shape;
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return ShapeOfBulletShape(compound->getChildShape(childIndex));
}

void InstallBulletHooks()
{
    // These hooks are globals shared by all Bullet worlds in the process; each new SceneWorld
    // writes the same three values again.
    gCompoundChildShapePairCallback = &ChildShapesPair;
    gCompoundCompoundChildShapePairCallback = &ChildShapesPair;
    // Bullet calls this hook only for contacts where at least one object has
    // CF_CUSTOM_MATERIAL_CALLBACK set.
    gContactAddedCallback = &CombineMaterials;
}
}

namespace
{
// The count in reportingDecisions goes up and down by this same test; using different tests for
// the two would make it drift.
bool Reports(const PairDecision& decision) { return decision.allowed && (decision.flags & kPairNotifyTouchAny) != 0; }
}

// Sorts by address, so a pair has one key whichever side Bullet names first. Side 0 of a contact
// event is therefore the lower address, not Bullet's body 0.
ShapePairKey OrderedPair(const Shape* a, const Shape* b)
{
    return a < b ? ShapePairKey{a, b} : ShapePairKey{b, a};
}

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms and write a
// free-list link into every slot when the world is made: about 4 MB touched per scene before the
// first step. Scenes start with a few touching pairs; past the pools Bullet allocates each
// further manifold or algorithm on the heap, so pairs beyond these sizes still collide the same.
btDefaultCollisionConstructionInfo StartingCollisionPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet pairs two objects only if each one's group is in the other's mask, so both masks must
// agree. A static body (group 1, mask 20) and a kinematic one (group 2, mask 28) fail, as 1 & 28
// is 0; a dynamic body (group 4, mask 31) passes with either.
BroadphaseFilter BodyFilterOf(const RigidActor& actor)
{
    constexpr int kTriggers = kGroupStaticTrigger | kGroupRigidTrigger;
    if (!actor.isDynamic())
        return {kGroupStaticBody, kGroupDynamicBody | kGroupRigidTrigger};
    if (actor.IsKinematic())
        return {kGroupKinematicBody, kGroupDynamicBody | kTriggers};
    return {kGroupDynamicBody, kGroupStaticBody | kGroupKinematicBody | kGroupDynamicBody | kTriggers};
}

BroadphaseFilter OwnObjectFilterOf(const Shape& shape)
{
    constexpr int kAll = kGroupStaticBody | kGroupKinematicBody | kGroupDynamicBody | kGroupStaticTrigger | kGroupRigidTrigger;
    // An empty mask matches no group, so a shape that is neither simulated nor a trigger makes no
    // broadphase pairs.
    if (!shape.IsTrigger())
        return {kGroupQueryOnly, 0};
    // The static groups are left out of this mask, since ShapesMayPair would refuse two static
    // actors anyway.
    if (!shape.getActor()->isDynamic())
        return {kGroupStaticTrigger, kGroupKinematicBody | kGroupDynamicBody | kGroupRigidTrigger};
    return {kGroupRigidTrigger, kAll};
}

namespace
{
// A broadphase pair keeps the filter's answer in its spare word, from its first step until the
// pair is made anew (when a shape's filter data changes): no lookup per step. Pairs with a
// compound are marked as such; their children are filtered as they meet.
constexpr uintptr_t kPairDecided = 1;
constexpr uintptr_t kPairAllowed = 2;
constexpr uintptr_t kPairHasCompound = 4;
// The pair flags sit above the three state bits: an allowed pair with flags 5 is stored as 1 | 2 |
// 5 << 8, which is 0x503.
constexpr int kPairFlagsShift = 8;

uintptr_t PairAnswer(btBroadphasePair& pair)
{
    // A new pair's word is null. The decided bit tells a refused pair, which must not be asked
    // about again, from one never asked.
    uintptr_t cached = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    if (cached & kPairDecided)
        return cached;
    const CollisionObjectLink& a = LinkOf(pair.m_pProxy0);
    const CollisionObjectLink& b = LinkOf(pair.m_pProxy1);
    // A null shape means a body holding several shapes, so no single decision fits the pair. It is
    // allowed here and ChildShapesPair refuses the children that may not meet.
    if (a.shape == nullptr || b.shape == nullptr)
        cached = kPairDecided | kPairAllowed | kPairHasCompound;
    else
    {
        const PairDecision decision = a.actor->getScene()->GetWorld().Decide(*a.shape, *b.shape);
        cached = kPairDecided | (decision.allowed ? kPairAllowed : 0) | (static_cast<uintptr_t>(decision.flags) << kPairFlagsShift);
    }
    pair.m_internalInfo1 = reinterpret_cast<void*>(cached);
    return cached;
}

// Whether the pair's touches must be tracked: it reports something, or its children may.
bool PairMayReport(btBroadphasePair& pair)
{
    const uintptr_t answer = PairAnswer(pair);
    if (answer & kPairHasCompound)
        return true;
    return (answer & kPairAllowed) && ((answer >> kPairFlagsShift) & kPairNotifyTouchAny) != 0;
}

// Pairs the filter refuses get no narrow phase.
void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    // The default callback is what creates the pair's algorithm, so a pair refused from the start
    // has none and RecordTouches passes over it.
    if (PairAnswer(pair) & kPairAllowed)
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}

// The members are built in the order the header declares them. The world takes pointers to the
// dispatcher, broadphase, solver and configuration, so they must stay declared before it.
SceneWorld::SceneWorld(Scene& owner)
    : scene(owner)
    , configuration(StartingCollisionPools())
    , dispatcher(&configuration)
    , world(&dispatcher, &broadphase, &solver, &configuration)
{
    InstallBulletHooks();
    dispatcher.setNearCallback(&FilteredNearCallback);
}

// Members are destroyed in reverse order, so the world goes before the Bullet parts it points to.
SceneWorld::~SceneWorld() = default;

namespace
{
// A box among boxes meets up to 26 neighbours: room for all of them from the first decision,
// rather than a reallocation at every doubling.
constexpr size_t kDecisionsReserved = 32;

// Appends without looking for an existing entry; Decide calls it only after its search has failed,
// which keeps one entry per partner.
void AddDecision(const Shape& shape, const Shape& partner, const PairDecision& decision)
{
    std::vector<PartnerDecision>& decisions = shape.Decisions();
    if (decisions.empty())
        decisions.reserve(kDecisionsReserved);
    decisions.push_back({&partner, decision});
}

// The result points into the shape's vector and is good only until a decision is added or dropped
// there.
const PartnerDecision* FindDecision(const Shape& shape, const Shape& partner)
{
    for (const PartnerDecision& known : shape.Decisions())
    {
        if (known.partner == &partner)
            return &known;
    }
    return nullptr;
}

// The last entry takes the place of the removed one, so removal moves one element but the order of
// decisions is not kept.
void DropDecisionWith(const Shape& shape, const Shape& partner)
{
    std::vector<PartnerDecision>& decisions = shape.Decisions();
    const auto found = std::find_if(decisions.begin(), decisions.end(), [&](const PartnerDecision& known) { return known.partner == &partner; });
    if (found == decisions.end())
        return;
    *found = decisions.back();
    decisions.pop_back();
}
}

// Asks the shader and stores nothing; Decide does the remembering. Pairs that ShapesMayPair
// refuses never reach the shader and are not counted in filteredPairs.
PairDecision SceneWorld::AskFilterShader(const ShapePairKey& key)
{
    const Shape& a = *key.first;
    const Shape& b = *key.second;
    PairDecision decision;
    if (!ShapesMayPair(a, b))
        return decision;
    const SceneDesc& desc = scene.getSceneDesc();
    PairFlags flags = 0;
    const FilterFlags answer = desc.filterShader(AttributesOf(a), a.getSimulationFilterData(), AttributesOf(b), b.getSimulationFilterData(),
                                                 flags, desc.filterShaderData, desc.filterShaderDataSize);
    ++filteredPairs;
    decision.allowed = (answer & (kFilterKill | kFilterSuppress)) == 0;
    // The flags are kept even for a refused pair, so they mean nothing unless allowed is tested
    // first, as Reports and PairMayReport do.
    decision.flags = flags;
    // A contact pair the shader does not solve is not simulated at all.
    if (!a.IsTrigger() && !b.IsTrigger() && (flags & kPairSolveContact) == 0)
        decision.allowed = false;
    return decision;
}

PairDecision SceneWorld::Decide(const Shape& a, const Shape& b)
{
    // Both shapes hold the decision: the one with fewer is scanned. A static ground may hold
    // hundreds, each box on it a few.
    const bool aHoldsFewer = a.Decisions().size() <= b.Decisions().size();
    if (const PartnerDecision* known = FindDecision(aHoldsFewer ? a : b, aHoldsFewer ? b : a))
        return known->decision;
    const PairDecision decision = AskFilterShader(OrderedPair(&a, &b));
    // Counted once per pair, although the decision is stored twice.
    reportingDecisions += Reports(decision);
    // Both halves must be added together: the search reads only the shorter list, and
    // ForgetDecisionsOf uses each entry to find its mirror on the partner.
    AddDecision(a, b, decision);
    AddDecision(b, a, decision);
    return decision;
}

// Must run before the shape is freed, since its partners hold its address. Answers cached in
// broadphase pairs are not touched here and last until those pairs are made anew.
void SceneWorld::ForgetDecisionsOf(const Shape& shape)
{
    std::vector<PartnerDecision> decisions;
    // The list is taken out first, so the walk runs over a private copy while the partners' lists
    // are edited.
    decisions.swap(shape.Decisions());
    for (const PartnerDecision& known : decisions)
    {
        reportingDecisions -= Reports(known.decision);
        DropDecisionWith(*known.partner, shape);
    }
}

void SceneWorld::RecordTouchesOfManifold(const btPersistentManifold& manifold,
                                         TouchingPairs& now)
{
    if (manifold.getNumContacts() == 0)
        return;
    const btCollisionObject* object0 = manifold.getBody0();
    const btCollisionObject* object1 = manifold.getBody1();
    const CollisionObjectLink& link0 = LinkOf(object0);
    const CollisionObjectLink& link1 = LinkOf(object1);
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // With a compound, points of one manifold can belong to different shapes, so the shapes
        // are looked up for each point.
        const Shape* shape0 = ShapeAt(link0, object0, point.m_index0);
        const Shape* shape1 = ShapeAt(link1, object1, point.m_index1);
        if (shape0 == nullptr || shape1 == nullptr)
            continue;
        const PairDecision decision = Decide(*shape0, *shape1);
        const bool trigger = shape0->IsTrigger() || shape1->IsTrigger();
        // Triggers touch while their geometry overlaps; contacts within the shapes' offsets.
        const float reach = trigger ? 0.0f : shape0->getContactOffset() + shape1->getContactOffset();
        // Manifolds also keep points that are still apart. With contact offsets of 0.02 each, a
        // point at distance 0.03 counts as a touch and one at 0.05 does not; for a trigger both
        // are too far.
        if (!decision.allowed || (decision.flags & kPairNotifyTouchAny) == 0 || point.getDistance() > reach)
            continue;
        const ShapePairKey key = OrderedPair(shape0, shape1);
        // The first point creates the entry and later ones, also from other manifolds of the same
        // two shapes, add to it.
        TouchingPair& pair = now[key];
        pair.flags = decision.flags;
        pair.trigger = trigger;
        // The entry alone records the touch; the list of points stays empty unless the shader
        // asked for it.
        if (trigger || (decision.flags & kPairNotifyContactPoints) == 0)
            continue;
        // Normals point from side 1 towards side 0 of the key.
        const float sign = key.first == shape0 ? 1.0f : -1.0f;
        pair.points.push_back({FromBullet(point.getPositionWorldOnB()), FromBullet(sign * point.m_normalWorldOnB),
                               point.getDistance(), FromBullet(sign * point.getAppliedImpulse() * point.m_normalWorldOnB)});
    }
}

namespace
{
bool BothAtRest(const ShapePairKey& key)
{
    return !key.first->getActor()->IsActive() && !key.second->getActor()->IsActive();
}

// When both shapes are triggers, the one first in the key is reported as the trigger and the other
// as the visitor.
TriggerPair MakeTriggerPair(const ShapePairKey& key, uint32_t status)
{
    const bool firstIsTrigger = key.first->IsTrigger();
    Shape* trigger = const_cast<Shape*>(firstIsTrigger ? key.first : key.second);
    Shape* other = const_cast<Shape*>(firstIsTrigger ? key.second : key.first);
    return {trigger, trigger->getActor(), other, other->getActor(), status, 0};
}

ContactPair MakeContactPair(const ShapePairKey& key, uint32_t events, std::vector<ContactPoint> points)
{
    ContactPair pair;
    pair.shapes[0] = const_cast<Shape*>(key.first);
    pair.shapes[1] = const_cast<Shape*>(key.second);
    pair.actors[0] = pair.shapes[0]->getActor();
    pair.actors[1] = pair.shapes[1]->getActor();
    pair.events = events;
    pair.points = std::move(points);
    return pair;
}
}

void SceneWorld::RecordTouches()
{
    // The map of the step before last is reused, so steady steps allocate nothing for it.
    // With no touch to lose and no pair that reports one, no pair has anything to say.
    if (reportingDecisions == 0 && touching.empty())
        return;
    TouchingPairs& now = spareTouching;
    now.clear();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        btBroadphasePair& pair = pairs[i];
        // No algorithm means the narrow phase never ran for this pair, so it has no manifolds.
        if (pair.m_algorithm == nullptr)
            continue;
        if (!PairMayReport(pair))
            continue;
        // Algorithms append to the array, so it is emptied for each pair; resize(0) keeps its
        // memory.
        manifoldScratch.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifoldScratch);
        for (int m = 0; m < manifoldScratch.size(); ++m)
            RecordTouchesOfManifold(*manifoldScratch[m], now);
    }

    for (auto& [key, pair] : now)
    {
        const bool wasTouching = touching.count(key) != 0;
        const uint32_t event = wasTouching ? kPairNotifyTouchPersists : kPairNotifyTouchFound;
        // A pair whose actors both sleep stays in the table but sends no persist events until one
        // of them is active again.
        if ((pair.flags & event) == 0 || (wasTouching && BothAtRest(key)))
            continue;
        if (pair.trigger)
        {
            // Triggers report only found and lost; a persisting overlap is dropped even if its
            // flags ask for it.
            if (event == kPairNotifyTouchFound)
                pendingTriggers.push_back(MakeTriggerPair(key, event));
        }
        else
            pendingContacts.push_back(MakeContactPair(key, event, pair.points));
    }
    for (auto& [key, pair] : touching)
    {
        if (now.count(key) != 0)
            continue;
        // A sleeping pair may yield no touch this time though nothing moved. Carrying it over
        // avoids a false lost event now and a false found event on waking. This must follow the
        // loop over the new touches, or the carried pair would be handled there as well.
        if (BothAtRest(key))
        {
            now.emplace(key, std::move(pair));
            continue;
        }
        if ((pair.flags & kPairNotifyTouchLost) == 0)
            continue;
        if (pair.trigger)
            pendingTriggers.push_back(MakeTriggerPair(key, kPairNotifyTouchLost));
        else
            pendingContacts.push_back(MakeContactPair(key, kPairNotifyTouchLost, {}));
    }
    // The new table becomes the reference for the next run. The old one, with some entries moved
    // out, becomes the spare and is cleared before use.
    touching.swap(now);
}

void SceneWorld::PlaceLater(RigidActor& actor)
{
    actorsToPlace.push_back(&actor);
    // Set after the list has grown: the release store makes the new entry visible to a thread that
    // reads the flag as true.
    placementsPending.store(true, std::memory_order_release);
}

void SceneWorld::ForgetPlacement(RigidActor& actor)
{
    // The actor must be in the list, since erasing end() is undefined. Only one entry goes, so an
    // actor may be queued only once. The flag may stay true with empty lists, which costs one idle
    // pass.
    actorsToPlace.erase(std::find(actorsToPlace.begin(), actorsToPlace.end(), &actor));
}

void SceneWorld::EnterLater(RigidActor& actor)
{
    actorsToEnter.push_back(&actor);
    placementsPending.store(true, std::memory_order_release);
}

void SceneWorld::ForgetEntry(RigidActor& actor)
{
    actorsToEnter.erase(std::find(actorsToEnter.begin(), actorsToEnter.end(), &actor));
}

// Sets no pending flag, because targets wait for the next step and queries need not apply them.
void SceneWorld::AimLater(RigidDynamic& body)
{
    bodiesToAim.push_back(&body);
}

void SceneWorld::ForgetTarget(RigidDynamic& body)
{
    bodiesToAim.erase(std::find(bodiesToAim.begin(), bodiesToAim.end(), &body));
}

// The result is cached, so whoever adds or removes a body or changes its count must set
// solverIterationsStale. Bodies asking for 4 and 8 give 8; no bodies give 1.
uint32_t SceneWorld::SolverIterations()
{
    if (!solverIterationsStale)
        return solverIterations;
    solverIterations = 1;
    for (const RigidDynamic* body : dynamicActors)
        solverIterations = std::max(solverIterations, body->getSolverPositionIterations());
    solverIterationsStale = false;
    return solverIterations;
}

void SceneWorld::PlacePendingActors()
{
    if (!placementsPending.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(placementMutex);
    // Checked again under the lock, as another thread may have done the work while this one
    // waited. The mutex gives the ordering, so a relaxed load is enough.
    if (!placementsPending.load(std::memory_order_relaxed))
        return;
    // PlacePendingPose and EnterWorld must not add to or remove from the list being walked here.
    for (RigidActor* actor : actorsToPlace)
        actor->PlacePendingPose();
    actorsToPlace.clear();
    for (RigidActor* actor : actorsToEnter)
        actor->EnterWorld();
    actorsToEnter.clear();
    // Cleared last, so a thread that reads false and skips the lock also sees the finished
    // placements.
    placementsPending.store(false, std::memory_order_release);
}

// Takes the shape's touches out of the table, so no key is left with its address. A lost event is
// queued only for pairs that asked for one, and it holds plain pointers to the removed shape.
void SceneWorld::ReportRemovedShape(const Shape& shape)
{
    for (auto entry = touching.begin(); entry != touching.end();)
    {
        const ShapePairKey key = entry->first;
        if (key.first != &shape && key.second != &shape)
        {
            ++entry;
            continue;
        }
        const uint32_t sideFlag = key.first == &shape ? kPairRemovedShape0 : kPairRemovedShape1;
        if (entry->second.flags & kPairNotifyTouchLost)
        {
            if (entry->second.trigger)
            {
                TriggerPair pair = MakeTriggerPair(key, kPairNotifyTouchLost);
                // In a trigger event shape 0 is the trigger and shape 1 the visitor, whatever
                // their order in the key, so sideFlag cannot be used here.
                pair.flags = pair.triggerShape == &shape ? kPairRemovedShape0 : kPairRemovedShape1;
                pendingTriggers.push_back(pair);
            }
            else
            {
                ContactPair pair = MakeContactPair(key, kPairNotifyTouchLost, {});
                pair.flags = sideFlag;
                pendingContacts.push_back(std::move(pair));
            }
        }
        // Erasing returns the next entry, so only the branch that keeps an entry advances by
        // itself.
        entry = touching.erase(entry);
    }
}
}
