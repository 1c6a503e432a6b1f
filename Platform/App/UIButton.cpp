/*
 * Stores a button's titles by control state and runs its registered actions when their event masks
 * match.
 */
#include "Platform/App/UIButton.h"

void UIButton::SetTitle(const std::string& title, uint32_t state)
{
    if (state == kControlStateNormal)
    {
        m_NormalTitle = title;
        return;
    }
    // Each state has at most one entry, because a second title overwrites the first.
    for (auto& [titleState, text] : m_Titles)
        if (titleState == state)
        {
            text = title;
            return;
        }
    m_Titles.emplace_back(state, title);
}

const std::string& UIButton::GetTitle(uint32_t state) const
{
    for (const auto& [titleState, text] : m_Titles)
        if (titleState == state)
            return text;
    return m_NormalTitle;
}

void UIButton::AddTarget(std::function<void()> action, uint32_t events)
{
    m_Targets.push_back(Target{std::move(action), events});
}

void UIButton::SendActionsForControlEvents(uint32_t events)
{
    // An action may remove the button from its window, but never destroys it while it runs.
    const std::vector<Target> targets = m_Targets;
    // Masks match on a shared bit: a target for 64 runs for 65 too. A target added by an action
    // waits for the next send.
    for (const Target& target : targets)
        if ((target.events & events) != 0)
            target.action();
}
