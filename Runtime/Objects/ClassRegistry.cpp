/*
 * Keeps the class records by ClassID, by index and by name, and numbers the class tree so that a
 * derivation test is a range check. Callbacks are queued per ClassID first; InitializeAllClasses
 * then runs the initializers and builds the ranges from the records present at that point. The
 * static, graphics and cleanup callbacks go through the same loop over the queue. Cleanup frees
 * the queue but leaves records and ranges in place.
 */
#include "Runtime/Objects/ClassRegistry.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

namespace
{
// Orders by characters; std::less on const char* would compare addresses, and a lookup with
// another copy of a name would miss.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

template<class K, class V, class Less = std::less<K>>
using PermanentMap = std::map<K, V, Less, LabelledAllocator<std::pair<const K, V>, kMemPermanent>>;
using PendingTable = std::vector<PendingClassRegistration, LabelledAllocator<PendingClassRegistration, kMemPermanent>>;
using RangeTable = std::vector<ClassDescendantRange, LabelledAllocator<ClassDescendantRange, kMemBaseObject>>;

// The count of 0 fails every test against this range. The start fails as a candidate: against {0,
// 5}, INT_MIN becomes 2147483648 unsigned, which is not below 5.
constexpr ClassDescendantRange kNoDescendantRange = {INT_MIN, 0};

struct ClassRegistryState
{
    PermanentMap<ClassID, ClassRecord*> recordsByID;
    // The same records by index: every record lies in the class table, and a lookup (one per
    // object a load produces) is then an array read instead of a walk down the map.
    std::array<ClassRecord*, ClassRegistry::kClassCount> recordsByIndex{};
    // The keys are the pointers handed in, not copies, so a name must stay valid and unchanged as
    // long as its entry.
    PermanentMap<const char*, ClassID, CStringLess> classIDsByName;
    std::unique_ptr<PendingTable> pending;
    RangeTable ranges;
};

ClassRegistryState& State()
{
    // Constructed on the first call, so a registration made during static initialisation finds it
    // ready whatever the order of those initialisers.
    static ClassRegistryState state;
    return state;
}

bool IsInClassTable(ClassID classID)
{
    return classID >= 0 && classID < ClassRegistry::kClassCount;
}

// The class tree used to number descendant ranges; children in front-inserted (descending) order.
class ClassTree
{
public:
    // Enters the chain of bases first, then links the record below its own base. A class already
    // entered returns at once, so it is not listed twice when it is reached both as a base and by
    // the registry's loop.
    void Add(const ClassRecord* record)
    {
        if (m_Children.count(record->classID))
            return;
        // Creates the empty child list that a leaf needs too: Number reads with at(), which throws
        // on a missing key.
        m_Children[record->classID];
        if (record->base == nullptr)
            return;
        Add(record->base);
        std::vector<ClassID>& siblings = m_Children[record->base->classID];
        siblings.insert(siblings.begin(), record->classID);
    }

    // Depth-first pre-order numbering; answers the subtree size.
    int32_t Number(ClassID classID, int32_t& nextStart, RangeTable& ranges) const
    {
        // If 0 has children 2 and 1, and 2 has child 3, then 0 gets {0, 4}, 2 gets {1, 2}, 3 gets
        // {2, 1} and 1 gets {3, 1}. Each subtree fills one unbroken run of numbers.
        const int32_t start = nextStart++;
        int32_t count = 1;
        for (ClassID child : m_Children.at(classID))
            count += Number(child, nextStart, ranges);
        ranges[classID] = {start, count};
        return count;
    }

private:
    std::map<ClassID, std::vector<ClassID>> m_Children;
};
}

void ClassRegistry::QueueClassRegistration(ClassID classID, PendingClassRegistration::Callback initializer,
                                           PendingClassRegistration::Callback staticInitializer,
                                           PendingClassRegistration::Callback graphicsInitializer,
                                           PendingClassRegistration::Callback cleanup)
{
    if (classID < 0)
    {
        ErrorString("Class registration queued with a negative ClassID");
        return;
    }
    std::unique_ptr<PendingTable>& pending = State().pending;
    if (!pending)
        pending = std::make_unique<PendingTable>();
    if (static_cast<size_t>(classID) >= pending->size())
        pending->resize(static_cast<size_t>(classID) + 1);

    PendingClassRegistration& entry = (*pending)[classID];
    // An entry queued with four null callbacks still counts as empty, so a second registration
    // over it is not reported.
    if (!entry.IsEmpty())
    {
        char message[512];
        std::snprintf(message, sizeof(message), "ClassID: %d is already registered. ClassID's have to be unique", classID);
        ErrorString(message);
    }
    entry = {initializer, staticInitializer, graphicsInitializer, cleanup};
}

