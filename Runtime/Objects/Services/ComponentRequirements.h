#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

// Which classes a component class requires, which it conflicts with, and which may appear several
// times on one game object. Built on the first query, after class registration; a requirement
// or conflict of a class also holds for every registered class derived from it.
const std::vector<int32_t>& GetComponentRequirements(ClassID classID);
const std::vector<int32_t>& GetComponentConflicts(ClassID classID);
bool DoesComponentAllowMultipleInclusion(ClassID classID);
// Drops the tables; the next query builds them again from the registry.
void ClearComponentRequirementTables();
