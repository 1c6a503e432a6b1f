#include "Platform/App/UIWebView.h"

#include <spawn.h>
#include <sys/wait.h>

#include "Platform/App/UIApplication.h"

extern char** environ;

namespace
{
UIWebView::DesktopOpener s_DesktopOpener;

bool IsPageScheme(const std::string& url)
{
    for (const char* scheme : { "http://", "https://", "file://" })
        if (url.compare(0, std::char_traits<char>::length(scheme), scheme) == 0)
            return true;
    return false;
}

// The URL goes to "xdg-open" as one argument, never through a shell. The opener's own child is
// reaped at once; the browser it starts lives on by itself.
bool OpenWithDesktop(const std::string& url)
{
    const UIApplication* application = UIApplication::SharedApplication();
    if (application == nullptr || application->IsHeadless())
        return true;
    char program[] = "xdg-open";
    std::string argument = url;
    char* const arguments[] = { program, argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

void UIWebView::SetDesktopOpener(DesktopOpener opener)
{
    s_DesktopOpener = std::move(opener);
}

void UIWebView::LoadRequest(const std::string& url)
{
    m_LoadedURL = url;
    m_ShownHTML.clear();
    if (m_Delegate != nullptr)
        m_Delegate->WebViewDidStartLoad(*this);
    std::string failure;
    if (!IsPageScheme(url))
        failure = "unsupported URL";
    else if (!(s_DesktopOpener ? s_DesktopOpener(url) : OpenWithDesktop(url)))
        failure = "the desktop could not open the page";
    if (m_Delegate == nullptr)
        return;
    if (failure.empty())
        m_Delegate->WebViewDidFinishLoad(*this);
    else
        m_Delegate->WebViewDidFailLoad(*this, failure);
}

void UIWebView::LoadHTMLString(const std::string& html)
{
    m_ShownHTML = html;
}
