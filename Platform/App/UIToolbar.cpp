/*
 * Fills a toolbar with its items and runs their actions on request.
 */
#include "Platform/App/UIToolbar.h"

void UIToolbar::SetItems(std::vector<UIBarButtonItem> items)
{
    m_Items = std::move(items);
    for (const UIBarButtonItem& item : m_Items)
        if (item.customView != nullptr)
            AddSubview(item.customView);
}

bool UIToolbar::TriggerSystemItem(int systemItem) const
{
    // Items without an action are passed over, so a later item of the same kind can still answer.
    for (const UIBarButtonItem& item : m_Items)
        if (item.systemItem == systemItem && item.action)
        {
            item.action();
            return true;
        }
    return false;
}
