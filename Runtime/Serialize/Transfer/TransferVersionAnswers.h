#pragma once
#include <cstdint>

// The answers of every visitor that reads or writes the current layout: the data is never old.
struct TransferVersionAnswers
{
    void SetVersion(int16_t /*version*/) {}
    bool IsOldVersion(int16_t /*version*/) const { return false; }
    bool IsVersionAtMost(int16_t /*version*/) const { return false; }
    bool IsCurrentVersion() const { return true; }
};
