#pragma once

// The legacy networking layer's log functions, keyed to the network manager's debug level (0
// without a manager): errors and warnings always, info from level 1, full detail from level 2.
// The optional object's instance ID goes with the entry.
void NetworkReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetworkReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetworkLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetworkLogFull(const char* format, ...) __attribute__((format(printf, 1, 2)));
