/*
 * Declares a text input whose Return key and edits are put to an optional delegate. The inherited
 * editing code calls ShouldChangeText before it touches the text, and the override forwards the
 * question, so a refusal leaves the text as it was.
 */
#pragma once
#include <string>

#include "Platform/App/UITextInputView.h"

class UITextField;

// Each default answer is true, so a delegate overrides only the questions it cares about.
class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool TextFieldShouldReturn(UITextField&) { return true; }
    // Start and length count bytes of the UTF-8 text, not characters; an insertion has length 0.
    virtual bool TextFieldShouldChangeCharacters(UITextField&, size_t /*start*/, size_t /*length*/, const std::string& /*replacement*/) { return true; }
};

// A single-line input. Return asks its delegate; ending the editing posts
// "UITextFieldTextDidEndEditingNotification" with the field as the object.
class UITextField : public UITextInputView
{
public:
    static constexpr int kBorderStyleRoundedRect = 3;
    static constexpr int kClearButtonWhileEditing = 1;

    using UITextInputView::UITextInputView;

    void SetDelegate(UITextFieldDelegate* delegate) { m_Delegate = delegate; }
    const std::string& GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(std::string placeholder) { m_Placeholder = std::move(placeholder); }
    int GetBorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int style) { m_BorderStyle = style; }
    int GetClearButtonMode() const { return m_ClearButtonMode; }
    void SetClearButtonMode(int mode) { m_ClearButtonMode = mode; }

    void ReturnKeyPressed() override;

protected:
    bool ShouldChangeText(size_t start, size_t length, const std::string& replacement) override;
    void DidResignFirstResponder() override;

private:
    // Not owned: it has to outlive the field or be reset to null, which allows every change.
    UITextFieldDelegate* m_Delegate = nullptr;
    std::string m_Placeholder;
    int m_BorderStyle = 0;
    int m_ClearButtonMode = 0;
};
