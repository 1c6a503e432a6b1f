/*
 * Forwards script input queries to the engine's native functions and registers them as methods of
 * the script class Input. Each query goes through an InternalCall object that is identified by a
 * signature string and yields a typed function pointer from Get. No reading is cached here, so
 * every call asks the native side again. The gyroscope, compass and location getters instead hand
 * out newly allocated reader objects.
 */
#include "ScriptingAPI/Input.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine
{
namespace
{
// The string names the native function and its script parameter types, and the template argument
// gives the C++ type it is called through. The compiler cannot compare the two, so a change to one
// must be matched in the other.
Vaxo::InternalCall<bool (*)(int32_t)> s_GetKeyInt("QuorlEngine.Input::GetKeyInt(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_GetKeyDownInt("QuorlEngine.Input::GetKeyDownInt(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_GetKeyUpInt("QuorlEngine.Input::GetKeyUpInt(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_GetMouseButton("QuorlEngine.Input::GetMouseButton(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_GetMouseButtonDown("QuorlEngine.Input::GetMouseButtonDown(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_GetMouseButtonUp("QuorlEngine.Input::GetMouseButtonUp(System.Int32)");
// Vector results come back through a pointer, written as a trailing & in the signature, so the C++
// type returns void.
Vaxo::InternalCall<void (*)(Vector3*)> s_InputGetMousePosition("QuorlEngine.Input::INTERNAL_get_mousePosition(QuorlEngine.Vector3&)");
Vaxo::InternalCall<int32_t (*)()> s_GetTouchCount("QuorlEngine.Input::get_touchCount()");
// Unlike the vectors, a Touch is returned by value, and the function pointer type must say so.
Vaxo::InternalCall<Touch (*)(int32_t)> s_GetTouch("QuorlEngine.Input::GetTouch(System.Int32)");
Vaxo::InternalCall<float (*)(VString*)> s_GetAxis("QuorlEngine.Input::GetAxis(System.String)");
Vaxo::InternalCall<float (*)(VString*)> s_GetAxisRaw("QuorlEngine.Input::GetAxisRaw(System.String)");
Vaxo::InternalCall<void (*)(Vector3*)> s_GetAcceleration("QuorlEngine.Input::INTERNAL_get_acceleration(QuorlEngine.Vector3&)");
Vaxo::InternalCall<int32_t (*)()> s_GetAccelerationEventCount("QuorlEngine.Input::get_accelerationEventCount()");

// Allocates the script object for the reader's class and runs no constructor on it, in contrast to
// code that follows NewObject with RunDefaultConstructor.
template<class Reader>
Reader* NewReader()
{
    return static_cast<Reader*>(Vaxo::NewObject(VClassOf<Reader>::Get()));
}
}

// The native function takes a plain System.Int32, so the enumeration is cast to its underlying
// value: KeyCode::Escape goes down as 27.
bool Input::GetKey(KeyCode key) { return s_GetKeyInt.Get()(static_cast<int32_t>(key)); }
bool Input::GetKeyDown(KeyCode key) { return s_GetKeyDownInt.Get()(static_cast<int32_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return s_GetKeyUpInt.Get()(static_cast<int32_t>(key)); }
bool Input::GetMouseButton(int32_t button) { return s_GetMouseButton.Get()(button); }
bool Input::GetMouseButtonDown(int32_t button) { return s_GetMouseButtonDown.Get()(button); }
bool Input::GetMouseButtonUp(int32_t button) { return s_GetMouseButtonUp.Get()(button); }

Vector3 Input::get_mousePosition()
{
    // Zeroed first, so the result has defined contents before the native side writes through the
    // pointer.
    Vector3 position {};
    s_InputGetMousePosition.Get()(&position);
    return position;
}

int32_t Input::get_touchCount() { return s_GetTouchCount.Get()(); }
Touch Input::GetTouch(int32_t index) { return s_GetTouch.Get()(index); }

// The script string is passed on as it is, with no null check or conversion here.
float Input::GetAxis(VString* axisName) { return s_GetAxis.Get()(axisName); }
float Input::GetAxisRaw(VString* axisName) { return s_GetAxisRaw.Get()(axisName); }

Vector3 Input::get_acceleration()
{
    Vector3 acceleration {};
    s_GetAcceleration.Get()(&acceleration);
    return acceleration;
}

int32_t Input::get_accelerationEventCount() { return s_GetAccelerationEventCount.Get()(); }
// Each read allocates, so two reads of the property give two different objects; comparing them by
// reference tells nothing about the device.
Gyroscope* Input::get_gyro() { return NewReader<Gyroscope>(); }
Compass* Input::get_compass() { return NewReader<Compass>(); }
LocationService* Input::get_location() { return NewReader<LocationService>(); }

void RegisterInputClass(const char* image)
{
    // Scripts find the methods by these strings, so renaming a C++ method must leave its string
    // unchanged.
    Vaxo::Class<Input>(image, "QuorlEngine", "Input")
        .Method<&Input::GetKey>("GetKey").Method<&Input::GetKeyDown>("GetKeyDown").Method<&Input::GetKeyUp>("GetKeyUp")
        .Method<&Input::GetMouseButton>("GetMouseButton")
        .Method<&Input::GetMouseButtonDown>("GetMouseButtonDown").Method<&Input::GetMouseButtonUp>("GetMouseButtonUp")
        .Method<&Input::get_mousePosition>("get_mousePosition").Method<&Input::get_touchCount>("get_touchCount")
        .Method<&Input::GetTouch>("GetTouch")
        .Method<&Input::GetAxis>("GetAxis").Method<&Input::GetAxisRaw>("GetAxisRaw")
        .Method<&Input::get_acceleration>("get_acceleration").Method<&Input::get_accelerationEventCount>("get_accelerationEventCount")
        .Method<&Input::get_gyro>("get_gyro").Method<&Input::get_compass>("get_compass").Method<&Input::get_location>("get_location");
}
}
