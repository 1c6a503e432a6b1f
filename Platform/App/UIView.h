#pragma once
#include <string>
#include <vector>

#include "Platform/App/CGAffineTransform.h"
#include "Platform/App/CGGeometry.h"
#include "Platform/App/UITouch.h"

class CAEAGLLayer;

// A rectangle in a view hierarchy. Views do not own each other: whoever creates a view keeps it,
// and a destroyed view leaves its superview and releases its subviews.
class UIView
{
public:
    // Autoresizing mask bits.
    static constexpr unsigned kFlexibleWidth = 1u << 1;
    static constexpr unsigned kFlexibleHeight = 1u << 4;

    explicit UIView(CGRect frame = {});
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    const CGRect& GetFrame() const { return m_Frame; }
    void SetFrame(const CGRect& frame) { m_Frame = frame; }
    CGRect GetBounds() const { return CGRect{{}, m_Frame.size}; }
    // The size the view lays its content out in (the origin stays at zero).
    void SetBounds(const CGRect& bounds) { m_Frame.size = bounds.size; }
    const CGAffineTransform& GetTransform() const { return m_Transform; }
    void SetTransform(const CGAffineTransform& transform) { m_Transform = transform; }

    float GetContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(float scale) { m_ContentScaleFactor = scale; }
    unsigned GetAutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }

    UIView* GetSuperview() const { return m_Superview; }
    const std::vector<UIView*>& GetSubviews() const { return m_Subviews; }
    // Moves the view from its current superview to the top of this one.
    void AddSubview(UIView* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(UIView* view);

    virtual void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }

    // Keyboard input goes to the first responder: at most one view at a time.
    static UIView* FirstResponder();
    virtual bool CanBecomeFirstResponder() { return false; }
    // Answers whether the view is the first responder afterwards.
    bool BecomeFirstResponder();
    void ResignFirstResponder();
    bool IsFirstResponder() const { return FirstResponder() == this; }
    // Keyboard input while first responder: typed UTF-8 text and the editing keys.
    virtual void InsertText(const std::string&) {}
    virtual void DeleteBackward() {}
    virtual void ReturnKeyPressed() {}
    virtual void EscapeKeyPressed() {}

    // The layer the view draws with; only rendering views have one.
    virtual CAEAGLLayer* GetLayer() { return nullptr; }

    virtual void LayoutSubviews() {}

    // A point of the top-level view (the window) in this view's coordinates.
    CGPoint ConvertPointFromWindow(CGPoint point) const;
    CGRect ConvertRectFromWindow(CGRect rect) const { return CGRect{ConvertPointFromWindow(rect.origin), rect.size}; }
    // The frontmost view at the point (in this view's coordinates) that takes touches: this view or
    // one of its subviews; null when the point lies outside.
    UIView* HitTest(CGPoint point);
    bool IsUserInteractionEnabled() const { return m_UserInteractionEnabled; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteractionEnabled = enabled; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouchEnabled; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouchEnabled = enabled; }

    // The touches that changed, and every touch of the event. A view that does not handle them
    // passes them to its superview.
    virtual void TouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches);
    virtual void TouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches);
    virtual void TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches);
    virtual void TouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches);
    // The view's size became the given one: subviews with flexible width or height follow it,
    // then every changed view lays out.
    void ResizeTo(CGSize size);

protected:
    virtual void DidBecomeFirstResponder() {}
    virtual void DidResignFirstResponder() {}

private:
    CGRect m_Frame;
    CGAffineTransform m_Transform;
    float m_ContentScaleFactor = 1.0f;
    unsigned m_AutoresizingMask = 0;
    bool m_Hidden = false;
    bool m_UserInteractionEnabled = true;
    bool m_MultipleTouchEnabled = false;
    UIView* m_Superview = nullptr;
    std::vector<UIView*> m_Subviews;
};
