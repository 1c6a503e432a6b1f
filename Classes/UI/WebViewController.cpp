/*
 * Shows a web page with a button under it on the first key window, and removes both when the
 * button is pressed or the controller is destroyed. A failed load comes back through the delegate
 * and is replaced by an error page in the same view, leaving the button usable.
 */
#include "Classes/UI/WebViewController.h"

#include "Platform/App/UIApplication.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

// The page ends at 16 + 432 = 448, exactly where the button starts, so the two frames must change
// together.
WebViewController::WebViewController()
    : m_WebView(CGRect{{0.0f, 16.0f}, {320.0f, 432.0f}}), m_CloseButton(UIButton::kTypeRoundedRect, CGRect{{0.0f, 448.0f}, {320.0f, 32.0f}})
{
    m_WebView.SetBackgroundColor(UIColor{1.0f, 1.0f, 1.0f, 1.0f});
    m_WebView.SetScalesPageToFit(true);
    m_WebView.SetDelegate(this);
    m_CloseButton.SetTitle("Close", UIButton::kControlStateNormal);
    m_CloseButton.SetBackgroundColor(UIColor::Clear());
    m_CloseButton.AddTarget([this] { Close(); }, UIButton::kControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    // Both views are members, so they must leave the window before they are destroyed.
    m_WebView.RemoveFromSuperview();
    m_CloseButton.RemoveFromSuperview();
}

void WebViewController::Load(const std::string& url)
{
    const std::vector<UIWindow*> keyWindows = UIWindow::KeyWindows();
    if (!keyWindows.empty())
    {
        keyWindows.front()->AddSubview(&m_WebView);
        keyWindows.front()->AddSubview(&m_CloseButton);
    }
    UIApplication::SetStatusBarHidden(false);
    m_WebView.LoadRequest(url);
}

void WebViewController::Close()
{
    m_WebView.RemoveFromSuperview();
    m_CloseButton.RemoveFromSuperview();
    UIApplication::SetStatusBarHidden(true);
    ShellSetPlayerPaused(false);
}

void WebViewController::WebViewDidFailLoad(UIWebView& webView, const std::string& errorDescription)
{
    webView.LoadHTMLString(ErrorPage(errorDescription));
}

std::string WebViewController::ErrorPage(const std::string& errorDescription)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + errorDescription + "</font></center></html>";
}
