/*
 * Brackets the GUI code of one owner and serves the per-control state used in between. BeginGUI
 * stores the skin mode and owner id in statics that GetDefaultSkin and EndGUI read later, so it
 * has to come first. A pass then finishes through EndGUI, or hands its exception to
 * EndGUIFromException, which recognises the exit signal. Control ids, hot control and keyboard
 * control live on the native side and are reached through internal calls, while state objects are
 * kept here in a dictionary keyed by control id.
 */
#include "ScriptingAPI/IMGUI/GUIUtility.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoReflection.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeMembers.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"

namespace QuorlEngine
{
int32_t GUIUtility::s_SkinMode = 0;
int32_t GUIUtility::s_OriginalID = 0;
VDictionary<int32_t, VObject*>* GUIUtility::s_StateObjects = nullptr;
GUISkin* GUIUtility::s_PlainSkin = nullptr;

namespace
{
Vaxo::InternalCall<GUISkin* (*)(int32_t)> s_GetDefaultSkin("QuorlEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)");
Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> s_GetControlID("QuorlEngine.GUIUtility::GetControlID(System.Int32,QuorlEngine.FocusType)");
Vaxo::InternalCall<int32_t (*)()> s_GetHotControl("QuorlEngine.GUIUtility::Internal_GetHotControl()");
Vaxo::InternalCall<void (*)(int32_t)> s_SetHotControl("QuorlEngine.GUIUtility::Internal_SetHotControl(System.Int32)");
Vaxo::InternalCall<int32_t (*)()> s_GetKeyboardControl("QuorlEngine.GUIUtility::get_keyboardControl()");
Vaxo::InternalCall<int32_t (*)()> s_GetGUIDepth("QuorlEngine.GUIUtility::Internal_GetGUIDepth()");
Vaxo::InternalCall<float (*)()> s_GetPixelsPerPoint("QuorlEngine.GUIUtility::Internal_GetPixelsPerPoint()");
Vaxo::InternalCall<int32_t (*)(int32_t, int32_t, Rect*)> s_GetControlIDWithRect(
    "QuorlEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,QuorlEngine.FocusType,QuorlEngine.Rect&)");
Vaxo::InternalCall<void (*)(bool)> s_SetMouseUsedCall("QuorlEngine.GUIUtility::set_mouseUsed(System.Boolean)");
Vaxo::InternalCall<void (*)()> s_ExitGUI("QuorlEngine.GUIUtility::Internal_ExitGUI()");

constexpr int32_t kLayoutOfOwner = 1;
constexpr int32_t kLayoutFullScreen = 2;

// The exception a reflective call wraps around what the called method threw; none when the
// class library has no such class.
VClass* TargetInvocationExceptionClass() { return Vaxo::FindClassInCoreLibrary("System.Reflection", "TargetInvocationException"); }

// Lays out the owner's tree at the end of its layout event, as the dispatch asked.
void RunOwnerLayout(int32_t layoutType)
{
    // Outside a layout event this does nothing, whatever the type. Within one, 1 and 2 choose the
    // two layouts and another value, such as 0, runs none.
    Event* current = Event::get_current();
    if (current == nullptr || current->get_type() != EventType::Layout)
        return;
    if (layoutType == kLayoutOfOwner)
        GUILayoutUtility::RunLayout();
    else if (layoutType == kLayoutFullScreen)
        GUILayoutUtility::RunLayoutFullScreen();
}
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    // GetDefaultSkin passes this mode to the native lookup, so it is set before the skin is reset.
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    // With 0 the owner's layout state is neither selected nor begun here, though EndGUI still
    // selects it by the stored id.
    if (useGUILayout != 0)
    {
        GUILayoutUtility::SelectState(instanceID, false);
        GUILayoutUtility::BeginOwner(instanceID);
    }
    // Cleared last, so the owner's code starts with changed false whatever the set-up above did.
    GUI::set_changed(false);
}

// Exiting the GUI needs no native work here, so the protected block only has to reach the end.
void GUIUtility::EndGUI(int32_t layoutType)
{
    // The layout runs first; then the owner's own state is selected again, and the shared
    // temporary contents are cleared. The native exit is called exactly once on either path: in
    // the handler before the rethrow, or after the block when nothing was thrown.
    try
    {
        RunOwnerLayout(layoutType);
        GUILayoutUtility::SelectState(s_OriginalID, false);
        GUIContent::ClearTemps();
    }
    catch (...)
    {
        s_ExitGUI.Get()();
        throw;
    }
    s_ExitGUI.Get()();
}

bool GUIUtility::EndGUIFromException(VObject* exception)
{
    // Done before the exception is examined, so the temporaries are cleared whether the result is
    // true or false.
    GUIContent::ClearTemps();
    VClass* wrapper = TargetInvocationExceptionClass();
    // Peels nested wrappers one at a time: an ExitGUIException inside two
    // TargetInvocationExceptions is reached after two turns. A wrapper with no inner exception
    // ends the loop and then fails the class test below. Without a wrapper class the exception is
    // tested as it came.
    while (exception != nullptr && wrapper != nullptr && exception->klass == wrapper)
    {
        VException* inner = static_cast<VException*>(exception)->innerException;
        if (inner == nullptr)
            break;
        exception = inner;
    }
    // The class must match exactly, so a class derived from ExitGUIException gives false too.
    // False leaves the native exit uncalled; true means it has been made.
    if (exception == nullptr || exception->klass != VClassOf<ExitGUIException>::Get())
        return false;
    s_ExitGUI.Get()();
    return true;
}

void GUIUtility::CheckOnGUI()
{
    // The native depth counts the GUI calls in progress, so 0 means no GUI code is running and
    // raises, while 1 or more passes.
    if (s_GetGUIDepth.Get()() <= 0)
        Vaxo::RaiseCoreException("ArgumentException", "You can only call GUI functions from inside OnGUI.");
}

float GUIUtility::get_pixelsPerPoint() { return s_GetPixelsPerPoint.Get()(); }

GUISkin* GUIUtility::GetDefaultSkin()
{
    // The native skin is asked for on each call, even after a plain skin was made, so it takes
    // over as soon as one is available for the mode.
    if (GUISkin* skin = s_GetDefaultSkin.Get()(s_SkinMode))
        return skin;
    // The fallback is built once and then shared by all skin modes. NewScriptOnly is tried only
    // when New gave null.
    if (s_PlainSkin == nullptr)
        s_PlainSkin = GUISkin::New();
    if (s_PlainSkin == nullptr)
        s_PlainSkin = GUISkin::NewScriptOnly();
    return s_PlainSkin;
}

int32_t GUIUtility::GetControlID(int32_t hint, int32_t focusType) { return s_GetControlID.Get()(hint, focusType); }
int32_t GUIUtility::GetControlID(int32_t hint, int32_t focusType, Rect position)
{
    // The native call takes the rectangle by reference; it gets the address of this call's own
    // copy.
    return s_GetControlIDWithRect.Get()(hint, focusType, &position);
}

VObject* GUIUtility::GetStateObject(VObject* type, int32_t controlID)
{
    // Resolves the reflection type to its class; the null check and the lookup are left to the
    // shared method.
    return GetStateObjectOfClass(Vaxo::GetClassFromSystemType(type), controlID);
}

VObject* GUIUtility::GetStateObjectOfClass(VClass* klass, int32_t controlID)
{
    Vaxo::CheckNotNull(klass);
    if (s_StateObjects == nullptr)
        s_StateObjects = Vaxo::NewDictionary<int32_t, VObject*>();
    VObject* found = nullptr;
    // One id holds one object, reused only for exactly the same class. If id 42 holds a
    // SliderState and another class is asked for, a new object replaces it and the slider's state
    // is lost from the table; asking for SliderState again then starts afresh.
    if (s_StateObjects->TryGetValue(controlID, found) && found != nullptr && found->klass == klass)
        return found;
    // Allocation alone leaves the constructor unrun, so it is run explicitly. The object enters
    // the table only afterwards, so a constructor that throws leaves the previous entry in place.
    VObject* created = Vaxo::NewObject(klass);
    Vaxo::RunDefaultConstructor(created);
    s_StateObjects->set_Item(controlID, created);
    return created;
}

void GUIUtility::set_mouseUsed(bool used) { s_SetMouseUsedCall.Get()(used); }

int32_t GUIUtility::get_hotControl() { return s_GetHotControl.Get()(); }
void GUIUtility::set_hotControl(int32_t id) { s_SetHotControl.Get()(id); }
int32_t GUIUtility::get_keyboardControl() { return s_GetKeyboardControl.Get()(); }

// The attribute's constructor argument is the display mask; declared without one it marks no display.
int32_t GUITargetAttribute::GetGUITargetAttrValue(VObject* type, VString* methodName)
{
    VClass* klass = Vaxo::GetClassFromSystemType(type);
    // A result of -1 means no attribute was found or there was nothing to search, which keeps it
    // distinct from the 0 of an attribute declared without an argument.
    if (klass == nullptr || methodName == nullptr)
        return -1;
    // The flags cover public and non-public instance methods, so a private handler is found as
    // well.
    const VMethod* method = Vaxo::FindMethodByTypes(klass, Vaxo::StringToUtf8(methodName).c_str(), Vaxo::kVBindingInstance | Vaxo::kVBindingPublic | Vaxo::kVBindingNonPublic, nullptr);
    for (const VMethodAttribute* attribute : Vaxo::GetMethodAttributes(method, true))
    {
        // The first attribute of exactly this class decides: with arguments {3} the result is 3,
        // with none it is 0.
        if (attribute->attributeClass == VClassOf<GUITargetAttribute>::Get())
            return attribute->arguments.empty() ? 0 : attribute->arguments.front();
    }
    return -1;
}

void RegisterGUIUtilityClasses(const char* image)
{
    // GetControlID has two overloads, so each needs a cast to pick the function being registered.
    // GetStateObjectOfClass is not registered; scripts reach it through GetStateObject.
    Vaxo::Class<GUIUtility>(image, "QuorlEngine", "GUIUtility")
        .StaticField<&GUIUtility::s_SkinMode>("s_SkinMode", kVFieldAttrPrivate)
        .StaticField<&GUIUtility::s_OriginalID>("s_OriginalID", kVFieldAttrPrivate)
        .Method<&GUIUtility::BeginGUI>("BeginGUI").Method<&GUIUtility::EndGUI>("EndGUI")
        .Method<&GUIUtility::EndGUIFromException>("EndGUIFromException").Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin")
        .StaticField<&GUIUtility::s_StateObjects>("s_StateObjects", kVFieldAttrPrivate)
        .StaticField<&GUIUtility::s_PlainSkin>("s_PlainSkin", kVFieldAttrPrivate)
        .Method<static_cast<int32_t (*)(int32_t, int32_t)>(&GUIUtility::GetControlID)>("GetControlID")
        .Method<static_cast<int32_t (*)(int32_t, int32_t, Rect)>(&GUIUtility::GetControlID)>("GetControlID")
        .Method<&GUIUtility::GetStateObject>("GetStateObject").Method<&GUIUtility::set_mouseUsed>("set_mouseUsed")
        .Method<&GUIUtility::CheckOnGUI>("CheckOnGUI")
        .Method<&GUIUtility::get_pixelsPerPoint>("get_pixelsPerPoint")
        .Method<&GUIUtility::get_hotControl>("get_hotControl").Method<&GUIUtility::set_hotControl>("set_hotControl")
        .Method<&GUIUtility::get_keyboardControl>("get_keyboardControl");
    // Registered with the exception base and no members of its own: its class alone carries the
    // signal that EndGUIFromException tests for.
    Vaxo::Class<ExitGUIException, VException>(image, "QuorlEngine", "ExitGUIException");
    Vaxo::Class<GUITargetAttribute, VAttribute>(image, "QuorlEngine", "GUITargetAttribute")
        .Field<&GUITargetAttribute::displayMask>("displayMask", kVFieldAttrPrivate)
        .Method<&GUITargetAttribute::GetGUITargetAttrValue>("GetGUITargetAttrValue");
    // A plain record of a slider drag, with a default constructor's worth of state, suited to
    // being kept per control id by GetStateObject.
    Vaxo::Class<SliderState>(image, "QuorlEngine", "SliderState")
        .Field<&SliderState::dragStartPos>("dragStartPos").Field<&SliderState::dragStartValue>("dragStartValue")
        .Field<&SliderState::isDragging>("isDragging");
}
}
