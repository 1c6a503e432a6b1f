#pragma once
#include "Runtime/Kinemo/ValueArray.h"

// The arithmetic playables apply to value arrays while a graph evaluates: a mixer's weighted sum
// and its completion, a layer mixer's override or additive layers, and a clip's additive reference
// and loop adjustments. Each walks the five masked groups value by value and touches only values
// whose governing flag is set; bools are never blended. Nothing allocates.
//
// Quaternion terms added to an accumulated or base quaternion are negated when their four-lane dot
// product with it has the sign bit set, so sums stay in one hemisphere.
namespace kinemo
{
// Adds input × w to the output's values the input mask marks. A value's first touch starts it at
// zero weight and zero value (ints at weight -1) and sets its output flag. Ints take the value of
// the heaviest input (the first among equals). Quaternion sums are left unnormalised.
void ValueArrayBlendAccumulate(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                               const ValueArray& input, const ValueArrayMask& inputMask, float w);
// Tops up values weighing less than 1 with the defaults (when given; ints are left alone), then
// normalises every flagged quaternion.
void ValueArrayBlendFinish(ValueArray& output, const ValueArrayMask& outputMask, const ValueArrayWeight& weights,
                           const ValueArray* defaults);
// Lays the flagged layer values over the output: the base is the default value while the value's
// untouched flag is set, else the output so far; the untouched flag is cleared once written.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask, bool additive,
                          ValueArray& output, ValueArrayMask& untouched, float w);
// Turns flagged values into differences from the reference pose.
void ValueArraySubReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// Shifts flagged values by w × (start - stop), so a looping clip's end meets its start.
void ValueArrayLoopAdjust(const ValueArray& start, const ValueArray& stop, ValueArray& values, const ValueArrayMask& mask, float w);
}
