/*
 * Hands page URLs to the desktop and reports each load's start and outcome to the delegate within
 * the same call.
 */
#include "Platform/App/UIWebView.h"

#include "Platform/App/DesktopOpener.h"

namespace
{
bool IsPageScheme(const std::string& url)
{
    for (const char* scheme : { "http://", "https://", "file://" })
        if (url.compare(0, std::char_traits<char>::length(scheme), scheme) == 0)
            return true;
    return false;
}
}

void UIWebView::LoadRequest(const std::string& url)
{
    // Recorded before the delegate hears of the start, and kept even if the load fails.
    m_LoadedURL = url;
    m_ShownHTML.clear();
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad(*this);
    std::string failure;
    if (!IsPageScheme(url))
        failure = "unsupported URL";
    else if (!OpenWithDesktop(url))
        failure = "the desktop could not open the page";
    // Checked again because the start callback may have changed the delegate.
    if (m_Delegate == nullptr)
        return;
    if (failure.empty())
        m_Delegate->WebViewDidFinishLoad(*this);
    else
        m_Delegate->WebViewDidFailLoad(*this, failure);
}

void UIWebView::LoadHTMLString(const std::string& html)
{
    // The loaded URL stays as it was and the delegate is not called.
    m_ShownHTML = html;
}
