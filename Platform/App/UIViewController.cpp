/*
 * Links presenting and presented controllers in both directions without owning either, and runs
 * the callbacks gathered for an interface turn.
 */
#include "Platform/App/UIViewController.h"

#include "Platform/App/UIDevice.h"
#include "Platform/App/UIWindow.h"

void UIViewControllerTransitionCoordinator::Complete()
{
    // Taken out before running, so a callback that registers another does not disturb the loop;
    // the new one waits for the next Complete().
    std::vector<std::function<void()>> completions = std::move(m_Completions);
    m_Completions.clear();
    for (const std::function<void()>& completion : completions)
        completion();
}

void UIViewController::AttemptRotationToDeviceOrientation()
{
    const int64_t orientation = UIDevice::Current().GetOrientation();
    for (UIWindow* window : UIWindow::KeyWindows())
        window->TurnInterfaceTo(orientation);
}

UIViewController::~UIViewController()
{
    // The back pointer is checked because SetPresentedViewController sets one side only, so the
    // links need not match.
    if (m_Presenting != nullptr && m_Presenting->m_Presented == this)
        m_Presenting->m_Presented = nullptr;
    if (m_Presented != nullptr && m_Presented->m_Presenting == this)
        m_Presented->m_Presenting = nullptr;
}

void UIViewController::PresentViewController(UIViewController* controller)
{
    if (m_Presented != nullptr)
        m_Presented->m_Presenting = nullptr;
    // Null is accepted and just drops the controller presented before.
    m_Presented = controller;
    if (controller != nullptr)
        controller->m_Presenting = this;
}

void UIViewController::DismissViewController()
{
    if (m_Presented == nullptr)
    {
        // With nothing presented over it, the request goes to the presenter, which then detaches
        // what it presents.
        if (m_Presenting != nullptr)
            m_Presenting->DismissViewController();
        return;
    }
    m_Presented->m_Presenting = nullptr;
    m_Presented = nullptr;
}
