/*
 * Computes a smoothed or scaled value and a raw value for one axis per frame, from the input state
 * held by InputManager. Update picks the source by axis type and applies inversion last. Key axes
 * build on the value of the previous frame, while mouse and joystick axes compute theirs afresh.
 */
#include "Runtime/Objects/Input/InputAxis.h"

#include <algorithm>

#include "Runtime/Objects/Input/InputManager.h"

void InputAxis::Update(const InputManager& input, float dt)
{
    // Undo last frame's inversion before computing this frame's value from it.
    if (invert)
        m_Value = -m_Value;

    switch (type)
    {
    case kJoystickAxis:
        m_RawValue = input.GetJoystickAxis(joyNum, axis);
        m_Value = JoystickValue(sensitivity * m_RawValue);
        break;
    case kMouseMovement:
        m_RawValue = MouseValue(input);
        m_Value = sensitivity * m_RawValue;
        break;
    default:
        UpdateKeys(input, dt);
        break;
    }

    if (invert)
    {
        m_Value = -m_Value;
        // The raw value needs no undoing next frame, because each branch above assigns it anew.
        m_RawValue = -m_RawValue;
    }
}

// Clamped to +-1; inside the dead zone 0; the rest rescaled so that the edge of the zone is 0.
float InputAxis::JoystickValue(float v) const
{
    if (v > 1.0f)
        return 1.0f;
    if (v < -1.0f)
        return -1.0f;
    if (v > -dead && v < dead)
        return 0.0f;
    // Dividing by the remaining range keeps full deflection at 1: with dead 0.19, an input of
    // 0.595 gives 0.405 / 0.81 = 0.5.
    return v > 0.0f ? (v - dead) / (1.0f - dead) : (v + dead) / (1.0f - dead);
}

float InputAxis::MouseValue(const InputManager& input) const
{
    switch (axis)
    {
    case kMouseX: return input.GetMouseDelta().x;
    case kMouseY: return input.GetMouseDelta().y;
    case kHorizontalScroll: return input.GetScrollDelta().x;
    default: return input.GetScrollDelta().y;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float dt)
{
    const bool positive = input.IsKeyHeldOrPressed(positiveButton) || input.IsKeyHeldOrPressed(altPositiveButton);
    const bool negative = input.IsKeyHeldOrPressed(negativeButton) || input.IsKeyHeldOrPressed(altNegativeButton);

    // Opposite keys cancel in the raw value, while the smoothed value stays where it was.
    if (positive && negative)
    {
        m_RawValue = 0.0f;
        return;
    }
    if (positive)
    {
        // Snapping takes up this frame; movement to the positive side starts with the next one.
        if (snap && m_Value < 0.0f)
            m_Value = 0.0f;
        else
        {
            // With sensitivity and gravity 3 and dt 0.1, a value of -0.5 first becomes -0.2 and
            // then, still negative, 0.1.
            m_Value += dt * sensitivity;
            // Still on the negative side: gravity helps the way back.
            if (m_Value < 0.0f)
                m_Value += dt * gravity;
        }
        m_Value = std::min(m_Value, 1.0f);
        m_RawValue = 1.0f;
        return;
    }
    if (negative)
    {
        if (snap && m_Value > 0.0f)
            m_Value = 0.0f;
        else
        {
            m_Value -= dt * sensitivity;
            if (m_Value > 0.0f)
                m_Value -= dt * gravity;
        }
        m_Value = std::max(m_Value, -1.0f);
        m_RawValue = -1.0f;
        return;
    }
    m_RawValue = 0.0f;
    ApplyGravity(dt);
}

void InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0f)
        return;
    // The limit at 0 stops a long frame from carrying the value over to the other side.
    if (m_Value > 0.0f)
        m_Value = std::max(m_Value - gravity * dt, 0.0f);
    else if (m_Value < 0.0f)
        m_Value = std::min(m_Value + gravity * dt, 0.0f);
}
