#pragma once
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/Input/InputAxis.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

// The player's input state and virtual axes. The platform layer feeds key transitions, pointer
// movement, typed text and joystick values; once per frame while playing ProcessInput turns them
// into axis values; ClearFrameState forgets what lasts one frame. Main thread only.
class InputManager : public GlobalGameManager
{
public:
    using AxisList = std::vector<InputAxis, LabelledAllocator<InputAxis, kMemInput>>;

    QUORL_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 1;
    // Row 0 combines joysticks 1 to 11.
    static constexpr int kJoystickRows = 12;
    static constexpr int kJoystickAxesPerRow = 28;

    explicit InputManager(MemoryLabel label);

    static InputManager* Get();
    // The class's set-up and clean-up: the key-name map.
    static void StaticInitialize();
    static void StaticCleanup();

    // After loading: the input state starts from rest.
    void CheckConsistency() override { ResetInputAxes(); }
    void ResetToDefaults() override;


    // Key and button transitions from the platform layer; codes outside 1 to 569 are ignored.
    void SetKeyState(int32_t code, bool down);
    bool GetKey(int32_t code) const { return TestBit(m_KeysHeld, code); }
    bool GetKeyDown(int32_t code) const { return TestBit(m_KeysPressed, code); }
    bool GetKeyUp(int32_t code) const { return TestBit(m_KeysReleased, code); }
    // A key pressed and released within one frame still counts for this frame.
    bool IsKeyHeldOrPressed(int32_t code) const { return GetKey(code) || GetKeyDown(code); }
    // Buttons 0 to 6; others answer false.
    bool GetMouseButton(int32_t index) const;
    bool GetMouseButtonDown(int32_t index) const;
    bool GetMouseButtonUp(int32_t index) const;

    // Positions outside the grid read as 0 and are not stored.
    void SetJoystickAxis(int32_t row, int32_t axis, float value);
    float GetJoystickAxis(int32_t row, int32_t axis) const;

    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMouseDelta(const Vector2f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetMouseDelta() const { return m_MouseDelta; }
    void SetScrollDelta(const Vector2f& delta) { m_ScrollDelta = delta; }
    const Vector2f& GetScrollDelta() const { return m_ScrollDelta; }
    void AppendInputString(std::string_view text) { m_InputString.append(text); }
    const EngineString& GetInputString() const { return m_InputString; }

    // A request to bring all input back to rest at the end of the frame. The player loop notes it
    // before the GUI's input events and acts only on a request made after that; every GUI repaint
    // withdraws it. No engine system makes the request yet.
    void RequestInputReset() { m_InputResetRequested = true; }
    void ClearInputResetRequest() { m_InputResetRequested = false; }
    bool IsInputResetRequested() const { return m_InputResetRequested; }

    void RequestQuit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }

    // Once per frame while playing, after the platform's input for the frame.
    void ProcessInput();
    // At the end of every frame.
    void ClearFrameState();
    // Every axis, key and joystick value back to rest.
    void ResetInputAxes();

    // The value of largest magnitude among the axes of that name; 0 when none has it.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    const AxisList& GetAxes() const { return m_Axes; }

    void MakeDefaultAxes();
    void AddSubmitAndCancelAxes();

private:
    using KeyBits = std::bitset<kKeyCodeCount>;

    static bool TestBit(const KeyBits& bits, int32_t code);
    static bool IsJoystickPosition(int32_t row, int32_t axis);
    void CombineJoysticks();
    template<class Read>
    float StrongestAxisValue(std::string_view name, Read read) const;

    AxisList m_Axes;
    KeyBits m_KeysHeld;
    KeyBits m_KeysPressed;
    KeyBits m_KeysReleased;
    Vector2f m_MouseDelta;
    Vector2f m_ScrollDelta;
    Vector2f m_MousePosition;
    float m_JoystickAxes[kJoystickRows][kJoystickAxesPerRow] = {};
    EngineString m_InputString;
    bool m_QuitRequested = false;
    bool m_InputResetRequested = false;
    bool m_SimulateMouseWithTouches = true;
};
