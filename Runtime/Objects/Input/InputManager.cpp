/*
 * Keeps the state of keys, mouse and joysticks, and turns it once per frame into the values of the
 * named axes. Setters record the input, ProcessInput combines the joysticks and updates the axes,
 * and ClearFrameState then drops what belongs to that frame only. Clearing before ProcessInput
 * would hide presses and mouse movement from the axes. Lookups by name search the whole list,
 * since several axes can share a name.
 */
#include "Runtime/Objects/Input/InputManager.h"

#include <cmath>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Objects/Time/TimeManager.h"

QUORL_IMPLEMENT_OBJECT_CLASS(InputManager)

namespace
{
// One default axis; unnamed buttons are no key.
struct DefaultAxis
{
    const char* name;
    int32_t type;
    const char* positive;
    const char* altPositive;
    const char* negative;
    const char* altNegative;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    // A MouseAxis value for mouse movement or a column of the joystick table for joystick axes;
    // key axes do not use it.
    int32_t axis;
    bool invert;
};

// Keyboard and joystick rows share names, and a lookup takes the stronger one. The sensitivity of
// 1000 makes buttons act almost at once: a 0.016 s frame adds 16, which is clamped to 1.
constexpr DefaultAxis kDefaultAxes[] = {
    {"Horizontal", InputAxis::kKeyOrMouseButton, "right", "d", "left", "a", 3, 0.001f, 3, true, 0, false},
    {"Vertical", InputAxis::kKeyOrMouseButton, "up", "w", "down", "s", 3, 0.001f, 3, true, 0, false},
    {"Fire1", InputAxis::kKeyOrMouseButton, "left ctrl", "mouse 0", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Fire2", InputAxis::kKeyOrMouseButton, "left alt", "mouse 1", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Fire3", InputAxis::kKeyOrMouseButton, "left shift", "mouse 2", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Jump", InputAxis::kKeyOrMouseButton, "space", "", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Mouse X", InputAxis::kMouseMovement, "", "", "", "", 0, 0, 0.1f, false, InputAxis::kMouseX, false},
    {"Mouse Y", InputAxis::kMouseMovement, "", "", "", "", 0, 0, 0.1f, false, InputAxis::kMouseY, false},
    {"Mouse ScrollWheel", InputAxis::kMouseMovement, "", "", "", "", 0, 0, 0.1f, false, InputAxis::kScrollWheel, false},
    {"Horizontal", InputAxis::kJoystickAxis, "", "", "", "", 0, 0.19f, 1, false, 0, false},
    {"Vertical", InputAxis::kJoystickAxis, "", "", "", "", 0, 0.19f, 1, false, 1, true},
    {"Fire1", InputAxis::kKeyOrMouseButton, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Fire2", InputAxis::kKeyOrMouseButton, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Fire3", InputAxis::kKeyOrMouseButton, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Jump", InputAxis::kKeyOrMouseButton, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, 0, false},
};

// Kept apart from the other defaults because older stored data gets just these rows added. Submit
// needs two rows, since one axis has room for only two positive buttons.
constexpr DefaultAxis kSubmitAndCancelAxes[] = {
    {"Submit", InputAxis::kKeyOrMouseButton, "return", "joystick button 0", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Submit", InputAxis::kKeyOrMouseButton, "enter", "space", "", "", 1000, 0.001f, 1000, false, 0, false},
    {"Cancel", InputAxis::kKeyOrMouseButton, "escape", "joystick button 1", "", "", 1000, 0.001f, 1000, false, 0, false},
};

InputAxis MakeAxis(const DefaultAxis& row)
{
    // Fields without a column keep their defaults; joyNum stays 0, so joystick axes read the
    // combined row.
    InputAxis axis(row.name);
    axis.type = row.type;
    axis.positiveButton = StringToKeyCode(row.positive);
    axis.altPositiveButton = StringToKeyCode(row.altPositive);
    axis.negativeButton = StringToKeyCode(row.negative);
    axis.altNegativeButton = StringToKeyCode(row.altNegative);
    axis.gravity = row.gravity;
    axis.dead = row.dead;
    axis.sensitivity = row.sensitivity;
    axis.snap = row.snap;
    axis.axis = row.axis;
    axis.invert = row.invert;
    return axis;
}

// The array is taken by reference so that its length is deduced and a table can grow without a
// separate count.
template<size_t Count>
void AppendAxes(InputManager::AxisList& axes, const DefaultAxis (&rows)[Count])
{
    for (const DefaultAxis& row : rows)
        axes.push_back(MakeAxis(row));
}
}

InputManager::InputManager(MemoryLabel label) : GlobalGameManager(label)
{
    MakeDefaultAxes();
}

InputManager* InputManager::Get()
{
    // The cast is unchecked: this slot of the table must hold an InputManager or null.
    return static_cast<InputManager*>(GetManagerTable().Get(kManagerTableSlot));
}

void InputManager::StaticInitialize()
{
    // Paired with StaticCleanup, which frees the map again.
    BuildKeyNameMap();
}

void InputManager::StaticCleanup()
{
    FreeKeyNameMap();
}

void InputManager::ResetToDefaults()
{
    // The defaults are appended, so without clearing first they would be added to the present
    // axes.
    m_Axes.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    AppendAxes(m_Axes, kDefaultAxes);
    AddSubmitAndCancelAxes();
}

void InputManager::AddSubmitAndCancelAxes()
{
    AppendAxes(m_Axes, kSubmitAndCancelAxes);
}

bool InputManager::TestBit(const KeyBits& bits, int32_t code)
{
    // Code 0 stands for no key and reads as up. The upper limit matters too, as bitset::test
    // throws for a position out of range.
    return code > 0 && code < kKeyCodeCount && bits.test(static_cast<size_t>(code));
}

void InputManager::SetKeyState(int32_t code, bool down)
{
    if (code <= 0 || code >= kKeyCodeCount)
        return;
    const size_t bit = static_cast<size_t>(code);
    if (down)
    {
        // Tested before the held bit is set, so that repeated down reports for a held key do not
        // count as new presses.
        if (!m_KeysHeld.test(bit))
            m_KeysPressed.set(bit);
        m_KeysHeld.set(bit);
    }
    else
    {
        // A release counts only for a key that was held. A key that goes down and up between two
        // clears ends with its pressed and released bits both set and its held bit clear.
        if (m_KeysHeld.test(bit))
            m_KeysReleased.set(bit);
        m_KeysHeld.reset(bit);
    }
}

bool InputManager::GetMouseButton(int32_t index) const
{
    // Mouse buttons are key codes counted from kKeyCodeMouse0; the range check keeps other indices
    // from reading the codes of unrelated keys.
    return index >= 0 && index < kMouseButtonCount && IsKeyHeldOrPressed(kKeyCodeMouse0 + index);
}

bool InputManager::GetMouseButtonDown(int32_t index) const
{
    return index >= 0 && index < kMouseButtonCount && GetKeyDown(kKeyCodeMouse0 + index);
}

bool InputManager::GetMouseButtonUp(int32_t index) const
{
    return index >= 0 && index < kMouseButtonCount && GetKeyUp(kKeyCodeMouse0 + index);
}

bool InputManager::IsJoystickPosition(int32_t row, int32_t axis)
{
    return row >= 0 && row < kJoystickRows && axis >= 0 && axis < kJoystickAxesPerRow;
}

void InputManager::SetJoystickAxis(int32_t row, int32_t axis, float value)
{
    // Positions outside the table are ignored. A value written to row 0 lasts only until
    // CombineJoysticks rebuilds that row.
    if (IsJoystickPosition(row, axis))
        m_JoystickAxes[row][axis] = value;
}

float InputManager::GetJoystickAxis(int32_t row, int32_t axis) const
{
    return IsJoystickPosition(row, axis) ? m_JoystickAxes[row][axis] : 0.0f;
}

// Row 0 takes, per axis, the value of largest magnitude; on a tie the lower joystick wins.
void InputManager::CombineJoysticks()
{
    float* combined = m_JoystickAxes[0];
    // Cleared first, or an old deflection would remain after the sticks return to the centre.
    for (int32_t axis = 0; axis < kJoystickAxesPerRow; ++axis)
        combined[axis] = 0.0f;
    for (int32_t row = 1; row < kJoystickRows; ++row)
    {
        for (int32_t axis = 0; axis < kJoystickAxesPerRow; ++axis)
        {
            // Magnitudes are compared but the signed value is kept: 0.4 and -0.7 give -0.7, while
            // 0.5 followed by -0.5 stays 0.5.
            if (std::fabs(m_JoystickAxes[row][axis]) > std::fabs(combined[axis]))
                combined[axis] = m_JoystickAxes[row][axis];
        }
    }
}

void InputManager::ProcessInput()
{
    // Must come before the axis updates, because axes with joyNum 0 read the combined row.
    CombineJoysticks();
    const TimeManager* time = TimeManager::Get();
    // Without a time manager the step is 0: key axes hold their smoothed value apart from
    // snapping, while mouse and joystick axes still follow their input, as they do not use the
    // step.
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, dt);
}

void InputManager::ClearFrameState()
{
    // Held keys and joystick positions are kept, because they last until a new report changes
    // them.
    m_KeysPressed.reset();
    m_KeysReleased.reset();
    m_MouseDelta = Vector2f();
    m_ScrollDelta = Vector2f();
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.ResetValue();
    // Held keys are forgotten as well, so the next down report for a key that never went up counts
    // as a new press.
    m_KeysHeld.reset();
    m_KeysPressed.reset();
    m_KeysReleased.reset();
    for (auto& row : m_JoystickAxes)
    {
        for (float& value : row)
            value = 0.0f;
    }
    m_MouseDelta = Vector2f();
    m_ScrollDelta = Vector2f();
}

template<class Read>
float InputManager::StrongestAxisValue(std::string_view name, Read read) const
{
    // Also the answer for a name that no axis has.
    float strongest = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        const float value = read(axis);
        // The sign survives and the earlier axis wins a tie: a key axis at 0.3 and a joystick axis
        // at -0.8 give -0.8.
        if (axis.name == name && std::fabs(value) > std::fabs(strongest))
            strongest = value;
    }
    return strongest;
}

float InputManager::GetAxis(std::string_view name) const
{
    return StrongestAxisValue(name, [](const InputAxis& axis) { return axis.GetValue(); });
}

float InputManager::GetAxisRaw(std::string_view name) const
{
    return StrongestAxisValue(name, [](const InputAxis& axis) { return axis.GetRawValue(); });
}

template<class TransferVisitor>
void InputManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    // Transferred before the version check, so that axes added there follow the stored ones.
    transfer.Transfer(m_Axes, "m_Axes", kTransferSimpleField);
    // Data from before the submit and cancel axes existed gets them after its own.
    if (transfer.IsVersionAtMost(1))
        AddSubmitAndCancelAxes();
}

QUORL_IMPLEMENT_TRANSFER(InputManager)
