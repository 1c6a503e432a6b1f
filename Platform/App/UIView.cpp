#include "Platform/App/UIView.h"

#include <algorithm>

UIView::UIView(CGRect frame) : m_Frame(frame)
{
}

UIView::~UIView()
{
    RemoveFromSuperview();
    for (UIView* subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void UIView::AddSubview(UIView* view)
{
    if (view == nullptr || view == this)
        return;
    view->RemoveFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void UIView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::erase(m_Superview->m_Subviews, this);
    m_Superview = nullptr;
}

void UIView::BringSubviewToFront(UIView* view)
{
    auto found = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (found != m_Subviews.end())
        std::rotate(found, found + 1, m_Subviews.end());
}

void UIView::ResizeTo(CGSize size)
{
    m_Frame.size = size;
    for (UIView* subview : m_Subviews)
    {
        CGSize resized = subview->m_Frame.size;
        if (subview->m_AutoresizingMask & kFlexibleWidth)
            resized.width = size.width;
        if (subview->m_AutoresizingMask & kFlexibleHeight)
            resized.height = size.height;
        subview->ResizeTo(resized);
    }
    LayoutSubviews();
}
