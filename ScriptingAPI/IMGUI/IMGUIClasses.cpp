/*
 * Registers the GUI's script types under one image by calling each type's own register function in
 * a fixed sequence. It keeps no state of its own, and the same image name is handed to every call.
 */
#include "ScriptingAPI/IMGUI/IMGUIClasses.h"

#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/KeyCode.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUIScrollLayoutList.h"
#include "ScriptingAPI/IMGUI/GUISettings.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIStyleState.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/IMGUI/GUIWrappedTextItem.h"

namespace QuorlEngine
{
void RegisterIMGUIClasses(const char* image)
{
    RegisterKeyCodeEnum(image);
    RegisterEventClasses(image);
    RegisterGUIContentClass(image);
    RegisterGUIStyleStateClass(image);
    RegisterGUIStyleClasses(image);
    RegisterGUISettingsClass(image);
    RegisterGUISkinClass(image);
    RegisterGUIClasses(image);
    RegisterGUIUtilityClasses(image);
    // GUIWrappedTextItem names GUILayoutItem as its base class when it registers, so the item
    // classes go in ahead of it. A new class belongs after its own base in this list.
    RegisterGUILayoutItemClasses(image);
    RegisterGUILayoutListClass(image);
    RegisterGUIWrappedTextItemClass(image);
    RegisterGUIScrollLayoutListClass(image);
    RegisterGUILayoutUtilityClasses(image);
    RegisterGUIAutoLayoutClass(image);
}
}
