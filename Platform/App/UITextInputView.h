#pragma once
#include <cstdint>
#include <string>

#include "Platform/App/UIView.h"

class UIToolbar;

// How an input asks the keyboard to behave (platform numbers: keyboard type 0 default, 1 ASCII
// capable, 2 numbers and punctuation, 3 URL, 4 number pad, 5 phone pad, 6 name phone pad, 7 e-mail;
// return key 0 default, 9 done).
struct UITextInputTraits
{
    int64_t keyboardType = 0;
    int64_t autocorrectionType = 0;
    int64_t autocapitalizationType = 0;
    int64_t keyboardAppearance = 0;
    int64_t returnKeyType = 0;
    bool secureTextEntry = false;
};

// A view that edits UTF-8 text. As first responder it brings up the keyboard (see UIKeyboard) and
// takes the typed text, the backspace key, Return and Escape (the Cancel item of the toolbar that
// holds it or of its accessory toolbar).
class UITextInputView : public UIView
{
public:
    using UIView::UIView;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    UITextInputTraits& GetTraits() { return m_Traits; }
    const UITextInputTraits& GetTraits() const { return m_Traits; }
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    UIToolbar* GetInputAccessoryView() const { return m_Accessory; }
    void SetInputAccessoryView(UIToolbar* toolbar) { m_Accessory = toolbar; }

    bool CanBecomeFirstResponder() override { return true; }
    void InsertText(const std::string& text) override;
    void DeleteBackward() override;
    void EscapeKeyPressed() override;

protected:
    // Whether the characters [start, start + length) of the text (in bytes) may become the replacement.
    virtual bool ShouldChangeText(size_t start, size_t length, const std::string& replacement);
    void DidBecomeFirstResponder() override;
    void DidResignFirstResponder() override;

private:
    std::string m_Text;
    UITextInputTraits m_Traits;
    UIToolbar* m_Accessory = nullptr;
    float m_FontSize = 17.0f;
};
