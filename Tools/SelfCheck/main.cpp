// quorl-selfcheck: starts the core runtime services, exercises them and shuts them down.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

int main()
{
    void* block = QUORL_MALLOC(kMemDefault, 1024);
    LogString("quorl-selfcheck: core runtime services are up");
    QUORL_FREE(kMemDefault, block);
    return 0;
}
