/*
 * Lays a player view over another controller's view and takes it off again. PresentFrom links the
 * two controllers, adds the view and runs the appearance calls; Dismiss undoes the link and the
 * cover, then runs the delegate last. Availability and the orientations method are statics shared
 * by all instances.
 */
#include "Platform/Media/AVPlayerViewController.h"

namespace
{
bool s_Available = true;
AVPlayerViewController::OrientationsMethod s_OrientationsMethod;
}

bool AVPlayerViewController::IsAvailable()
{
    return s_Available;
}

void AVPlayerViewController::SetAvailable(bool available)
{
    s_Available = available;
}

void AVPlayerViewController::SetSupportedInterfaceOrientationsMethod(OrientationsMethod method)
{
    s_OrientationsMethod = std::move(method);
}

AVPlayerViewController::AVPlayerViewController() : m_OwnView(std::make_unique<AVPlayerLayerView>())
{
    SetView(m_OwnView.get());
}

AVPlayerViewController::~AVPlayerViewController()
{
    // The presenter may show another controller by now, so its link is cleared only while it still
    // points here.
    if (m_Presenter != nullptr && m_Presenter->GetPresentedViewController() == this)
        m_Presenter->SetPresentedViewController(nullptr);
}

uint32_t AVPlayerViewController::SupportedInterfaceOrientations() const
{
    return s_OrientationsMethod ? s_OrientationsMethod() : UIViewController::SupportedInterfaceOrientations();
}

void AVPlayerViewController::PresentFrom(UIViewController& presenter)
{
    m_BeingPresented = true;
    m_Presenter = &presenter;
    presenter.SetPresentedViewController(this);
    if (UIView* cover = presenter.GetView())
    {
        // Bounds rather than frame, because a subview is placed in its parent's own coordinates.
        m_OwnView->SetFrame(cover->GetBounds());
        cover->AddSubview(m_OwnView.get());
    }
    ViewWillAppear(false);
    ViewDidAppear(false);
    m_BeingPresented = false;
}

void AVPlayerViewController::Dismiss()
{
    if (m_Presenter == nullptr)
        return;
    m_BeingDismissed = true;
    if (m_Presenter->GetPresentedViewController() == this)
        m_Presenter->SetPresentedViewController(nullptr);
    m_Presenter = nullptr;
    m_OwnView->RemoveFromSuperview();
    m_BeingDismissed = false;
    // The local copy keeps the callable alive if the delegate destroys this controller, and
    // m_DismissedDelegate with it.
    if (std::function<void(UIViewController*)> delegate = m_DismissedDelegate)
        delegate(this);
}
