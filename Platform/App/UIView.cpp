/*
 * Implements the view tree, touch routing and the first responder. Superview and subview pointers
 * are kept in step by AddSubview, RemoveFromSuperview and the destructor, and the subview order is
 * back to front. Hit testing walks down from a view, while unhandled touches climb up through the
 * superviews.
 */
#include "Platform/App/UIView.h"

#include <algorithm>

UIView::UIView(CGRect frame) : m_Frame(frame)
{
}

namespace
{
UIView* s_FirstResponder = nullptr;
}

UIView::~UIView()
{
    // Cleared directly, so a destroyed view gets no DidResignFirstResponder call.
    if (s_FirstResponder == this)
        s_FirstResponder = nullptr;
    RemoveFromSuperview();
    for (UIView* subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void UIView::AddSubview(UIView* view)
{
    if (view == nullptr || view == this)
        return;
    // Also applies when the view is already a child here: it is taken out and re-added on top,
    // never listed twice.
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
    // Moves the view to the end and keeps the others in order: bringing A forward turns A, B, C
    // into B, C, A.
    if (found != m_Subviews.end())
        std::rotate(found, found + 1, m_Subviews.end());
}

void UIView::ResizeTo(CGSize size)
{
    m_Frame.size = size;
    for (UIView* subview : m_Subviews)
    {
        // A flexible side takes the parent's full length. With only flexible width, a 100×50 child
        // of a view resized to 320×480 becomes 320×50.
        CGSize resized = subview->m_Frame.size;
        if (subview->m_AutoresizingMask & kFlexibleWidth)
            resized.width = size.width;
        if (subview->m_AutoresizingMask & kFlexibleHeight)
            resized.height = size.height;
        // Recurses even when the size is unchanged, so the whole subtree lays out, children before
        // parents.
        subview->ResizeTo(resized);
    }
    LayoutSubviews();
}

CGPoint UIView::ConvertPointFromWindow(CGPoint point) const
{
    // Stops at the view without a superview, whose own origin is not subtracted.
    for (const UIView* view = this; view->m_Superview != nullptr; view = view->m_Superview)
    {
        point.x -= view->m_Frame.origin.x;
        point.y -= view->m_Frame.origin.y;
    }
    return point;
}

UIView* UIView::HitTest(CGPoint point)
{
    // The right and bottom edges are outside. A point outside this view also misses any subview
    // that sticks out of it.
    if (!m_UserInteractionEnabled || point.x < 0.0f || point.y < 0.0f || point.x >= m_Frame.size.width || point.y >= m_Frame.size.height)
        return nullptr;
    // Last to first, so the frontmost subview wins.
    for (auto it = m_Subviews.rbegin(); it != m_Subviews.rend(); ++it)
    {
        UIView* subview = *it;
        const CGPoint local{point.x - subview->m_Frame.origin.x, point.y - subview->m_Frame.origin.y};
        if (UIView* hit = subview->HitTest(local))
            return hit;
    }
    return this;
}

void UIView::TouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesBegan(touches, allTouches);
}

void UIView::TouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesMoved(touches, allTouches);
}

void UIView::TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesEnded(touches, allTouches);
}

void UIView::TouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesCancelled(touches, allTouches);
}

UIView* UIView::FirstResponder()
{
    return s_FirstResponder;
}

bool UIView::BecomeFirstResponder()
{
    if (s_FirstResponder == this)
        return true;
    // Asked before the current responder resigns, so a refusal leaves that one in place.
    if (!CanBecomeFirstResponder())
        return false;
    // The old responder resigns first, so its hook cannot undo what the new one's sets up.
    if (s_FirstResponder != nullptr)
        s_FirstResponder->ResignFirstResponder();
    s_FirstResponder = this;
    DidBecomeFirstResponder();
    return true;
}

void UIView::ResignFirstResponder()
{
    if (s_FirstResponder != this)
        return;
    // Cleared before the hook, which therefore no longer sees this view as first responder.
    s_FirstResponder = nullptr;
    DidResignFirstResponder();
}
