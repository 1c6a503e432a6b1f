#pragma once

#include "Platform/App/UITextInputView.h"

class UITextView;

class UITextViewDelegate
{
public:
    virtual ~UITextViewDelegate() = default;
    virtual bool TextViewShouldBeginEditing(UITextView&) { return true; }
};

// A multi-line input: Return types a line break. Its delegate may refuse to start editing.
class UITextView : public UITextInputView
{
public:
    using UITextInputView::UITextInputView;

    void SetDelegate(UITextViewDelegate* delegate) { m_Delegate = delegate; }
    bool CanBecomeFirstResponder() override;
    void ReturnKeyPressed() override { InsertText("\n"); }

private:
    UITextViewDelegate* m_Delegate = nullptr;
};
