#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/App/CGGeometry.h"

class UIView;

// Phases and kinds of a finger on the screen, numbered as the phone numbers them.
enum class UITouchPhase : int32_t
{
    kBegan = 0,
    kMoved = 1,
    kStationary = 2,
    kEnded = 3,
    kCancelled = 4,
};

enum class UITouchType : int32_t
{
    kDirect = 0,
    kIndirect = 1,
    kStylus = 2,
};

// One finger from the moment it lands until it lifts: the same object is delivered with every
// event of that finger. Locations are kept in window points; a view reads them in its own
// coordinates.
class UITouch
{
public:
    UIView* GetView() const { return m_View; }
    void SetView(UIView* view) { m_View = view; }
    UITouchPhase GetPhase() const { return m_Phase; }
    // Seconds on the event clock of the touch's latest event.
    double GetTimestamp() const { return m_Timestamp; }
    int32_t GetTapCount() const { return m_TapCount; }
    void SetTapCount(int32_t count) { m_TapCount = count; }
    UITouchType GetType() const { return m_Type; }
    void SetType(UITouchType type) { m_Type = type; }
    float GetForce() const { return m_Force; }
    float GetMaximumPossibleForce() const { return m_MaximumPossibleForce; }
    void SetForce(float force, float maximum) { m_Force = force; m_MaximumPossibleForce = maximum; }
    float GetMajorRadius() const { return m_MajorRadius; }
    float GetMajorRadiusTolerance() const { return m_MajorRadiusTolerance; }
    void SetMajorRadius(float radius, float tolerance) { m_MajorRadius = radius; m_MajorRadiusTolerance = tolerance; }

    // The touch's new state: the location it had so far becomes the previous one.
    void Update(UITouchPhase phase, CGPoint windowLocation, double timestamp);
    // The first state of a new finger: the previous location is the location itself.
    void Begin(CGPoint windowLocation, double timestamp);

    CGPoint GetWindowLocation() const { return m_Location; }
    CGPoint LocationInView(const UIView* view) const;
    CGPoint PreviousLocationInView(const UIView* view) const;

private:
    UIView* m_View = nullptr;
    UITouchPhase m_Phase = UITouchPhase::kBegan;
    UITouchType m_Type = UITouchType::kDirect;
    CGPoint m_Location;
    CGPoint m_PreviousLocation;
    double m_Timestamp = 0.0;
    int32_t m_TapCount = 1;
    float m_Force = 0.0f;
    float m_MaximumPossibleForce = 0.0f;
    float m_MajorRadius = 0.0f;
    float m_MajorRadiusTolerance = 0.0f;
};

// Touches are shared between the event that delivers them and whoever keeps them between events.
using UITouchRef = std::shared_ptr<UITouch>;
// An ordered set of touches (no touch twice).
using UITouchSet = std::vector<UITouchRef>;

bool ContainsTouch(const UITouchSet& set, const UITouch* touch);
