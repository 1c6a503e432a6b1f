#include "Runtime/Objects/ActiveGameObjectLists.h"

#include <memory>

namespace
{
std::unique_ptr<ActiveGameObjectLists>& Lists()
{
    static std::unique_ptr<ActiveGameObjectLists> lists;
    return lists;
}
}

ActiveGameObjectLists* GetActiveGameObjectLists()
{
    return Lists().get();
}

void CreateActiveGameObjectLists()
{
    if (!Lists())
        Lists() = std::make_unique<ActiveGameObjectLists>();
}

void DestroyActiveGameObjectLists()
{
    Lists().reset();
}
