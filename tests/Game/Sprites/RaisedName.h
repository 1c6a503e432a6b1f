#pragma once
#include <functional>
#include <string>

#include "Platform/Vaxo/VaxoException.h"

namespace spritetests
{
// The description of the managed exception the action raised (it starts with the exception's
// type name), or "" when it raised none.
inline std::string RaisedName(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return "";
}
}
