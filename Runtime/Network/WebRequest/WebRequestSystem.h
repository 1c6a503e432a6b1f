#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"

class QuorlWebRequest;
class WorkerJobQueue;

// The process's web request module: the live requests and the job queue
// "QuorlWebRequestJobs" whose 16 workers each run one exchange from start to end.
namespace WebRequestSystem
{
// Adds the module to the engine's lifecycle lists (start-up calls it once), and its internal calls.
void RegisterModule();
void Initialize();
void CreateJobQueue();
// Aborts every running request's connection, then stops and joins the workers.
void Shutdown();
bool IsInitialized();

void AddRequest(QuorlWebRequest* request);
void RemoveRequest(QuorlWebRequest* request);
// Runs the exchange on a worker; false when there is no job queue.
bool SubmitExchange(JobSetHandle& handle, JobFunction job, void* request);
// Queues a completion for the main thread; Update runs it.
void SubmitCompletion(JobFunction job, void* operation);
// Once a frame on the main thread (the player loop's web request slot): runs queued completions.
void Update();
}
