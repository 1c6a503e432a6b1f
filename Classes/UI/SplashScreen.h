#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/UI/QuorlViewControllerBase.h"
#include "Platform/App/UIView.h"

class UIWindow;

// The picture the system showed while launching, kept on screen from the moment the interface is
// built until the game's view takes over, upright through interface turns.
class SplashScreen : public UIView
{
public:
    explicit SplashScreen(const CGRect& frame) : UIView(frame) {}

    // Reports the view's pixel size to the screen state and shows the launch image that matches
    // the orientation.
    void UpdateOrientation(int64_t orientation);
    void LayoutSubviews() override;
    void FreeSubviews();

    // The bundle file the image view shows; empty when the bundle has no matching launch image.
    const std::string& GetImagePath() const { return m_ImagePath; }
    UIView* GetImageView() const { return m_ImageView.get(); }

    static SplashScreen* Instance();

private:
    std::unique_ptr<UIView> m_ImageView;
    std::string m_ImagePath;
};

class SplashScreenController : public QuorlViewControllerBase
{
public:
    void Create(UIWindow& window);
    bool ShouldAutorotate() const override { return true; }
    uint32_t SupportedInterfaceOrientations() const override;
    void ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator* coordinator) override;

    static SplashScreenController* Instance();
};

void ShowSplashScreen(UIWindow& window);
// Removes the splash and drops its state; nothing happens when none is shown.
void HideSplashScreen();
