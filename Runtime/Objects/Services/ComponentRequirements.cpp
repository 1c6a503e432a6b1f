/*
 * Expands three constant relation lists into sorted id lists per class and answers component
 * queries from them. The first query makes Tables() build everything, with AddRelation asking
 * ClassRegistry for derived classes, and later queries only search. The returned lists are
 * references into the cached tables, so they must not be kept across
 * ClearComponentRequirementTables.
 */
#include "Runtime/Objects/Services/ComponentRequirements.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"

namespace
{
using ClassSet = std::vector<int32_t>;
using RelationTable = std::map<ClassID, ClassSet>;

struct RequirementTables
{
    RelationTable requirements;
    RelationTable conflicts;
    ClassSet multipleInclusion;
};

struct Relation
{
    ClassID first;
    std::initializer_list<ClassID> seconds;
};

// {required class, classes that require it}.
const Relation kRequiredBy[] = {
    {4, {12, 15, 20, 25, 33, 50, 53, 54, 56, 76, 81, 82, 102, 108, 122, 133, 167, 183, 198, 199, 212, 230}},
    {20, {92, 124}},
    {23, {102}},
    {50, {230, 247}},
    {54, {57, 75}},
    {137, {183}},
    {180, {164, 165, 166, 168, 169, 170}},
    {224, {223}},
};

// {class, classes it conflicts with}.
const Relation kConflicts[] = {
    {33, {102, 212}}, {102, {33}}, {212, {33, 23}}, {23, {212}},
    {54, {50, 53, 230}}, {56, {50, 53, 230}}, {57, {50, 53, 230}}, {75, {50, 53, 230}},
    {50, {54, 56, 57, 75}}, {53, {54, 56, 57, 75}}, {230, {54, 56, 57, 75}},
    {246, {54, 56, 57}}, {248, {54, 56, 248}},
};

// These ids are stored exactly as listed. Unlike requirements and conflicts, they are not extended
// to derived classes, so a derived class needs its own entry.
const ClassID kMultipleInclusion[] = {45, 58, 59, 60, 61, 64, 65, 68, 82, 114, 135, 136, 138, 144, 145,
                                      148, 153, 191, 231, 232, 233, 234, 235, 247, 254, 255, 256, 257};

// Keeps the set ascending and free of duplicates, which the binary searches here and in
// CanRemoveComponent rely on. Inserting 23 into {20, 54} gives {20, 23, 54}; inserting it again
// changes nothing.
void InsertSorted(ClassSet& set, int32_t value)
{
    auto at = std::lower_bound(set.begin(), set.end(), value);
    if (at == set.end() || *at != value)
        set.insert(at, value);
}

// Adds the relation to the class and to every registered class derived from it.
void AddRelation(RelationTable& table, ClassID classID, ClassID related)
{
    if (classID == kClassIDUnknown || related == kClassIDUnknown)
        return;
    std::vector<int32_t> derived;
    // A class without a registry record cannot be searched for derived classes, so the relation is
    // stored under its own id alone.
    if (ClassRegistry::FindClassRecord(classID) != nullptr)
        ClassRegistry::FindDerivedClasses(classID, derived, false);
    else
        derived.push_back(classID);
    for (int32_t target : derived)
        InsertSorted(table[target], related);
}

std::unique_ptr<RequirementTables>& TablesSlot()
{
    static std::unique_ptr<RequirementTables> tables;
    return tables;
}

const RequirementTables& Tables()
{
    std::unique_ptr<RequirementTables>& tables = TablesSlot();
    if (tables)
        return *tables;
    tables = std::make_unique<RequirementTables>();
    for (const Relation& relation : kRequiredBy)
    {
        // The rows are turned round here: {50, {230, 247}} adds 50 to the requirements of 230 and
        // of 247, so a lookup by the dependent class finds what it needs.
        for (ClassID dependant : relation.seconds)
            AddRelation(tables->requirements, dependant, relation.first);
    }
    for (const Relation& relation : kConflicts)
    {
        // Only the first class of a row gets the conflict. A mutual one needs two rows, as with 33
        // and 102, while 246 conflicts with 54 but the row of 54 does not name 246.
        for (ClassID other : relation.seconds)
            AddRelation(tables->conflicts, relation.first, other);
    }
    for (ClassID classID : kMultipleInclusion)
        InsertSorted(tables->multipleInclusion, classID);
    return *tables;
}

// Uses find rather than operator[] so that a query never adds an entry. The static empty list
// gives classes without relations a reference that stays valid after the call.
const ClassSet& Lookup(const RelationTable& table, ClassID classID)
{
    static const ClassSet kEmpty;
    auto found = table.find(classID);
    return found == table.end() ? kEmpty : found->second;
}

// Only a cleanup callback is registered, because the tables are built on demand.
const InitCleanupRegistration s_RequirementTablesRegistration(nullptr, [](void*) { ClearComponentRequirementTables(); });
}

const std::vector<int32_t>& GetComponentRequirements(ClassID classID)
{
    return Lookup(Tables().requirements, classID);
}

const std::vector<int32_t>& GetComponentConflicts(ClassID classID)
{
    return Lookup(Tables().conflicts, classID);
}

bool DoesComponentAllowMultipleInclusion(ClassID classID)
{
    const ClassSet& set = Tables().multipleInclusion;
    return std::binary_search(set.begin(), set.end(), classID);
}

void ClearComponentRequirementTables()
{
    TablesSlot().reset();
}
