#include "Platform/Device/DeviceModel.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// One row of the model table. A row matches an identifier equal to the text (exact rows) or
// beginning with it, whose number after the text lies in [minNumber, maxNumber].
struct ModelRule
{
    const char* text;
    bool exact;
    int minNumber;
    int maxNumber;
    DeviceModel model;
};

const int kAny = INT_MIN;
const int kAll = INT_MAX;

// Tried in order; the first matching row wins.
const ModelRule kModelRules[] = {
    {"iPhone2,1", true, kAny, kAll, {3, 163}},
    {"iPhone3,", false, kAny, kAll, {8, 326}},
    {"iPhone4,", false, kAny, kAll, {11, 326}},
    {"iPhone5,", false, kAny, 2, {13, 326}},
    {"iPhone5,", false, 3, kAll, {17, 326}},
    {"iPhone6,", false, kAny, kAll, {18, 326}},
    {"iPhone7,2", false, kAny, kAll, {21, 326}},
    {"iPhone7,1", false, kAny, kAll, {22, 401}},
    {"iPhone8,1", false, kAny, kAll, {25, 326}},
    {"iPhone8,2", false, kAny, kAll, {26, 401}},
    {"iPhone8,4", false, kAny, kAll, {29, 326}},
    {"iPod4,1", true, kAny, kAll, {9, 326}},
    {"iPod5,", false, kAny, kAll, {14, 326}},
    {"iPad2,", false, kAny, 4, {10, 132}},
    {"iPad2,", false, 5, kAll, {15, 163}},
    {"iPad3,", false, kAny, 3, {12, 264}},
    {"iPad3,", false, 4, kAll, {16, 264}},
    {"iPad4,", false, kAny, 3, {19, 264}},
    {"iPad4,", false, 4, 6, {20, 326}},
    {"iPad4,", false, 7, kAll, {23, 326}},
    {"iPad5,", false, 1, 2, {28, 326}},
    {"iPad5,", false, 3, kAll, {24, 264}},
    {"iPad6,", false, 7, 8, {27, 264}},
    {"iPad6,", false, 3, 4, {30, 264}},
    {"iPhone", false, kAny, kAll, {10001, 326}},
    {"iPad", false, kAny, kAll, {10002, 264}},
    {"iPod", false, kAny, kAll, {10003, 326}},
};

// The decimal number at the start of the text (0 when there is none), held to the int range.
int LeadingNumber(const char* text)
{
    const long number = std::strtol(text, nullptr, 10);
    return number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : static_cast<int>(number);
}

bool Matches(const ModelRule& rule, const char* identifier)
{
    if (rule.exact)
        return std::strcmp(identifier, rule.text) == 0;
    const size_t length = std::strlen(rule.text);
    if (std::strncmp(identifier, rule.text, length) != 0)
        return false;
    const int number = LeadingNumber(identifier + length);
    return number >= rule.minNumber && number <= rule.maxNumber;
}
} // namespace

DeviceModel LookupDeviceModel(const char* modelIdentifier)
{
    if (modelIdentifier != nullptr)
    {
        for (const ModelRule& rule : kModelRules)
            if (Matches(rule, modelIdentifier))
                return rule.model;
    }
    return DeviceModel{0, 0.0f};
}

bool IsStylusCapableModelCode(DeviceModelCode code) { return code == 27 || code == 30; }
