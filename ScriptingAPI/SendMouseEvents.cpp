/*
 * Finds what lies under the pointer through each camera and turns the changes between frames into
 * mouse messages. A frame refreshes the camera list, empties the current hits, lets the cameras
 * fill them in list order, and then handles each slot on its own. The state between frames is held
 * in static arrays with one entry per slot: the last hit drives enter, over and exit, and the
 * press hit drives down, drag and up. The class constructor makes those arrays, so the public
 * entry points make sure it has run before they touch them.
 */
#include "ScriptingAPI/SendMouseEvents.h"

#include <cmath>
#include <limits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Mathf.h"

namespace QuorlEngine
{
namespace
{
// The values index the hit arrays, so they must stay below SendMouseEvents::kSlotCount.
enum HitSlot : int32_t
{
    kGUIElementSlot = 0,
    kPhysicsSlot = 1,
    kPhysics2DSlot = 2,
};

// Each value is an index into kMouseMessageNames and s_MouseMessages, so the order here must match
// the order of the names; the count comes last and sizes both arrays.
enum MouseMessage
{
    kMouseDown,
    kMouseUpAsButton,
    kMouseUp,
    kMouseDrag,
    kMouseOver,
    kMouseExit,
    kMouseEnter,
    kMouseMessageCount,
};

constexpr const char* kMouseMessageNames[kMouseMessageCount] = {
    "OnMouseDown", "OnMouseUpAsButton", "OnMouseUp", "OnMouseDrag", "OnMouseOver", "OnMouseExit", "OnMouseEnter",
};

// Each made once and kept.
VString* s_MouseMessages[kMouseMessageCount] = {};

VString* MessageName(MouseMessage message)
{
    // The managed string is made at the first use of a message; later calls return the same object
    // and allocate nothing.
    if (s_MouseMessages[message] == nullptr)
        s_MouseMessages[message] = Vaxo::KeptForever(Vaxo::NewStringUtf8(kMouseMessageNames[message]));
    return s_MouseMessages[message];
}

constexpr int32_t kLeftButton = 0;

void EnsureConstructed()
{
    Vaxo::EnsureClassConstructed(VClassOf<SendMouseEvents>::Get());
}

// Runs as the class constructor. The arrays start with empty entries, so the first frame has no
// press and no earlier hit to report.
void InitializeSlots()
{
    SendMouseEvents::s_MouseUsed = false;
    SendMouseEvents::m_LastHit = Vaxo::NewArrayOf<MouseHitInfo>(SendMouseEvents::kSlotCount);
    SendMouseEvents::m_MouseDownHit = Vaxo::NewArrayOf<MouseHitInfo>(SendMouseEvents::kSlotCount);
    SendMouseEvents::m_CurrentHit = Vaxo::NewArrayOf<MouseHitInfo>(SendMouseEvents::kSlotCount);
    SendMouseEvents::m_Cameras = nullptr;
}

// Returns a reference into the managed array, so assigning to the result changes the slot itself.
MouseHitInfo& CurrentHit(int32_t slot) { return Vaxo::ArrayAt<MouseHitInfo>(SendMouseEvents::m_CurrentHit, slot); }

// A hit replaces the slot's entry; a miss clears it only for cameras that clear the screen (1
// skybox, 2 solid colour), so a camera drawn over another keeps the hit behind it.
void RecordRaycast(int32_t slot, GameObject* hit, Camera* camera, CameraClearFlags clearFlags)
{
    if (Object::op_Implicit(hit))
        CurrentHit(slot) = MouseHitInfo { hit, camera };
    else if (clearFlags == CameraClearFlags::Skybox || clearFlags == CameraClearFlags::SolidColor)
        CurrentHit(slot) = MouseHitInfo {};
}

void HitTestGUILayer(Camera* camera, Vector3 mousePosition)
{
    // A camera without a GUI layer leaves the slot as earlier cameras set it.
    GUILayer* layer = camera->GetComponent<GUILayer>();
    if (!Object::op_Implicit(layer))
        return;
    GUIElement* element = layer->HitTest(mousePosition);
    // Unlike a raycast, a miss on an existing layer empties the slot whatever the camera's clear
    // flags are.
    CurrentHit(kGUIElementSlot) = Object::op_Implicit(element) ? MouseHitInfo { element->get_gameObject(), camera } : MouseHitInfo {};
}

void HitTestPhysics(Camera* camera, Vector3 mousePosition, int32_t eventMask)
{
    const Ray ray = camera->ScreenPointToRay(mousePosition);
    const float z = ray.m_Direction.z;
    // The length at which the ray has covered the distance between the clip planes along z. With
    // planes at 0.5 and 100.5 and z = -0.5 it is |100 / -0.5| = 200. A z near 0 would make the
    // division blow up, so such a ray is unlimited.
    const float length = Mathf::Approximately(0.0f, z) ? std::numeric_limits<float>::infinity()
                                                        : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / z);
    // A layer takes part only when both masks have its bit: 0b0111 & 0b0101 leaves 0b0101.
    const int32_t layerMask = camera->get_cullingMask() & eventMask;
    const CameraClearFlags clearFlags = camera->get_clearFlags();
    RecordRaycast(kPhysicsSlot, camera->RaycastTry(ray, length, layerMask), camera, clearFlags);
    RecordRaycast(kPhysics2DSlot, camera->RaycastTry2D(ray, length, layerMask), camera, clearFlags);
}

void HitTestCamera(Camera* camera, Vector3 mousePosition, int32_t skipRTCameras)
{
    if (!Object::op_Implicit(camera))
        return;
    if (skipRTCameras != 0 && Object::op_Implicit(camera->get_targetTexture()))
        return;
    if (!camera->get_pixelRect().Contains(mousePosition))
        return;
    HitTestGUILayer(camera, mousePosition);
    const int32_t eventMask = camera->get_eventMask();
    // An event mask of 0 turns off the physics tests only; the GUI test above has already run.
    if (eventMask != 0)
        HitTestPhysics(camera, mousePosition, eventMask);
}

void RefreshCameraList()
{
    const int32_t count = Camera::get_allCamerasCount();
    // The array is reused while the number of cameras stays the same, which spares an allocation
    // each frame. It must fit the count exactly, because the frame loop walks its whole length.
    if (SendMouseEvents::m_Cameras == nullptr || Vaxo::ArrayLengthOrZero(SendMouseEvents::m_Cameras) != count)
        SendMouseEvents::m_Cameras = Vaxo::NewArrayOf<Camera*>(count);
    Camera::GetAllCameras(SendMouseEvents::m_Cameras);
}
}

