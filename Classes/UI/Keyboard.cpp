#include "Classes/UI/Keyboard.h"

#include <algorithm>
#include <any>

#include "Classes/ShellViewAccess.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/UIKeyboard.h"
#include "Platform/App/UIScreen.h"
#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Core/Utilities/UTF16String.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Not a static object: ending the process must not tear the views down after the notification
// centre they observe is gone. Destroy frees it at the application's end.
KeyboardDelegate* s_KeyboardDelegate = nullptr;
bool s_HideInputSetting = false;
bool s_HideInputChanged = false;

constexpr int64_t kAutocapitalizationNone = 0;
constexpr int64_t kAutocapitalizationSentences = 2;
constexpr int64_t kReturnKeyDefault = 0;
constexpr int64_t kReturnKeyDone = 9;
constexpr float kFieldBarHeight = 40.0f;
// The toolbar's Done and Cancel buttons beside the field.
constexpr float kFieldButtonsWidth = 54.0f + 100.0f;

std::optional<CGRect> KeyboardFrameInView(const NSNotification& notification)
{
    const auto found = notification.userInfo.find(UIKeyboard::kFrameEndKey);
    if (found == notification.userInfo.end())
        return std::nullopt;
    const CGRect* frame = std::any_cast<CGRect>(&found->second);
    if (frame == nullptr)
        return std::nullopt;
    const QuorlView* view = GetMainView();
    return view != nullptr ? view->ConvertRectFromWindow(*frame) : *frame;
}

// Without a running view the keyboard is measured against the screen, as UIKeyboard does.
float RenderingViewHeight()
{
    const QuorlView* view = GetMainView();
    return view != nullptr ? view->GetBounds().size.height : UIScreen::MainScreen().GetBounds().size.height;
}

CGRect Union(const CGRect& a, const CGRect& b)
{
    const float left = std::min(a.origin.x, b.origin.x);
    const float top = std::min(a.origin.y, b.origin.y);
    const float right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRect{CGPoint{left, top}, CGSize{right - left, bottom - top}};
}

bool IsHighSurrogate(uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsCombiningMark(uint16_t unit)
{
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x20D0 && unit <= 0x20FF) || (unit >= 0xFE00 && unit <= 0xFE0F);
}

// A composed character sequence: a base (a surrogate pair or one unit) with the marks that follow.
int32_t SequenceLength(const UTF16String& units, int32_t start)
{
    int32_t end = start + (IsHighSurrogate(units.text[start]) && start + 1 < units.length ? 2 : 1);
    while (end < units.length && IsCombiningMark(units.text[end]))
        ++end;
    return end - start;
}

bool IsEmojiSequence(const uint16_t* units, int32_t length)
{
    const uint16_t a = units[0];
    if (IsHighSurrogate(a))
    {
        if (length < 2)
            return false;
        const char32_t code = 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (units[1] - 0xDC00);
        return code >= 0x1D000 && code <= 0x1F9FF;
    }
    if (length == 1)
        return (a >= 0x2100 && a <= 0x27FF) || (a >= 0x2900 && a <= 0x297F) || (a >= 0x2B05 && a <= 0x2BFF);
    return units[1] == 0x20E3 || (a >= 0x270A && a <= 0x270D);
}
}

bool ContainsEmoji(const std::string& utf8)
{
    const UTF16String units(utf8.c_str());
    for (int32_t i = 0; i < units.length;)
    {
        const int32_t length = SequenceLength(units, i);
        if (IsEmojiSequence(units.text + i, length))
            return true;
        i += length;
    }
    return false;
}

