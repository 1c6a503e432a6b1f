/*
 * Serves script reads of keys, mouse and touches. Key and button calls first check the index, then
 * fetch the InputManager and ask it for the state, so a bad index raises an error even when there
 * is no manager. Touch calls bypass the manager and use the global touch functions. Nothing is
 * cached here, so each call reads the current state.
 */
#include "Runtime/Player/Bindings/InputBindings.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
// Key code 0 (none) is never down, held or up.
template<bool (InputManager::*Read)(int32_t) const>
bool ReadKey(int32_t keyCode)
{
    // The checks below rely on the throw not returning. Code 0 passes this range test and is
    // turned into false by the return statement.
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        ThrowManagedArgumentError("Invalid KeyCode enum.");
    const InputManager* input = InputManager::Get();
    return keyCode != 0 && input != nullptr && (input->*Read)(keyCode);
}

const InputManager* CheckedMouseButtonInput(int32_t button)
{
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is
    // above any button count.
    if (uint32_t(button) >= uint32_t(kMouseButtonCount))
        ThrowManagedArgumentError("Invalid mouse button index.");
    // May be null, so callers test the pointer before they read a button.
    return InputManager::Get();
}
}

namespace InputBindings
{
// A press and a release within one frame still count as held for that frame, as for the buttons.
bool GetKeyInt(int32_t keyCode) { return ReadKey<&InputManager::IsKeyHeldOrPressed>(keyCode); }
bool GetKeyDownInt(int32_t keyCode) { return ReadKey<&InputManager::GetKeyDown>(keyCode); }
bool GetKeyUpInt(int32_t keyCode) { return ReadKey<&InputManager::GetKeyUp>(keyCode); }

// A press and a release within one frame still count as held for that frame.
bool GetMouseButton(int32_t button)
{
    const InputManager* input = CheckedMouseButtonInput(button);
    return input != nullptr && input->GetMouseButton(button);
}

bool GetMouseButtonDown(int32_t button)
{
    const InputManager* input = CheckedMouseButtonInput(button);
    return input != nullptr && input->GetMouseButtonDown(button);
}

bool GetMouseButtonUp(int32_t button)
{
    const InputManager* input = CheckedMouseButtonInput(button);
    return input != nullptr && input->GetMouseButtonUp(button);
}

void GetMousePosition(Vector3f* out)
{
    const InputManager* input = InputManager::Get();
    // The manager gives two coordinates; z is filled with 0 because scripts receive a
    // three-component vector.
    const Vector2f position = input != nullptr ? input->GetMousePosition() : Vector2f();
    *out = Vector3f(position.x, position.y, 0.0f);
}

int32_t GetTouchCount()
{
    return int32_t(::GetTouchCount());
}

Touch GetTouch(int32_t index)
{
    // The sign is tested before the cast. With two touches, 0 and 1 pass, while 2 and -1 raise the
    // argument error.
    if (index < 0 || uint32_t(index) >= ::GetTouchCount())
        ThrowManagedArgumentError("Index out of bounds.");
    Touch touch;
    // A valid index can still yield no touch; that raises an engine error instead of returning a
    // touch that was not filled in.
    if (!::GetTouch(uint32_t(index), touch))
        ThrowManagedEngineException("Internal error.");
    return touch;
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Input::GetKeyDownInt", Vaxo::BodyOf(&GetKeyDownInt) },
        { "QuorlEngine.Input::GetKeyInt", Vaxo::BodyOf(&GetKeyInt) },
        { "QuorlEngine.Input::GetKeyUpInt", Vaxo::BodyOf(&GetKeyUpInt) },
        { "QuorlEngine.Input::GetMouseButton", Vaxo::BodyOf(&GetMouseButton) },
        { "QuorlEngine.Input::GetMouseButtonDown", Vaxo::BodyOf(&GetMouseButtonDown) },
        { "QuorlEngine.Input::GetMouseButtonUp", Vaxo::BodyOf(&GetMouseButtonUp) },
        { "QuorlEngine.Input::GetTouch", Vaxo::BodyOf(&GetTouch) },
        { "QuorlEngine.Input::INTERNAL_get_mousePosition", Vaxo::BodyOf(&GetMousePosition) },
        { "QuorlEngine.Input::get_touchCount", Vaxo::BodyOf(&GetTouchCount) },
    };
    return { "Input", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
