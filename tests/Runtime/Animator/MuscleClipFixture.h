#pragma once
// A muscle clip laid down by hand from its stored layout, with values that tell every field apart.
#include <cstdint>

#include "TestSupport/StreamAssembler.h"

namespace muscleclipfixture
{
struct Options
{
    bool bigEndian = false;
    // Default values everywhere (what a new muscle clip writes), else distinct ones.
    bool defaults = false;
    uint32_t goalCount = 4;
    // Samples of the dense clip of a distinct fixture: 1, 2, 3, ...
    uint32_t denseSamples = 4;
};

inline void Xform(StreamAssembler& s, float base, bool defaults)
{
    if (defaults)
        s.Floats({0, 0, 0, 0, 0, 0, 1, 1, 1, 1});
    else
        s.Floats({base, base + 1, base + 2, 0, 0, 0, 1, 2, 2, 2});
}

inline void HandPose(StreamAssembler& s, float base, bool defaults)
{
    Xform(s, base, defaults);
    s.U32(20);
    for (int i = 0; i < 20; ++i)
        s.F32(defaults ? 0.0f : base + 0.01f * float(i));
    s.Floats(defaults ? std::initializer_list<float>{0, 0, 0, 0} : std::initializer_list<float>{base + 0.5f, base + 0.6f, base + 0.7f, base + 0.8f});
}

// Goal g of a distinct fixture has weights (g + 1) / 10 and (g + 1) / 20.
inline void HumanPose(StreamAssembler& s, const Options& o)
{
    Xform(s, 1.0f, o.defaults);
    s.Repeat(o.defaults ? 0.0f : 0.25f, 3);
    s.Repeat(o.defaults ? 0.0f : 0.5f, 4);
    s.U32(o.goalCount);
    for (uint32_t g = 0; g < o.goalCount; ++g)
    {
        Xform(s, 10.0f * float(g + 1), o.defaults);
        s.F32(o.defaults ? 0.0f : float(g + 1) / 10.0f).F32(o.defaults ? 0.0f : float(g + 1) / 20.0f);
        s.Repeat(o.defaults ? 0.0f : float(g), 3).F32(o.defaults ? 0.0f : 0.75f);
    }
    HandPose(s, 100.0f, o.defaults);
    HandPose(s, 200.0f, o.defaults);
    s.U32(52);
    for (int i = 0; i < 52; ++i)
        s.F32(o.defaults ? 0.0f : float(i) / 52.0f);
    s.U32(7);
    for (int i = 0; i < 21; ++i)
        s.F32(o.defaults ? 0.0f : float(i));
}

inline StreamAssembler ClipMuscleConstant(const Options& o)
{
    StreamAssembler s(o.bigEndian);
    HumanPose(s, o);
    Xform(s, 300.0f, o.defaults);
    Xform(s, 400.0f, o.defaults);
    Xform(s, 500.0f, o.defaults);
    s.Repeat(o.defaults ? 0.0f : 1.5f, 3);
    if (o.defaults)
        s.U32(0).U32(0).I32(0).U32(0).F32(0).F32(0).U32(0).U32(0).U32(0);
    else
    {
        s.U32(2).U32(0x11223344).U32(0x55667788).U32(3);                      // streamed
        s.I32(2).U32(2).F32(30.0f).F32(0.25f).U32(o.denseSamples); // dense
        for (uint32_t i = 0; i < o.denseSamples; ++i)
            s.F32(float(i + 1));
        s.U32(1).F32(9.5f);                                                  // constant
        s.U32(2).U32(0xABCD).U32(0x1234).U32(1).U32(0).U32(0xBEEF).U32(0x5678).U32(7).U32(1);
    }
    s.F32(o.defaults ? 0.0f : 0.5f).F32(1.0f);
    s.Repeat(o.defaults ? 0.0f : 0.125f, 4);
    s.U32(155);
    for (int i = 0; i < 155; ++i)
        s.I32(o.defaults ? -1 : i % 3 == 0 ? i : -1);
    if (o.defaults)
        s.U32(0).U32(0);
    else
        s.U32(1).F32(-1.0f).F32(2.0f).U32(2).F32(0.5f).F32(0.75f);
    const bool flags[10] = {false, !o.defaults, false, false, false, false, false, true, false, !o.defaults};
    for (bool flag : flags)
        s.U8(flag ? 1 : 0);
    return s.Align();
}
}
