#pragma once

// Points and sizes in the screen's logical units, as the shell's views use them.
struct CGPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct CGSize
{
    float width = 0.0f;
    float height = 0.0f;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};
