#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// A colour gradient of up to eight colour keys (r, g, b of the slots) and eight alpha keys (a of
// the same slots). Key times are 0..65535 for 0..1.
struct Gradient
{
    static constexpr int kMaxKeys = 8;

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Two opaque white keys at times 0 and 1 for colour and alpha.
    Gradient();

    // Brings key counts read from data back to a usable gradient: counts above eight are limited
    // to eight, and a gradient with fewer than two colour (or alpha) keys gets two of key 0's
    // colour (or alpha) at times 0 and 1.
    void RepairKeyCounts();

    // The colour at t (0..1) in 8-bit arithmetic: t becomes a 16-bit key time, each of colour and
    // alpha is blended between its two keys around that time (white or opaque with fewer than
    // two keys).
    ColorRGBA32 EvaluateColor32(float t) const;
    // The 16-bit key time of t: 0 up to 0 (and for NaN), 65535 past 1, else rounded.
    static uint32_t KeyTimeFromNormalized(float t);
    ColorRGBA32 EvaluateColor32AtKeyTime(uint32_t keyTime) const;

    // Stored as "GradientNEW": key0-key7, ctime0-ctime7, atime0-atime7, the two counts, aligned
    // to 4 bytes. Every read ends with RepairKeyCounts.
    static const char* GetTypeString() { return "GradientNEW"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);
};

template<class TransferVisitor>
void Gradient::TransferFields(TransferVisitor& transfer)
{
    static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3", "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i]);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
        RepairKeyCounts();
}