bool MouseHitInfo::IsPresent() const { return Object::op_Implicit(target) && Object::op_Implicit(camera); }

bool MouseHitInfo::Same(const MouseHitInfo& a, const MouseHitInfo& b)
{
    // Both the target and the camera must match, so the same object seen through another camera
    // counts as a different hit. Two empty hits are the same.
    return Object::op_Equality(a.target, b.target) && Object::op_Equality(a.camera, b.camera);
}

// Most objects handle only some of the mouse messages, or none, so no receiver is required.
void MouseHitInfo::SendMessage(VString* messageName) const { target->SendMessage(messageName, nullptr, SendMessageOptions::DontRequireReceiver); }

bool SendMouseEvents::s_MouseUsed = false;
VArrayOf<MouseHitInfo>* SendMouseEvents::m_LastHit = nullptr;
VArrayOf<MouseHitInfo>* SendMouseEvents::m_MouseDownHit = nullptr;
VArrayOf<MouseHitInfo>* SendMouseEvents::m_CurrentHit = nullptr;
VArrayOf<Camera*>* SendMouseEvents::m_Cameras = nullptr;

void SendMouseEvents::SetMouseMoved()
{
    // The class constructor sets s_MouseUsed to false; running it after the assignment below would
    // lose the flag.
    EnsureConstructed();
    s_MouseUsed = true;
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRTCameras)
{
    EnsureConstructed();
    const Vector3 mousePosition = Input::get_mousePosition();
    RefreshCameraList();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        CurrentHit(slot) = MouseHitInfo {};
    // When the GUI has used the input, the slots stay empty but are still processed below. Objects
    // hovered last frame then get OnMouseExit, and a release sends OnMouseUp without
    // OnMouseUpAsButton.
    if (!s_MouseUsed)
    {
        // Later cameras overwrite earlier ones where they hit: the last camera that hits wins.
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(m_Cameras); ++i)
            HitTestCamera(Vaxo::ArrayAt<Camera*>(m_Cameras, i), mousePosition, skipRTCameras);
    }
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        SendEvents(slot, CurrentHit(slot));
    // The flag covers one frame only and is cleared after the slots have been handled.
    s_MouseUsed = false;
}

