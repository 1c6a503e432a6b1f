#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"

// A button: a title per control state and the actions run for control events.
class UIButton : public UIView
{
public:
    static constexpr int32_t kTypeRoundedRect = 1;
    static constexpr uint32_t kControlStateNormal = 0;
    static constexpr uint32_t kControlEventTouchUpInside = 64;

    UIButton(int32_t type, CGRect frame) : UIView(frame), m_Type(type) {}

    int32_t GetButtonType() const { return m_Type; }
    void SetTitle(const std::string& title, uint32_t state);
    // The title of the state, else the normal state's.
    const std::string& GetTitle(uint32_t state) const;
    void SetBackgroundColor(UIColor color) { m_BackgroundColor = color; }
    UIColor GetBackgroundColor() const { return m_BackgroundColor; }

    void AddTarget(std::function<void()> action, uint32_t events);
    // Runs the actions registered for any of the events, in the order they were added.
    void SendActionsForControlEvents(uint32_t events);

private:
    struct Target
    {
        std::function<void()> action;
        uint32_t events;
    };

    int32_t m_Type;
    std::string m_NormalTitle;
    std::vector<std::pair<uint32_t, std::string>> m_Titles;
    UIColor m_BackgroundColor;
    std::vector<Target> m_Targets;
};
