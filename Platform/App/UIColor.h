#pragma once

// A colour with straight alpha, components 0-1.
struct UIColor
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    static constexpr UIColor Clear() { return UIColor{0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr UIColor Black() { return UIColor{}; }
};
