#pragma once
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoStackQueue.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GUIContent;
struct GUIScrollViewRecord;
struct GUISkin;
struct GUIStyle;

// The function that fills a window; it gets the window's id.
struct GUIWindowFunction : VDelegate
{
    using Signature = void(int32_t);
};

// The controls scripts draw from OnGUI, with the current skin's styles.
struct GUI : VObject
{
    static GUISkin* s_Skin;
    // Scrolling: the step of a scrollbar button, the scrollbar whose button is held, when its
    // repeat may step next (seconds on the engine's monotonic clock, which no wall-clock change
    // moves), the side of a slider's thumb the trough was pressed on, and the open scroll views.
    static float s_ScrollStepSize;
    static int32_t s_ScrollControlID;
    static double s_NextScrollStepTime;
    static int32_t s_ScrollTroughSide;
    static VStack<GUIScrollViewRecord*>* s_ScrollViewStates;

    // The skin the controls use; null goes back to the default skin.
    static GUISkin* get_skin();
    static void set_skin(GUISkin* skin);
    // The matrix the GUI's coordinates go through onto the screen, drawing and mouse alike; each
    // OnGUI call starts with the identity. One without inverse is refused with an error.
    static Matrix4x4 get_matrix();
    static void set_matrix(Matrix4x4 matrix);

    static void Label(Rect position, VString* text);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    // True once the button was clicked.
    static bool Button(Rect position, VString* text);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    // Until EndGroup, coordinates start at the group's corner and drawing is clipped to it.
    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();
    static void DoLabel(Rect position, GUIContent* content, void* style);
    static bool DoButton(Rect position, GUIContent* content, void* style);
    static void set_changed(bool changed);

    // Registers the window for this pass; the caller keeps the rectangle and passes it back.
    static Rect Window(int32_t id, Rect clientRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style);
    static Rect DoWindow(int32_t id, Rect clientRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style,
                         GUISkin* skin, bool forceRect);
    // Native code runs a window's function through here, in the window's own layout state.
    static void CallWindowDelegate(GUIWindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect, float width,
                                   float height, GUIStyle* style);

    // A slider's new value for this event (GUISliderHandler).
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                        bool horizontal, int32_t id);
    // True on every repaint while held with the pointer over it, and on the release over it.
    static bool RepeatButton(Rect position, GUIContent* content, GUIStyle* style, int32_t focus);
    static float Scrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                           GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal);
    static bool ScrollbarStepButton(int32_t scrollerID, Rect rect, GUIStyle* style);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style);
    // Clips the view rectangle to the position, with scrollbars where it does not fit; returns the
    // scroll position to store.
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool forceHorizontal,
                                   bool forceVertical, GUIStyle* horizontalBar, GUIStyle* verticalBar, GUIStyle* background);
    static void EndScrollView(bool handleScrollWheel);
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();
};

// The clip rectangles that cut the GUI's drawing and input and move its origin.
struct GUIClip : VObject
{
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
};

void RegisterGUIClasses(const char* image);
}