const ClassRecord* ClassRegistry::AddClassRecord(ClassID classID, ClassRecord* record, const ClassRecord* base,
                                                 const char* name, int32_t instanceSize, ObjectFactory factory,
                                                 bool isAbstract)
{
    ClassRegistryState& state = State();
    if (auto found = state.recordsByID.find(classID); found != state.recordsByID.end())
        return found->second;
    // Every table indexed by ClassID has kClassCount entries; a record past it could not be numbered.
    if (!IsInClassTable(classID))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ClassID %d of class %s is outside the class table", classID, name);
        ErrorString(message);
        return nullptr;
    }
    record->base = base;
    record->factory = factory;
    record->name = name;
    record->classID = classID;
    record->instanceSize = instanceSize;
    // The real range is known only after BuildDescendantRanges has numbered the tree; until then
    // IsDerivedFrom answers false for this class.
    record->descendants = kNoDescendantRange;
    record->isAbstract = isAbstract;
    state.recordsByID.emplace(classID, record);
    state.recordsByIndex[static_cast<size_t>(classID)] = record;
    // emplace keeps an existing entry: if two ClassIDs share a name, the name goes on finding the
    // first one.
    state.classIDsByName.emplace(name, classID);
    return record;
}

const ClassRecord* ClassRegistry::FindClassRecord(ClassID classID)
{
    return IsInClassTable(classID) ? State().recordsByIndex[static_cast<size_t>(classID)] : nullptr;
}

const char* ClassRegistry::GetClassName(ClassID classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    return record ? record->name : "";
}

ClassID ClassRegistry::StringToClassID(const char* name)
{
    if (name == nullptr)
        return kClassIDUnknown;
    const ClassRegistryState& state = State();
    auto found = state.classIDsByName.find(name);
    return found == state.classIDsByName.end() ? kClassIDUnknown : found->second;
}

ClassID ClassRegistry::GetSuperClassID(ClassID classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    // No record, no base and a base with ClassID 0 all give 0, so a caller cannot tell them apart.
    return record && record->base ? record->base->classID : 0;
}

void ClassRegistry::FindDerivedClasses(ClassID classID, std::vector<int32_t>& out, bool onlyConcrete)
{
    // Relies on the built ranges and appends nothing before they exist. The ascending order comes
    // from the map's keys; out is not cleared first.
    for (const auto& [candidate, record] : State().recordsByID)
    {
        if (IsDerivedFrom(candidate, classID) && !(onlyConcrete && record->isAbstract))
            out.push_back(candidate);
    }
}

void ClassRegistry::InitializeAllClasses()
{
    CallPendingCallbacks(&PendingClassRegistration::initializer);
    // Has to follow the initializers, because the numbering sees only records already added. A
    // record added later keeps the empty range until another build.
    BuildDescendantRanges();
}

void ClassRegistry::CallStaticInitializers()
{
    CallPendingCallbacks(&PendingClassRegistration::staticInitializer);
}

void ClassRegistry::CallGraphicsInitializers()
{
    CallPendingCallbacks(&PendingClassRegistration::graphicsInitializer);
}

void ClassRegistry::CleanupAllClasses()
{
    CallPendingCallbacks(&PendingClassRegistration::cleanup);
    // Without the table, any later round of callbacks does nothing until something is queued
    // again.
    State().pending.reset();
}

void ClassRegistry::CallPendingCallbacks(PendingClassRegistration::Callback PendingClassRegistration::*which)
{
    const std::unique_ptr<PendingTable>& pending = State().pending;
    if (!pending)
        return;
    // Index-based: a callback may queue further registrations and grow the table.
    for (size_t classID = 0; classID < pending->size(); ++classID)
    {
        // The entry is fetched anew for each index, as growth moves the entries. A registration
        // queued by a callback is still reached in this loop if its ClassID is higher than the
        // current one, but not if it is lower.
        if (PendingClassRegistration::Callback callback = (*pending)[classID].*which)
            callback();
    }
}

void ClassRegistry::BuildDescendantRanges()
{
    ClassRegistryState& state = State();
    // Resetting the whole table first leaves the empty range on any class that the walk from
    // ClassID 0 does not reach.
    state.ranges.assign(kClassCount, kNoDescendantRange);
    auto root = state.recordsByID.find(0);
    if (root == state.recordsByID.end())
        return;

    ClassTree tree;
    for (const auto& [classID, record] : state.recordsByID)
        tree.Add(record);
    int32_t nextStart = 0;
    tree.Number(0, nextStart, state.ranges);

    for (auto& [classID, record] : state.recordsByID)
        record->descendants = state.ranges[classID];
}

ClassDescendantRange ClassRegistry::GetDescendantRange(ClassID classID)
{
    const RangeTable& ranges = State().ranges;
    // Tests the vector's size and not kClassCount, since the table is empty until the ranges are
    // built.
    if (classID < 0 || static_cast<size_t>(classID) >= ranges.size())
        return kNoDescendantRange;
    return ranges[classID];
}

bool IsDerivedFrom(ClassID a, ClassID b)
{
    // Asks whether a's own number falls in b's run. With b at {1, 2}, a start of 2 gives 2 - 1 =
    // 1, below 2, so true; 3 gives 2, so false; 0 wraps round to 4294967295, so false.
    return IsInDescendantRange(ClassRegistry::GetDescendantRange(a).start, ClassRegistry::GetDescendantRange(b));
}
