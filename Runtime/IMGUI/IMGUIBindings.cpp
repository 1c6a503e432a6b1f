#include "Runtime/IMGUI/IMGUIBindings.h"

#include <vector>

#include "Runtime/Core/Utilities/UTF16String.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
std::u16string ToUTF16(ManagedStringPtr string)
{
    if (string == nullptr)
        return {};
    const std::string utf8 = ManagedStringToUtf8(string);
    std::vector<uint16_t> units(utf8.size() + 1);
    const int32_t count = ConvertUTF8ToUTF16(utf8.c_str(), units.data(), static_cast<int32_t>(units.size()));
    return std::u16string(units.begin(), units.begin() + (count > 0 ? count : 0));
}

GUIState& CurrentState() { return GetCurrentGUIState(); }

// Event
NativeEvent& EventRecord(ManagedObjectPtr self) { return NativeRecordOrThrow<NativeEvent>(self); }

void EventInit(ManagedObjectPtr self, int32_t displayIndex)
{
    NativeEvent* record = QUORL_NEW(NativeEvent, kMemManager);
    record->displayIndex = displayIndex;
    NativeRecordField<NativeEvent>(self) = record;
}

void EventCleanup(ManagedObjectPtr self) { FreeNativeRecord<NativeEvent>(self, kMemManager); }
int32_t EventGetRawType(ManagedObjectPtr self) { return EventRecord(self).type; }

int32_t EventGetType(ManagedObjectPtr self)
{
    const NativeEvent& record = EventRecord(self);
    GUIState& state = GetGUIState(record.displayIndex);
    return &state.GetEvent() == &record ? state.GetPresentedEventType() : record.type;
}

int32_t EventGetTypeForControl(ManagedObjectPtr self, int32_t controlID)
{
    const NativeEvent& record = EventRecord(self);
    GUIState& state = GetGUIState(record.displayIndex);
    return &state.GetEvent() == &record ? state.GetEventTypeForControl(controlID) : record.type;
}

void EventGetMousePosition(ManagedObjectPtr self, Vector2f* position) { *position = EventRecord(self).mousePosition; }
int32_t EventGetModifiers(ManagedObjectPtr self) { return EventRecord(self).modifiers; }
uint16_t EventGetCharacter(ManagedObjectPtr self) { return EventRecord(self).character; }
void EventSetDisplayIndex(ManagedObjectPtr self, int32_t displayIndex) { EventRecord(self).displayIndex = displayIndex; }
void EventUse(ManagedObjectPtr self) { EventRecord(self).type = kNativeEventUsed; }

// The record stays the managed event's: the state only borrows it.
void EventSetNativeEvent(void* record)
{
    auto* event = static_cast<NativeEvent*>(record);
    if (event != nullptr && HasGUIStates())
        GetGUIState(event->displayIndex).SetEvent(event, false);
}

// GUIStyle
GUIStyle& StyleRecord(ManagedObjectPtr self) { return NativeRecordOrThrow<GUIStyle>(self); }
void StyleInit(ManagedObjectPtr self) { NativeRecordField<GUIStyle>(self) = QUORL_NEW(GUIStyle, kMemManager); }
void StyleCleanup(ManagedObjectPtr self) { FreeNativeRecord<GUIStyle>(self, kMemManager); }
ManagedStringPtr StyleGetName(ManagedObjectPtr self) { return NewManagedStringUtf8(StyleRecord(self).name.c_str()); }

void StyleSetName(ManagedObjectPtr self, ManagedStringPtr name)
{
    StyleRecord(self).name = name != nullptr ? ManagedStringToUtf8(name) : std::string();
}

int32_t StyleGetAlignment(ManagedObjectPtr self) { return StyleRecord(self).alignment; }
void StyleSetAlignment(ManagedObjectPtr self, int32_t alignment) { StyleRecord(self).alignment = alignment; }

float StyleGetFixedWidth(ManagedObjectPtr self) { return StyleRecord(self).fixedWidth; }
float StyleGetFixedHeight(ManagedObjectPtr self) { return StyleRecord(self).fixedHeight; }
bool StyleGetStretchWidth(ManagedObjectPtr self) { return StyleRecord(self).stretchWidth; }
void StyleSetStretchWidth(ManagedObjectPtr self, bool stretch) { StyleRecord(self).stretchWidth = stretch; }
bool StyleGetStretchHeight(ManagedObjectPtr self) { return StyleRecord(self).stretchHeight; }
bool StyleGetWordWrap(ManagedObjectPtr self) { return StyleRecord(self).wordWrap; }

