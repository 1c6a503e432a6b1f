#pragma once

class AsyncOperation;

// The one request the shell can leave pending for a frame (a platform answer that arrives outside
// the frame). Its completion runs in the frame's deferred callbacks, so that a script waiting on
// the operation resumes inside the frame. Main thread only.

// Keeps the operation, taking over the caller's reference (null for a request without one); the
// request is unanswered until completed. An operation stored before is dropped unanswered.
void StorePendingRequest(AsyncOperation* operation);
bool IsPendingRequestAnswered();
// Marks the request answered; runs the stored operation's completion callback, then releases it.
void CompletePendingRequest();
// Drops a stored operation without running its callback (shutdown).
void ForgetPendingRequest();
