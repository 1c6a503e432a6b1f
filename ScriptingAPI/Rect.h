#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

// The scripts' rectangles, with the engine's Rectf layout: a corner and a size, which may be
// negative (then the rectangle contains no point).
namespace QuorlEngine
{
struct Rect
{
    float x, y, width, height;

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return { xmin, ymin, xmax - xmin, ymax - ymin }; }
    float get_x() const { return x; }
    void set_x(float value) { x = value; }
    float get_y() const { return y; }
    void set_y(float value) { y = value; }
    float get_width() const { return width; }
    void set_width(float value) { width = value; }
    float get_height() const { return height; }
    void set_height(float value) { height = value; }
    float get_xMin() const { return x; }
    float get_yMin() const { return y; }
    float get_xMax() const { return x + width; }
    float get_yMax() const { return y + height; }
    // The lower edges are inside, the upper ones outside.
    bool Contains(Vector2 point) const { return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height; }
    bool Contains(Vector3 point) const { return Contains(Vector2 { point.x, point.y }); }

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

void RegisterRectMembers();
}
