#pragma once

// Calls a static managed method without arguments, found by namespace, class and method name in
// the core library and then in every loaded assembly. A managed exception is logged, not
// propagated. Nothing happens when the runtime is not started or the method does not exist.
void InvokeStaticManagedMethod(const char* nameSpace, const char* className, const char* methodName);
