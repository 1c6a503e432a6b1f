#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

// One sorting layer, in drawing order inside the tag manager. uniqueID 0 is "Default".
struct SortingLayerEntry
{
    EngineString name;
    uint32_t uniqueID = 1;

    static const char* GetTypeString() { return "SortingLayerEntry"; }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Align();
        transfer.Transfer(uniqueID, "uniqueID");
    }
};
