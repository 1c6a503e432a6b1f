#include "Classes/UI/KeyboardShellBridge.h"

#include "Classes/UI/Keyboard.h"

namespace
{
// The platform's autocorrection types (default, no) and keyboard appearances (default, alert).
constexpr int64_t kAutocorrectionDefault = 0;
constexpr int64_t kAutocorrectionNo = 1;
constexpr int64_t kAppearanceDefault = 0;
constexpr int64_t kAppearanceAlert = 1;
}

void OpenKeyboardForEngine(const ShellKeyboardRequest& request)
{
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    if (keyboard == nullptr)
        return;
    KeyboardParams params;
    params.text = request.text;
    params.placeholder = request.placeholder;
    params.keyboardType = request.keyboardType;
    params.autocorrectionType = request.autocorrection ? kAutocorrectionDefault : kAutocorrectionNo;
    params.appearance = request.alert ? kAppearanceAlert : kAppearanceDefault;
    params.multiline = request.multiline;
    params.secure = request.secure;
    keyboard->SetKeyboardParams(params);
    keyboard->Show();
}

void ReadKeyboardForEngine(ShellKeyboardState& state)
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    if (keyboard == nullptr)
        return;
    state.text = keyboard->GetText();
    state.active = keyboard->IsActive();
    state.done = keyboard->IsDone();
    state.canceled = keyboard->IsCanceled();
    const CGRect area = keyboard->QueryArea();
    state.area[0] = area.origin.x;
    state.area[1] = area.origin.y;
    state.area[2] = area.size.width;
    state.area[3] = area.size.height;
}

void SetKeyboardTextForEngine(const std::string& text)
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
        keyboard->SetText(text);
}
