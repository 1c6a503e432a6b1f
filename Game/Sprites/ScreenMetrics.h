#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Camera;
}

namespace Game
{
// Turns the device's screen into the factors by which the game scales its 2D layout: a scale
// against a 1024-pixel reference (narrowed on screens wider than 16:10 so that a 960 x 640 layout
// fits their height), the reference width and height, the virtual screen in layout units, and
// the device's memory, by which the menus choose their atlases. The statics are read everywhere;
// the component sets them once, when it starts.
struct ScreenMetrics : QuorlEngine::MonoBehaviour
{
    float layoutHeight;
    float layoutWidth;
    float aspectFactor;

    static inline int32_t memoryMB = 0;
    static inline float scale = 0.0f;
    static inline float invScale = 0.0f;
    static inline float halfHeight = 0.0f;
    static inline int32_t refWidth = 0;
    static inline int32_t refHeight = 0;
    static inline float virtualWidth = 0.0f;
    static inline float virtualHeight = 0.0f;
    static inline float buttonBaseScale = 0.0f;
    static inline float unitDistance = 0.0f;

    void Init();
    // The start step: the device's memory, then MeasureScreen of the screen and the main camera.
    void Setup();
    // Sets every static from a screen of width x height pixels; the main camera's aspect counts
    // only on screens wider than 1024 or taller than 768.
    void MeasureScreen(int32_t width, int32_t height, float mainCameraAspect);
    // For runs without the start-up object: memory 1024 and the scale of the screen alone.
    static void SetupDefault();
    // The pager's pixels-to-units factor of the menu camera.
    static void MeasureUnit(QuorlEngine::Camera* camera);
    static float get_UnitDistance() { return unitDistance; }
    static void set_UnitDistance(float value) { unitDistance = value; }
};

void RegisterScreenMetricsClass(const char* image);
}
