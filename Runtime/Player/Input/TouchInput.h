#pragma once
#include <cstdint>

#include "Platform/App/UITouch.h"
#include "Runtime/Core/Math/Vector2f.h"

class UIView;

enum TouchPhase : int32_t
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseStationary = 2,
    kTouchPhaseEnded = 3,
    kTouchPhaseCancelled = 4,
};

enum TouchType : int32_t
{
    kTouchTypeDirect = 0,
    kTouchTypeIndirect = 1,
    kTouchTypeStylus = 2,
};

// One finger as scripts receive it: the managed side declares the same fields in this order and
// reads the record unchanged.
struct Touch
{
    int32_t fingerId = 0;
    Vector2f position;      // pixels, origin bottom-left
    Vector2f rawPosition;   // points in the view, origin top-left
    Vector2f deltaPosition; // pixels, summed over the frame's events
    float deltaTime = 0.0f;
    int32_t tapCount = 0;
    int32_t phase = kTouchPhaseCancelled;
    int32_t type = kTouchTypeDirect;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};
static_assert(sizeof(Touch) == 68, "the managed Touch reads this layout unchanged");

// How touches on a registered view reach the engine.
enum ViewTouchProcessing : int32_t
{
    kViewTouchIgnored = 0,
    kViewTouchInMainViewCoordinates = 1,
    kViewTouchInOwnCoordinates = 2,
};

constexpr uint32_t kMaxTouches = 128;

// The per-frame touch list. Window-system touch events update live slots whenever they arrive;
// ProcessTouchFrame, at the start of each running frame, turns them into the snapshot that is the
// only thing scripts read, and emulates the mouse from it. Main thread only.
void InitTouchInput();
void ShutdownTouchInput();
void ResetTouches();
void ProcessTouches(const UITouchSet& touches, const UITouchSet& allTouches);
void ProcessTouchFrame();
// The touch frame being gathered; any thread may read it.
uint32_t GetTouchFrameCounter();

uint32_t GetTouchCount();
// False, copying nothing, for an index not below the count.
bool GetTouch(uint32_t index, Touch& out);
// Snapshot touches that are still down and not indirect.
uint32_t GetActiveTouchCount();

// The view whose coordinates main-view touches are located in, and whose multi-touch switch counts.
void SetTouchMainView(UIView* view);
void SetViewTouchProcessing(UIView* view, int32_t mode);
void ForgetViewTouchProcessing(UIView* view);
// The point in the view (points, origin top-left) in screen pixels, origin bottom-left.
Vector2f ConvertTouchPoint(CGPoint point, const UIView* view);
bool IsTouchPressureSupported();
bool IsMultiTouchEnabled();
void EmulateMouseWithTouches(int32_t displayIndex);
