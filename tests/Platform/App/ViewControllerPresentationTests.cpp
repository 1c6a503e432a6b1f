#include <gtest/gtest.h>

#include <memory>

#include "Platform/App/UIViewController.h"

// Presenting a controller over another and taking it away again, from either side.
TEST(ViewControllerPresentation, PresentingReplacesDismissingWorksFromEitherSideAndNothingDangles)
{
    UIViewController root;
    UIViewController first;
    UIViewController second;
    root.PresentViewController(&first);
    EXPECT_EQ(root.GetPresentedViewController(), &first);
    EXPECT_EQ(first.GetPresentingViewController(), &root);

    root.PresentViewController(&second);
    EXPECT_EQ(root.GetPresentedViewController(), &second);
    EXPECT_EQ(first.GetPresentingViewController(), nullptr);

    second.DismissViewController();   // the presented one asks its presenter
    EXPECT_EQ(root.GetPresentedViewController(), nullptr);
    EXPECT_EQ(second.GetPresentingViewController(), nullptr);
    second.DismissViewController();   // nothing left to take away

    auto shortLived = std::make_unique<UIViewController>();
    root.PresentViewController(shortLived.get());
    shortLived.reset();
    EXPECT_EQ(root.GetPresentedViewController(), nullptr);
}
