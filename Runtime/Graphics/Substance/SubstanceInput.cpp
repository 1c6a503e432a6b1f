/*
 * Turns a requested input value into the one that is stored. AdjustSubstanceInputValue deals with
 * enumerations first and returns early; other inputs go component by component, the kit type
 * deciding how many scalars count and whether they are whole numbers. Further scalars and the
 * texture pass through unchanged.
 */
#include "Runtime/Graphics/Substance/SubstanceInput.h"

#include <algorithm>

// Types 0 to 3 give 1 to 4 components, type 4 gives 1 and types 8 to 10 give 2 to 4, so type 9
// yields 9 - 6 = 3.
int SubstanceInputComponentCount(int32_t internalType)
{
    if (internalType >= 0 && internalType <= 3)
        return internalType + 1;
    if (internalType == 4)
        return 1;
    if (internalType >= 8 && internalType <= 10)
        return internalType - 6;
    return 0;
}

bool IsSubstanceIntegerType(int32_t internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

namespace
{
float RoundSubstanceInteger(float value)
{
    return static_cast<float>(static_cast<int32_t>(value + 0.5f));
}

float ClampSubstanceComponent(const SubstanceInput& input, float value)
{
    if (IsSubstanceIntegerType(input.internalType))
    {
        // Rounding comes before the range test: with a maximum of 10, a value of 10.7 becomes 11
        // and is then brought back to 10.
        const int32_t rounded = static_cast<int32_t>(value + 0.5f);
        const int32_t low = static_cast<int32_t>(input.minimum), high = static_cast<int32_t>(input.maximum);
        return static_cast<float>(rounded < low ? low : rounded > high ? high : rounded);
    }
    return value < input.minimum ? input.minimum : value > input.maximum ? input.maximum : value;
}
}

SubstanceValue AdjustSubstanceInputValue(const SubstanceInput& input, const SubstanceValue& value)
{
    SubstanceValue adjusted = value;
    if (input.type == kSubstanceInputTypeEnum && !input.enumValues.empty())
    {
        // The cast drops the fraction, so 2.9 looks for item 2; an unlisted value becomes the
        // first item's.
        const int32_t wanted = static_cast<int32_t>(adjusted.scalar[0]);
        const bool known = std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                       [&](const SubstanceEnumItem& item) { return item.value == wanted; });
        adjusted.scalar[0] = static_cast<float>(known ? wanted : input.enumValues.front().value);
        return adjusted;
    }
    const int components = SubstanceInputComponentCount(input.internalType);
    for (int i = 0; i < components; ++i)
    {
        if ((input.flags & kSubstanceInputClamped) != 0)
            adjusted.scalar[i] = ClampSubstanceComponent(input, adjusted.scalar[i]);
        else if (IsSubstanceIntegerType(input.internalType))
            adjusted.scalar[i] = RoundSubstanceInteger(adjusted.scalar[i]);
    }
    return adjusted;
}
