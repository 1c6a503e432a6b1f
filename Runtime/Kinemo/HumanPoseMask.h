#pragma once
#include <cstdint>

namespace kinemo::human
{
// Selects parts of a pose (a layer's body mask among them): bit 0 the root, 1-52 the muscles,
// 53-56 the goals, 57 and 58 the left and right fingers, 59-65 the translation degrees; bit n is
// bit n % 32 of word n / 32.
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;

    bool Test(uint32_t bit) const { return (Word(bit) >> (bit % 32)) & 1u; }
    void Set(uint32_t bit, bool value = true)
    {
        uint32_t& word = bit < 32 ? word0 : bit < 64 ? word1 : word2;
        word = value ? word | (1u << (bit % 32)) : word & ~(1u << (bit % 32));
    }

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
        transfer.Transfer(word2, "word2");
    }

private:
    uint32_t Word(uint32_t bit) const { return bit < 32 ? word0 : bit < 64 ? word1 : word2; }
};
}
