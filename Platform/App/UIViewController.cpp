#include "Platform/App/UIViewController.h"

#include "Platform/App/UIDevice.h"
#include "Platform/App/UIWindow.h"

void UIViewControllerTransitionCoordinator::Complete()
{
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