// Any script can pass an index, so one outside the four offsets raises instead of reaching past
// the record.
void StyleGetRectOffsetPtr(ManagedObjectPtr self, int32_t index, void** result)
{
    GUIStyle& style = StyleRecord(self);
    RectOffsetRecord* offsets[] = { &style.border, &style.margin, &style.padding, &style.overflow };
    if (index < 0 || index >= 4)
        ThrowManagedExceptionOfClass("System", "IndexOutOfRangeException", "The offset index %d is not 0 to 3.", index);
    *result = offsets[index];
}

void StyleCalcSizeWithConstraints(void* style, ManagedObjectPtr content, Vector2f* constraints, Vector2f* result)
{
    *result = static_cast<const GUIStyle*>(style)->CalcSizeWithConstraints(CurrentState(), ToNativeGUIContent(content), *constraints);
}

void StyleDraw(ManagedObjectPtr content, GUIStyleDrawArguments* arguments)
{
    const auto& style = *static_cast<const GUIStyle*>(arguments->target);
    style.Draw(CurrentState(), arguments->position, ToNativeGUIContent(content), arguments->isHover != 0, arguments->isActive != 0,
               arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

// GUI
void GUIDoLabel(Rectf* position, ManagedObjectPtr content, void* style)
{
    GUILabel(CurrentState(), *position, ToNativeGUIContent(content), *static_cast<const GUIStyle*>(style));
}

bool GUIDoButton(Rectf* position, ManagedObjectPtr content, void* style)
{
    return GUIButton(CurrentState(), *position, ToNativeGUIContent(content), *static_cast<const GUIStyle*>(style));
}

// GUIUtility
ManagedObjectPtr GUIUtilityGetDefaultSkin(int32_t skinMode)
{
    Object* skin = GetDefaultGUISkin(skinMode);
    return skin != nullptr ? GetOrCreateManagedWrapper(skin) : nullptr;
}

int32_t GUIUtilityGetControlID(int32_t hint, int32_t focusType) { return CurrentState().GetControlID(hint, focusType); }
int32_t GUIUtilityGetHotControl() { return CurrentState().GetHotControl(); }
void GUIUtilitySetHotControl(int32_t id) { CurrentState().SetHotControl(id); }
int32_t GUIUtilityGetKeyboardControl() { return CurrentState().keyboardControl; }
int32_t GUIUtilityGetGUIDepth() { return CurrentState().onGUIDepth; }
float GUIUtilityGetPixelsPerPoint() { return CurrentState().pixelsPerPoint; }
void GUIUtilitySetMouseUsed(bool used) { CurrentState().mouseUsed = used ? 1 : 0; }

// GUIClip
void GUIClipPushCall(Rectf* screenRect, Vector2f* scrollOffset, Vector2f* renderOffset, bool resetOffset)
{
    GUIClipPush(CurrentState(), *screenRect, *scrollOffset, *renderOffset, resetOffset);
}

void GUIClipPopCall() { GUIClipPop(CurrentState()); }

const InternalCallRegistration kIMGUIInternalCalls[] = {
    { "QuorlEngine.Event::Cleanup", Vaxo::BodyOf(&EventCleanup) },
    { "QuorlEngine.Event::GetTypeForControl", Vaxo::BodyOf(&EventGetTypeForControl) },
    { "QuorlEngine.Event::Init", Vaxo::BodyOf(&EventInit) },
    { "QuorlEngine.Event::Internal_GetMousePosition", Vaxo::BodyOf(&EventGetMousePosition) },
    { "QuorlEngine.Event::Internal_SetNativeEvent", Vaxo::BodyOf(&EventSetNativeEvent) },
    { "QuorlEngine.Event::Use", Vaxo::BodyOf(&EventUse) },
    { "QuorlEngine.Event::get_character", Vaxo::BodyOf(&EventGetCharacter) },
    { "QuorlEngine.Event::get_modifiers", Vaxo::BodyOf(&EventGetModifiers) },
    { "QuorlEngine.Event::get_rawType", Vaxo::BodyOf(&EventGetRawType) },
    { "QuorlEngine.Event::get_type", Vaxo::BodyOf(&EventGetType) },
    { "QuorlEngine.Event::set_displayIndex", Vaxo::BodyOf(&EventSetDisplayIndex) },
    { "QuorlEngine.GUI::INTERNAL_CALL_DoButton", Vaxo::BodyOf(&GUIDoButton) },
    { "QuorlEngine.GUI::INTERNAL_CALL_DoLabel", Vaxo::BodyOf(&GUIDoLabel) },
    { "QuorlEngine.GUIClip::INTERNAL_CALL_Push", Vaxo::BodyOf(&GUIClipPushCall) },
    { "QuorlEngine.GUIClip::Pop", Vaxo::BodyOf(&GUIClipPopCall) },
    { "QuorlEngine.GUIStyle::Cleanup", Vaxo::BodyOf(&StyleCleanup) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_GetRectOffsetPtr", Vaxo::BodyOf(&StyleGetRectOffsetPtr) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints", Vaxo::BodyOf(&StyleCalcSizeWithConstraints) },
    { "QuorlEngine.GUIStyle::Init", Vaxo::BodyOf(&StyleInit) },
    { "QuorlEngine.GUIStyle::Internal_Draw", Vaxo::BodyOf(&StyleDraw) },
    { "QuorlEngine.GUIStyle::get_alignment", Vaxo::BodyOf(&StyleGetAlignment) },
    { "QuorlEngine.GUIStyle::get_fixedHeight", Vaxo::BodyOf(&StyleGetFixedHeight) },
    { "QuorlEngine.GUIStyle::get_fixedWidth", Vaxo::BodyOf(&StyleGetFixedWidth) },
    { "QuorlEngine.GUIStyle::get_name", Vaxo::BodyOf(&StyleGetName) },
    { "QuorlEngine.GUIStyle::get_stretchHeight", Vaxo::BodyOf(&StyleGetStretchHeight) },
    { "QuorlEngine.GUIStyle::get_stretchWidth", Vaxo::BodyOf(&StyleGetStretchWidth) },
    { "QuorlEngine.GUIStyle::get_wordWrap", Vaxo::BodyOf(&StyleGetWordWrap) },
    { "QuorlEngine.GUIStyle::set_alignment", Vaxo::BodyOf(&StyleSetAlignment) },
    { "QuorlEngine.GUIStyle::set_name", Vaxo::BodyOf(&StyleSetName) },
    { "QuorlEngine.GUIStyle::set_stretchWidth", Vaxo::BodyOf(&StyleSetStretchWidth) },
    { "QuorlEngine.GUIUtility::GetControlID", Vaxo::BodyOf(&GUIUtilityGetControlID) },
    { "QuorlEngine.GUIUtility::Internal_GetDefaultSkin", Vaxo::BodyOf(&GUIUtilityGetDefaultSkin) },
    { "QuorlEngine.GUIUtility::Internal_GetGUIDepth", Vaxo::BodyOf(&GUIUtilityGetGUIDepth) },
    { "QuorlEngine.GUIUtility::Internal_GetHotControl", Vaxo::BodyOf(&GUIUtilityGetHotControl) },
    { "QuorlEngine.GUIUtility::Internal_GetPixelsPerPoint", Vaxo::BodyOf(&GUIUtilityGetPixelsPerPoint) },
    { "QuorlEngine.GUIUtility::Internal_SetHotControl", Vaxo::BodyOf(&GUIUtilitySetHotControl) },
    { "QuorlEngine.GUIUtility::get_keyboardControl", Vaxo::BodyOf(&GUIUtilityGetKeyboardControl) },
    { "QuorlEngine.GUIUtility::set_mouseUsed", Vaxo::BodyOf(&GUIUtilitySetMouseUsed) },
};
}

GUIContent& ToNativeGUIContent(ManagedObjectPtr content)
{
    if (content == nullptr)
        return GetTemporaryGUIContentForNull();
    const auto& managed = *static_cast<const ManagedGUIContent*>(content);
    GUIContent& native = GetTemporaryGUIContent();
    native.text = ToUTF16(managed.text);
    native.tooltip = ToUTF16(managed.tooltip);
    native.image = managed.image != nullptr ? GetInstanceIDFromWrapper(managed.image) : kInstanceIDNone;
    return native;
}

InternalCallModule GetIMGUIInternalCalls()
{
    return { "IMGUI", kIMGUIInternalCalls, sizeof(kIMGUIInternalCalls) / sizeof(kIMGUIInternalCalls[0]) };
}
