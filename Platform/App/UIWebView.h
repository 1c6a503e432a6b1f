#pragma once
#include <string>

#include "Platform/App/UIColor.h"
#include "Platform/App/UIView.h"

class UIWebView;

// Told how a web view's loads go.
class UIWebViewDelegate
{
public:
    virtual ~UIWebViewDelegate() = default;
    virtual void WebViewDidStartLoad(UIWebView&) {}
    virtual void WebViewDidFinishLoad(UIWebView&) {}
    virtual void WebViewDidFailLoad(UIWebView&, const std::string& /*errorDescription*/) {}
};

// A web page view. There is no page renderer on the desktop: an http, https or file URL is handed
// to the desktop's own browser (only recorded when the application runs headless), and HTML text
// is recorded as the page shown. Any other URL fails to load.
class UIWebView : public UIView
{
public:
    explicit UIWebView(CGRect frame) : UIView(frame) {}

    void SetDelegate(UIWebViewDelegate* delegate) { m_Delegate = delegate; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }
    void SetBackgroundColor(UIColor color) { m_BackgroundColor = color; }
    UIColor GetBackgroundColor() const { return m_BackgroundColor; }

    void LoadRequest(const std::string& url);
    void LoadHTMLString(const std::string& html);
    // The last URL loaded, and the HTML shown in its place (empty while a URL is shown).
    const std::string& GetLoadedURL() const { return m_LoadedURL; }
    const std::string& GetShownHTML() const { return m_ShownHTML; }

private:
    UIWebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    UIColor m_BackgroundColor;
    std::string m_LoadedURL;
    std::string m_ShownHTML;
};
