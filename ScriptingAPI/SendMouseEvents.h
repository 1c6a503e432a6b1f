#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Vectors.h"

struct VString;

namespace QuorlEngine
{
struct Camera;
struct GameObject;

// What was under the pointer through which camera; present when both are alive.
struct MouseHitInfo
{
    GameObject* target;
    Camera* camera;

    bool IsPresent() const;
    static bool Same(const MouseHitInfo& a, const MouseHitInfo& b);
    void SendMessage(VString* messageName) const;
};

// Turns the pointer into mouse messages to game objects, once a frame. Slot 0 follows GUI
// elements, slot 1 3D physics objects, slot 2 2D physics objects; each remembers what was under
// the pointer last frame and where the button went down.
struct SendMouseEvents : VObject
{
    static constexpr int32_t kSlotCount = 3;

    static bool s_MouseUsed;
    static VArrayOf<MouseHitInfo>* m_LastHit;
    static VArrayOf<MouseHitInfo>* m_MouseDownHit;
    static VArrayOf<MouseHitInfo>* m_CurrentHit;
    static VArrayOf<Camera*>* m_Cameras;

    // The immediate-mode GUI used this frame's input: no hit testing until the frame ends.
    static void SetMouseMoved();
    // One frame of hit tests and messages; cameras rendering into textures are skipped when the
    // argument is not 0.
    static void DoSendMouseEvents(int32_t skipRTCameras);
    static void SendEvents(int32_t slot, MouseHitInfo hit);
};

void RegisterSendMouseEventsClass(const char* image);
}
