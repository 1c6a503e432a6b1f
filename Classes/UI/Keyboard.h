#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/CGGeometry.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/UITextField.h"
#include "Platform/App/UITextView.h"
#include "Platform/App/UIToolbar.h"

// One text-entry request of the game.
struct KeyboardParams
{
    std::optional<std::string> text;
    std::string placeholder;
    int64_t keyboardType = 0;
    int64_t autocorrectionType = 0;
    int64_t appearance = 0;
    bool multiline = false;
    bool secure = false;
};

// The game's text entry: a single-line field on a toolbar or a multi-line view, shown above the
// keyboard, with the state the engine polls (active, done, cancelled, the text, the screen area the
// keyboard covers). It hides its input around interface rotations. One instance, made at launch.
class KeyboardDelegate final : public UITextFieldDelegate, public UITextViewDelegate
{
public:
    static void Initialize();
    static KeyboardDelegate& Instance();
    static KeyboardDelegate* InstanceIfExists();
    // Removes the instance (the application's end, and tests).
    static void Destroy();
    static void StartReorientation();
    static void FinishReorientation();
    // The setting asking to hide the input above the keyboard (the text goes straight to the game);
    // applied at the next layout of the input.
    static void SetInputHidden(bool hidden);

    KeyboardDelegate();
    ~KeyboardDelegate() override;

    void SetKeyboardParams(const KeyboardParams& params);
    void Show();
    void Hide();
    CGRect QueryArea() const;
    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool IsCanceled() const { return m_Canceled; }

    UITextField& GetTextField() { return m_TextField; }
    UITextView& GetTextView() { return m_TextView; }
    UIView* GetEditView() const { return m_EditView; }
    UIView* GetInputView() const { return m_InputView; }
    bool IsInputHidden() const { return m_InputHidden; }

    // The delegates of the inputs.
    bool TextFieldShouldReturn(UITextField& field) override;
    bool TextFieldShouldChangeCharacters(UITextField& field, size_t start, size_t length, const std::string& replacement) override;
    bool TextViewShouldBeginEditing(UITextView& view) override;

private:
    void CreateToolbar(UIToolbar& toolbar, UIView* view);
    void ShowUI();
    void HideUI();
    void SystemHideKeyboard();
    void TextInputDone();
    void TextInputCancel();
    void KeyboardDidShow(const NSNotification& notification);
    void KeyboardDidChangeFrame(const NSNotification& notification);
    void PositionInput(const CGRect& keyboard, float x, float y);
    void UpdateInputHidden();
    void ShouldHideInput(bool hide);

    UITextView m_TextView;
    UIToolbar m_ViewToolbar;
    UITextField m_TextField;
    UIToolbar m_FieldToolbar;
    UIView* m_InputView = &m_TextField;
    UIView* m_EditView = &m_FieldToolbar;
    CGRect m_Area;
    std::string m_InitialText;
    int64_t m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
    std::vector<NSNotificationCenter::ObserverToken> m_Observers;
};

// Whether the text holds an emoji (the field refuses such replacements).
bool ContainsEmoji(const std::string& utf8);
