#include "Platform/Vaxo/VaxoNullReferenceFault.h"

#include <signal.h>

#include <cstdint>
#include <mutex>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoShadowStack.h"

namespace Vaxo
{
namespace
{
struct sigaction g_PreviousHandler {};

bool IsNullReferenceFault(const siginfo_t* info)
{
    return reinterpret_cast<uintptr_t>(info->si_addr) < kNullReferenceFaultLimit && t_InnermostManagedFrame != nullptr;
}

// The fault is synchronous, in script code: raising unwinds from the faulting instruction through
// this handler's frame, as the managed runtime's own handler does. SA_NODEFER leaves the signal
// unblocked for the next fault, since the handler never returns through sigreturn.
void HandleFault(int signal, siginfo_t* info, void* context)
{
    if (IsNullReferenceFault(info))
        RaiseNullReferenceException();
    // Not ours: the handler from before takes it, or the default action ends the process.
    if ((g_PreviousHandler.sa_flags & SA_SIGINFO) != 0 && g_PreviousHandler.sa_sigaction != nullptr)
        g_PreviousHandler.sa_sigaction(signal, info, context);
    else if (g_PreviousHandler.sa_handler != SIG_DFL && g_PreviousHandler.sa_handler != SIG_IGN)
        g_PreviousHandler.sa_handler(signal);
    else
    {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}
}

void InstallNullReferenceFaultHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = &HandleFault;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, &g_PreviousHandler);
    });
}
}
