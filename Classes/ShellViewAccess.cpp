#include "Classes/ShellViewAccess.h"

#include "Classes/QuorlAppController.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/NSNotificationCenter.h"

UIViewController* GetRootViewController()
{
    const QuorlAppController* controller = QuorlAppController::GetAppController();
    return controller != nullptr ? controller->GetRootViewController() : nullptr;
}

QuorlView* GetMainView()
{
    const QuorlAppController* controller = QuorlAppController::GetAppController();
    return controller != nullptr ? controller->GetQuorlView() : nullptr;
}

int32_t GetContentOrientation()
{
    const QuorlView* view = GetMainView();
    return view != nullptr ? view->GetContentOrientation() : 0;
}

void PostViewEventNotification(const std::string& name)
{
    NSNotificationCenter::DefaultCenter().PostNotification(name, GetRootViewController());
}
