#pragma once

// How a curve continues before its first and after its last key.
enum CurveWrapMode : int
{
    kCurveWrapPingPong = 0,
    kCurveWrapRepeat = 1,
    kCurveWrapClamp = 2,
};
