#pragma once

// An axis-aligned rectangle: corner (x, y) and extents. Extents may be negative where a format
// says the rectangle runs the other way (glyph quads run downwards with a negative height).
struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rectf() = default;
    constexpr Rectf(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}

    static const char* GetTypeString() { return "Rectf"; }

    bool operator==(const Rectf& other) const = default;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};
