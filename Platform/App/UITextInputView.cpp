/*
 * Edits the text at its end only: typing appends and backspace removes the last code point, each
 * after ShouldChangeText agrees. Gaining and losing first responder status shows and hides the
 * keyboard.
 */
#include "Platform/App/UITextInputView.h"

#include "Platform/App/UIKeyboard.h"
#include "Platform/App/UIToolbar.h"

void UITextInputView::InsertText(const std::string& text)
{
    if (ShouldChangeText(m_Text.size(), 0, text))
        m_Text += text;
}

void UITextInputView::DeleteBackward()
{
    if (m_Text.empty())
        return;
    // Back to the first byte of the last UTF-8 sequence.
    size_t start = m_Text.size() - 1;
    // Continuation bytes look like 10xxxxxx. For "aé" (61 C3 A9) start goes from 2 to 1, and both
    // bytes of é are erased.
    while (start > 0 && (static_cast<unsigned char>(m_Text[start]) & 0xC0) == 0x80)
        --start;
    if (ShouldChangeText(start, m_Text.size() - start, std::string()))
        m_Text.erase(start);
}

void UITextInputView::EscapeKeyPressed()
{
    // The enclosing toolbar comes first; the accessory is tried only if that one ran no Cancel
    // action.
    if (UIToolbar* bar = dynamic_cast<UIToolbar*>(GetSuperview()); bar != nullptr && bar->TriggerSystemItem(UIBarButtonItem::kSystemItemCancel))
        return;
    if (m_Accessory != nullptr)
        m_Accessory->TriggerSystemItem(UIBarButtonItem::kSystemItemCancel);
}

bool UITextInputView::ShouldChangeText(size_t, size_t, const std::string&)
{
    return true;
}

void UITextInputView::DidBecomeFirstResponder()
{
    UIKeyboard::Show(*this);
}

void UITextInputView::DidResignFirstResponder()
{
    UIKeyboard::Hide(*this);
}
