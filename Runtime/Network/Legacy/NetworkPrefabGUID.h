#pragma once
#include <cstdint>

// The asset GUID under which a prefab can be instantiated remotely: four words, ordered word by
// word as unsigned numbers, first word first.
struct NetworkPrefabGUID
{
    uint32_t data[4] = { 0, 0, 0, 0 };

    bool operator<(const NetworkPrefabGUID& other) const
    {
        for (int word = 0; word < 4; ++word)
        {
            if (data[word] != other.data[word])
                return data[word] < other.data[word];
        }
        return false;
    }
    bool operator==(const NetworkPrefabGUID& other) const = default;

    static const char* GetTypeString() { return "GUID"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};
