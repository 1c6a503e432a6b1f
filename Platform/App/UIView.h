#pragma once
#include <vector>

#include "Platform/App/CGGeometry.h"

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

    // The layer the view draws with; only rendering views have one.
    virtual CAEAGLLayer* GetLayer() { return nullptr; }

    virtual void LayoutSubviews() {}
    // The view's size became the given one: subviews with flexible width or height follow it,
    // then every changed view lays out.
    void ResizeTo(CGSize size);

private:
    CGRect m_Frame;
    float m_ContentScaleFactor = 1.0f;
    unsigned m_AutoresizingMask = 0;
    UIView* m_Superview = nullptr;
    std::vector<UIView*> m_Subviews;
};
