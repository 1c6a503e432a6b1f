/*
 * Keeps a finger's current and previous window positions so that views can read its movement in
 * their own coordinates. A null view gets window coordinates.
 */
#include "Platform/App/UITouch.h"

#include <algorithm>

#include "Platform/App/UIView.h"

void UITouch::Begin(CGPoint windowLocation, double timestamp)
{
    m_Phase = UITouchPhase::kBegan;
    m_Location = windowLocation;
    // Makes the first movement zero.
    m_PreviousLocation = windowLocation;
    m_Timestamp = timestamp;
}

void UITouch::Update(UITouchPhase phase, CGPoint windowLocation, double timestamp)
{
    m_Phase = phase;
    // Must run before the location is overwritten: going from x 10 to x 14 leaves 10 as previous.
    m_PreviousLocation = m_Location;
    m_Location = windowLocation;
    m_Timestamp = timestamp;
}

CGPoint UITouch::LocationInView(const UIView* view) const
{
    return view != nullptr ? view->ConvertPointFromWindow(m_Location) : m_Location;
}

CGPoint UITouch::PreviousLocationInView(const UIView* view) const
{
    return view != nullptr ? view->ConvertPointFromWindow(m_PreviousLocation) : m_PreviousLocation;
}

bool ContainsTouch(const UITouchSet& set, const UITouch* touch)
{
    // Compares object identity, not position.
    return std::any_of(set.begin(), set.end(), [touch](const UITouchRef& member) { return member.get() == touch; });
}
