#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

class InputManager;

// One virtual axis: keys or buttons moved smoothly toward -1 or +1 and back, mouse movement, or
// a joystick axis with a dead zone. Several axes may share a name. The settings are the stored
// fields; the value is recomputed every frame.
class InputAxis
{
public:
    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };
    // The mouse axes of a movement axis; any other number reads the vertical scroll.
    enum MouseAxis : int32_t
    {
        kMouseX = 0,
        kMouseY = 1,
        kScrollWheel = 2,
        kHorizontalScroll = 3,
    };

    static const char* GetTypeString() { return "InputAxis"; }

    InputAxis() = default;
    explicit InputAxis(const char* axisName) : name(axisName) {}
    virtual ~InputAxis() = default;

    // One frame of input, dt seconds long.
    virtual void Update(const InputManager& input, float dt);

    float GetValue() const { return m_Value; }
    float GetRawValue() const { return m_RawValue; }
    void ResetValue() { m_Value = 0.0f; }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    EngineString name;
    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    int32_t negativeButton = 0;
    int32_t positiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t altPositiveButton = 0;
    // Key axes: speed back to 0, units per second.
    float gravity = 0.0f;
    // Joystick axes: values closer to 0 read as 0.
    float dead = 0.001f;
    // Key axes: speed toward +-1; mouse and joystick axes: scale.
    float sensitivity = 0.1f;
    // Key axes jump to 0 when the opposite direction is pressed.
    bool snap = false;
    bool invert = false;
    int32_t type = kKeyOrMouseButton;
    int32_t axis = 0;
    // 0: all joysticks; 1 to 11: one joystick.
    int32_t joyNum = 0;

private:
    float JoystickValue(float raw) const;
    float MouseValue(const InputManager& input) const;
    void UpdateKeys(const InputManager& input, float dt);
    void ApplyGravity(float dt);

    float m_Value = 0.0f;
    float m_RawValue = 0.0f;
};

// Buttons are stored by name.
template<class TransferVisitor>
void TransferKeyCodeAsName(TransferVisitor& transfer, int32_t& code, const char* fieldName)
{
    EngineString keyName(KeyCodeToString(code));
    transfer.Transfer(keyName, fieldName, kTransferSimpleField);
    if constexpr (kTransferReads<TransferVisitor>)
        code = StringToKeyCode(keyName.view());
}

template<class TransferVisitor>
void InputAxis::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKeyCodeAsName(transfer, negativeButton, "negativeButton");
    TransferKeyCodeAsName(transfer, positiveButton, "positiveButton");
    TransferKeyCodeAsName(transfer, altNegativeButton, "altNegativeButton");
    TransferKeyCodeAsName(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kTransferSimpleField);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kTransferSimpleField);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}
