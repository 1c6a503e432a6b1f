#pragma once
// Starts the computation of one work record: cache files first, then the changed inputs and the
// outputs to compute are pushed to the record's engine handle, which computes on this thread.
#include <cstdint>
#include <set>

#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/SubstanceWorkState.h"

// True when the record is finished or a computation ran; false when there was nothing to compute.
bool StartSubstanceComputation(ProceduralMaterialData& record, SubstanceWorkState& state);
void ApplySubstanceInputs(ProceduralMaterialData& record, bool& changed, int pass, std::set<uint32_t>& altered, SubstanceWorkState& state);
void ApplySubstanceOutputs(ProceduralMaterialData& record, bool& changed, int pass, std::set<uint32_t>& altered,
                           const std::set<uint32_t>& fromCache, SubstanceWorkState& state);
