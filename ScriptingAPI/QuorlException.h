#pragma once

namespace QuorlEngine
{
// QuorlEngine.QuorlException: what native code raises for engine errors. It adds no fields to the
// class library's exception.
void RegisterQuorlExceptionClass(const char* image);
}
