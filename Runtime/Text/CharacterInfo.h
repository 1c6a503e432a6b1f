#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"

// One glyph of a font: where it lies in the glyph texture and where its quad goes relative to the
// pen. The size, style, scale and last-used frame describe how a dynamic font rendered it and are
// not stored.
struct CharacterInfo
{
    // The index of a record whose index is to be its position in the glyph list.
    static constexpr uint32_t kPositionIndex = 0xFFFFFFFFu;

    uint32_t index = kPositionIndex;
    Rectf uv;   // a negative height runs downwards from y
    Rectf vert; // in font units, height negative (y up)
    float advance = 0.0f;
    int32_t size = 0; // 0: the font's own size
    int32_t style = 0;
    float scale = 1.0f;
    int32_t lastUsedInFrame = 0;
    bool flipped = false; // stored rotated in the texture

    static const char* GetTypeString() { return "CharacterInfo"; }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(advance, "advance");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// The lookup order of a font's glyph cache: index, then size ascending, style descending, scale
// ascending. Two records neither orders are the same glyph.
struct CharacterInfoOrder
{
    bool operator()(const CharacterInfo& a, const CharacterInfo& b) const
    {
        if (a.index != b.index)
            return a.index < b.index;
        if (a.size != b.size)
            return a.size < b.size;
        if (a.style != b.style)
            return static_cast<uint32_t>(a.style) > static_cast<uint32_t>(b.style);
        return a.scale < b.scale;
    }
};
