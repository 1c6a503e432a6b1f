#pragma once
#include <string>

#include "Platform/App/UIButton.h"
#include "Platform/App/UIViewController.h"
#include "Platform/App/UIWebView.h"

// A web page over the key window with a "Close" button below it, for native or plug-in code that
// wants to show a page. Close takes both views away, hides the status bar again and lets the
// player run. Its frames are fixed points, whatever the screen.
class WebViewController : public UIViewController, public UIWebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;

    // Shows the page and the button on the key window (nothing to show them on: only the load).
    void Load(const std::string& url);
    // The Close button's action.
    void Close();

    UIWebView& GetWebView() { return m_WebView; }
    UIButton& GetCloseButton() { return m_CloseButton; }

    void WebViewDidFailLoad(UIWebView& webView, const std::string& errorDescription) override;

    // The page shown when a load fails: the description in large red letters.
    static std::string ErrorPage(const std::string& errorDescription);

private:
    UIWebView m_WebView;
    UIButton m_CloseButton;
};
