#pragma once
#include <functional>
#include <vector>

#include "Platform/App/UIView.h"

// A button of a toolbar: a system item (0 Done, 1 Cancel) or a custom one holding a view.
struct UIBarButtonItem
{
    static constexpr int kSystemItemDone = 0;
    static constexpr int kSystemItemCancel = 1;
    static constexpr int kCustom = -1;

    int systemItem = kCustom;
    UIView* customView = nullptr;
    std::function<void()> action;
};

// A bar of buttons; a custom item's view becomes a subview of the bar. On a desktop the keyboard
// presses the system items: Escape the Cancel item of the bar around the input.
class UIToolbar : public UIView
{
public:
    using UIView::UIView;

    const std::vector<UIBarButtonItem>& GetItems() const { return m_Items; }
    void SetItems(std::vector<UIBarButtonItem> items);
    // Runs the action of the first item of that system kind; answers whether there was one.
    bool TriggerSystemItem(int systemItem) const;

private:
    std::vector<UIBarButtonItem> m_Items;
};