void KeyboardDelegate::Initialize()
{
    if (s_KeyboardDelegate != nullptr)
    {
        QUORL_SHELL_ASSERT(false, "[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    s_KeyboardDelegate = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (s_KeyboardDelegate == nullptr)
        s_KeyboardDelegate = new KeyboardDelegate();
    return *s_KeyboardDelegate;
}

KeyboardDelegate* KeyboardDelegate::InstanceIfExists()
{
    return s_KeyboardDelegate;
}

void KeyboardDelegate::Destroy()
{
    delete s_KeyboardDelegate;
    s_KeyboardDelegate = nullptr;
}

void KeyboardDelegate::StartReorientation()
{
    if (s_KeyboardDelegate != nullptr && s_KeyboardDelegate->m_Active)
    {
        s_KeyboardDelegate->HideUI();
        s_KeyboardDelegate->m_Rotating = true;
    }
}

void KeyboardDelegate::FinishReorientation()
{
    if (s_KeyboardDelegate != nullptr && s_KeyboardDelegate->m_Rotating)
    {
        s_KeyboardDelegate->ShowUI();
        s_KeyboardDelegate->m_Rotating = false;
    }
}

void KeyboardDelegate::SetInputHidden(bool hidden)
{
    s_HideInputSetting = hidden;
    s_HideInputChanged = true;
}

KeyboardDelegate::KeyboardDelegate()
    : m_TextView(CGRect{{0.0f, 480.0f}, {480.0f, 30.0f}}), m_TextField(CGRect{{0.0f, 0.0f}, {120.0f, 30.0f}})
{
    QUORL_SHELL_ASSERT(s_KeyboardDelegate == nullptr, "You can have only one instance of KeyboardDelegate");
    m_TextView.SetDelegate(this);
    m_TextView.SetFontSize(18.0f);
    m_TextView.SetHidden(true);
    m_TextField.SetDelegate(this);
    m_TextField.SetBorderStyle(UITextField::kBorderStyleRoundedRect);
    m_TextField.SetFontSize(20.0f);
    m_TextField.SetClearButtonMode(UITextField::kClearButtonWhileEditing);
    CreateToolbar(m_ViewToolbar, nullptr);
    CreateToolbar(m_FieldToolbar, &m_TextField);
    NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
    m_Observers = {
        center.AddObserver("UIKeyboardDidShowNotification", [this](const NSNotification& n) { KeyboardDidShow(n); }),
        center.AddObserver("UIKeyboardWillHideNotification", [this](const NSNotification&) { SystemHideKeyboard(); }),
        center.AddObserver("UIKeyboardDidChangeFrameNotification", [this](const NSNotification& n) { KeyboardDidChangeFrame(n); }),
        center.AddObserver("UITextFieldTextDidEndEditingNotification", [this](const NSNotification&) { TextInputDone(); }),
    };
}

KeyboardDelegate::~KeyboardDelegate()
{
    for (NSNotificationCenter::ObserverToken token : m_Observers)
        NSNotificationCenter::DefaultCenter().RemoveObserver(token);
    ShellRemoveViewTouchProcessing(&m_ViewToolbar);
    ShellRemoveViewTouchProcessing(&m_FieldToolbar);
}

void KeyboardDelegate::CreateToolbar(UIToolbar& toolbar, UIView* view)
{
    toolbar.SetFrame(CGRect{{0.0f, 160.0f}, {320.0f, 40.0f}});
    toolbar.SetHidden(false);
    // Touches on the bar are the bar's, not the game's.
    ShellSetViewTouchProcessing(&toolbar, 0);
    std::vector<UIBarButtonItem> items;
    if (view != nullptr)
        items.push_back(UIBarButtonItem{UIBarButtonItem::kCustom, view, nullptr});
    items.push_back(UIBarButtonItem{UIBarButtonItem::kSystemItemDone, nullptr, [this] { TextInputDone(); }});
    items.push_back(UIBarButtonItem{UIBarButtonItem::kSystemItemCancel, nullptr, [this] { TextInputCancel(); }});
    toolbar.SetItems(std::move(items));
}

void KeyboardDelegate::SetKeyboardParams(const KeyboardParams& params)
{
    if (m_Active)
        Hide();
    m_InitialText = params.text.value_or(std::string());
    m_KeyboardType = params.keyboardType;
    m_Multiline = params.multiline;
    UITextInputView& input = m_Multiline ? static_cast<UITextInputView&>(m_TextView) : static_cast<UITextInputView&>(m_TextField);
    input.SetText(m_InitialText);
    UITextInputTraits& traits = input.GetTraits();
    traits.keyboardType = params.keyboardType;
    traits.autocorrectionType = params.autocorrectionType;
    traits.secureTextEntry = params.secure;
    traits.keyboardAppearance = params.appearance;
    traits.autocapitalizationType = m_KeyboardType == 3 || m_KeyboardType == 7 ? kAutocapitalizationNone : kAutocapitalizationSentences;
    if (!m_Multiline)
        m_TextField.SetPlaceholder(params.placeholder);
    m_InputView = m_Multiline ? static_cast<UIView*>(&m_TextView) : static_cast<UIView*>(&m_TextField);
    m_EditView = m_Multiline ? static_cast<UIView*>(&m_TextView) : static_cast<UIView*>(&m_FieldToolbar);
    ShouldHideInput(s_HideInputSetting);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
}

void KeyboardDelegate::Show()
{
    ShowUI();
}

void KeyboardDelegate::ShowUI()
{
    m_EditView->SetHidden(true);
    if (UIView* view = GetMainView())
        view->AddSubview(m_EditView);
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::Hide()
{
    HideUI();
    m_Done = true;
}

void KeyboardDelegate::HideUI()
{
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

void KeyboardDelegate::SystemHideKeyboard()
{
    m_Active = m_EditView->IsFirstResponder();
    m_EditView->SetHidden(true);
    m_Area = CGRect{};
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

void KeyboardDelegate::TextInputCancel()
{
    m_Canceled = true;
    Hide();
}

bool KeyboardDelegate::TextFieldShouldReturn(UITextField&)
{
    Hide();
    return true;
}

bool KeyboardDelegate::TextFieldShouldChangeCharacters(UITextField&, size_t, size_t, const std::string& replacement)
{
    return !ContainsEmoji(replacement);
}

bool KeyboardDelegate::TextViewShouldBeginEditing(UITextView& view)
{
    view.SetInputAccessoryView(&m_ViewToolbar);
    return true;
}

void KeyboardDelegate::KeyboardDidShow(const NSNotification& notification)
{
    const std::optional<CGRect> frame = KeyboardFrameInView(notification);
    if (!frame || m_InputView == nullptr)
        return;
    PositionInput(*frame, frame->origin.x, frame->origin.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const NSNotification& notification)
{
    const std::optional<CGRect> frame = KeyboardFrameInView(notification);
    if (!frame)
        return;
    m_Active = true;
    if (frame->origin.y >= RenderingViewHeight())
        SystemHideKeyboard();
    else
        PositionInput(*frame, frame->origin.x, frame->origin.y);
}

void KeyboardDelegate::PositionInput(const CGRect& keyboard, float x, float y)
{
    if (m_Multiline)
    {
        const float height = GetDeviceDPI() > 300.0f ? 75.0f : 100.0f;
        m_EditView->SetFrame(CGRect{{0.0f, y - height}, {keyboard.size.width, height}});
    }
    else
    {
        m_EditView->SetFrame(CGRect{{0.0f, y - kFieldBarHeight}, {keyboard.size.width, kFieldBarHeight}});
        const CGRect field = m_InputView->GetFrame();
        m_InputView->SetFrame(CGRect{field.origin, {keyboard.size.width - kFieldButtonsWidth, field.size.height}});
    }
    m_Area = CGRect{{x, y}, keyboard.size};
    UpdateInputHidden();
}

void KeyboardDelegate::UpdateInputHidden()
{
    if (s_HideInputChanged)
    {
        ShouldHideInput(s_HideInputSetting);
        s_HideInputChanged = false;
    }
    m_TextField.GetTraits().returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    m_EditView->SetHidden(m_InputHidden);
    m_InputView->SetHidden(m_InputHidden);
}

void KeyboardDelegate::ShouldHideInput(bool hide)
{
    static constexpr int64_t kHideableTypes[] = {0, 1, 2, 3, 7};
    m_InputHidden = hide && std::find(std::begin(kHideableTypes), std::end(kHideableTypes), m_KeyboardType) != std::end(kHideableTypes);
}

CGRect KeyboardDelegate::QueryArea() const
{
    return m_EditView->IsHidden() ? m_Area : Union(m_Area, m_EditView->GetFrame());
}

std::string KeyboardDelegate::GetText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView.GetText() : m_TextField.GetText();
}

void KeyboardDelegate::SetText(const std::string& text)
{
    if (m_Multiline)
        m_TextView.SetText(text);
    else
        m_TextField.SetText(text);
}
