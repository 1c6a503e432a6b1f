#pragma once
// The body of the sample-bank fuzz target, shared by the libFuzzer program and the deterministic
// mutation test: type detection, the bank's table, and opening and playing the bytes as a bank.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace AudioKit
{
void FuzzSampleBank(const uint8_t* data, size_t size);
// A valid bank of two short sounds, the fuzzer's seed.
std::vector<unsigned char> MakeSampleBankFuzzSeed();
}
