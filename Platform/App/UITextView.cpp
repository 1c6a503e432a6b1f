/*
 * Lets the delegate veto editing; without one, editing may always begin.
 */
#include "Platform/App/UITextView.h"

bool UITextView::CanBecomeFirstResponder()
{
    return m_Delegate == nullptr || m_Delegate->TextViewShouldBeginEditing(*this);
}