// Button messages go out before hover messages. Press on A, move to B and release: A gets
// OnMouseDown, then OnMouseDrag for each further held frame, even with the pointer over B, and at
// the end OnMouseUp alone. B gets OnMouseEnter and OnMouseOver.
void SendMouseEvents::SendEvents(int32_t slot, MouseHitInfo hit)
{
    EnsureConstructed();
    const bool pressed = Input::GetMouseButtonDown(kLeftButton);
    const bool held = Input::GetMouseButton(kLeftButton);
    MouseHitInfo& press = Vaxo::ArrayAt<MouseHitInfo>(m_MouseDownHit, slot);
    if (pressed)
    {
        if (hit.IsPresent())
        {
            press = hit;
            press.SendMessage(MessageName(kMouseDown));
        }
    }
    else if (!held)
    {
        // The pressed object may have been destroyed while the button was down; then nothing is
        // sent.
        if (press.IsPresent())
        {
            if (MouseHitInfo::Same(hit, press))
                press.SendMessage(MessageName(kMouseUpAsButton));
            press.SendMessage(MessageName(kMouseUp));
            // Emptying the entry keeps later frames with the button up from sending OnMouseUp
            // again.
            press = MouseHitInfo {};
        }
    }
    else if (press.IsPresent())
    {
        press.SendMessage(MessageName(kMouseDrag));
    }

    MouseHitInfo& last = Vaxo::ArrayAt<MouseHitInfo>(m_LastHit, slot);
    // Two empty hits also end up in this branch, and the check inside keeps them silent.
    if (MouseHitInfo::Same(hit, last))
    {
        if (hit.IsPresent())
            hit.SendMessage(MessageName(kMouseOver));
    }
    else
    {
        if (last.IsPresent())
            last.SendMessage(MessageName(kMouseExit));
        if (hit.IsPresent())
        {
            hit.SendMessage(MessageName(kMouseEnter));
            hit.SendMessage(MessageName(kMouseOver));
        }
    }
    // Must stay last: last refers to the stored entry, and the exit message above needs its old
    // value.
    last = hit;
}

void RegisterSendMouseEventsClass(const char* image)
{
    Vaxo::Class<SendMouseEvents>(image, "QuorlEngine", "SendMouseEvents")
        .StaticField<&SendMouseEvents::s_MouseUsed>("s_MouseUsed", kVFieldAttrPrivate)
        .StaticField<&SendMouseEvents::m_LastHit>("m_LastHit", kVFieldAttrPrivate)
        .StaticField<&SendMouseEvents::m_MouseDownHit>("m_MouseDownHit", kVFieldAttrPrivate)
        .StaticField<&SendMouseEvents::m_CurrentHit>("m_CurrentHit", kVFieldAttrPrivate)
        .StaticField<&SendMouseEvents::m_Cameras>("m_Cameras", kVFieldAttrPrivate)
        .ClassConstructor(&InitializeSlots)
        .Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved")
        .Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents")
        .Method<&SendMouseEvents::SendEvents>("SendEvents");
    // Target and camera are managed references, so this value type isn't marked as holding none.
    Vaxo::ValueType<MouseHitInfo>(image, "QuorlEngine", "MouseHitInfo")
        .NestedIn<SendMouseEvents>()
        .Field<&MouseHitInfo::target>("target").Field<&MouseHitInfo::camera>("camera");
}
}
