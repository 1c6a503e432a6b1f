#pragma once
#include <cstdint>

// Which parts of the human body a layer animates: one bit per human part, in three words.
namespace kinemo::human
{
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
        transfer.Transfer(word2, "word2");
    }
};
}
