#pragma once

class UIView;

// Manages one view (not owned) inside a window.
class UIViewController
{
public:
    virtual ~UIViewController() = default;

    UIView* GetView() const { return m_View; }
    void SetView(UIView* view) { m_View = view; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool value) { m_WantsFullScreenLayout = value; }
    // The controller presented over this one, if any.
    UIViewController* GetPresentedViewController() const { return m_Presented; }
    void SetPresentedViewController(UIViewController* controller) { m_Presented = controller; }

private:
    UIView* m_View = nullptr;
    UIViewController* m_Presented = nullptr;
    bool m_WantsFullScreenLayout = false;
};
