#pragma once
#include <cstdint>

#include "Platform/App/UIView.h"

// A spinner centred on the view it is shown over, turning while the first scene loads.
class ActivityIndicator : public UIView
{
public:
    explicit ActivityIndicator(int style) : m_Style(style) {}

    // Keeps the parent, joins its subviews and starts turning.
    void Show(UIView& parent);
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }
    int GetStyle() const { return m_Style; }
    // Centred in the parent's bounds.
    void LayoutSubviews() override;

    static ActivityIndicator* Instance();

private:
    UIView* m_Parent = nullptr; // not owned
    int m_Style;
    bool m_Animating = false;
};

// A style below 0 (the information dictionary has none) shows nothing; so does a second call.
void ShowActivityIndicator(UIView& parent, int style);
void HideActivityIndicator();
