/*
 * Passes Return and proposed edits on to the field's delegate, and announces the end of editing
 * through the default notification center.
 */
#include "Platform/App/UITextField.h"

#include "Platform/App/NSNotificationCenter.h"

void UITextField::ReturnKeyPressed()
{
    // The delegate's answer is not used; Return itself leaves the text alone.
    if (m_Delegate != nullptr)
        m_Delegate->TextFieldShouldReturn(*this);
}

bool UITextField::ShouldChangeText(size_t start, size_t length, const std::string& replacement)
{
    return m_Delegate == nullptr || m_Delegate->TextFieldShouldChangeCharacters(*this, start, length, replacement);
}

void UITextField::DidResignFirstResponder()
{
    // The inherited step hides the keyboard first, so observers of the notification run after
    // that.
    UITextInputView::DidResignFirstResponder();
    NSNotificationCenter::DefaultCenter().PostNotification("UITextFieldTextDidEndEditingNotification", this);
}
