#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Player/Input/TouchInput.h"

// Native bodies of QuorlEngine.Input's internal calls, read from the InputManager. Key codes and
// mouse buttons out of range raise System.ArgumentException before anything is read; without an
// InputManager every state reads as up. Touches come from the platform's touch table.
namespace InputBindings
{
bool GetKeyInt(int32_t keyCode);
bool GetKeyDownInt(int32_t keyCode);
bool GetKeyUpInt(int32_t keyCode);
bool GetMouseButton(int32_t button);
bool GetMouseButtonDown(int32_t button);
bool GetMouseButtonUp(int32_t button);
void GetMousePosition(Vector3f* out);
int32_t GetTouchCount();
Touch GetTouch(int32_t index);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
