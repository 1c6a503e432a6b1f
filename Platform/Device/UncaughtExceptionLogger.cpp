#include "Platform/Device/UncaughtExceptionLogger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace
{
std::terminate_handler s_KeptHandler = nullptr;

std::string DemangledName(const std::type_info* type)
{
    if (type == nullptr)
        return "unknown";
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

// "<type>: <reason>", the reason being what() of a standard exception and empty otherwise.
std::string TypeAndReason(const std::exception_ptr& exception)
{
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        return DemangledName(&typeid(e)) + ": " + e.what();
    }
    catch (...)
    {
        return DemangledName(abi::__cxa_current_exception_type()) + ": ";
    }
}

std::string CurrentCallStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string stack;
    for (int i = 0; symbols && i < count; ++i)
        stack += std::string(symbols.get()[i]) + "\n";
    return stack;
}

[[noreturn]] void LogUncaughtException()
{
    const std::exception_ptr exception = std::current_exception();
    if (exception)
    {
        const std::string text = FormatUncaughtException(exception, CurrentCallStack());
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (s_KeptHandler != nullptr)
        s_KeptHandler();
    std::abort();
}
} // namespace

std::string FormatUncaughtException(const std::exception_ptr& exception, const std::string& callStack)
{
    return "Uncaught exception: " + TypeAndReason(exception) + "\n" + callStack;
}

void InstallUncaughtExceptionLogger()
{
    std::terminate_handler previous = std::set_terminate(LogUncaughtException);
    if (previous != LogUncaughtException)
        s_KeptHandler = previous;
}
