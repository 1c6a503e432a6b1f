#pragma once

// Deletes every loaded object that nothing live refers to; with includeManagedReferences the
// objects that script objects reach count as referenced. Main thread.
void UnloadUnusedAssets(bool includeManagedReferences);
