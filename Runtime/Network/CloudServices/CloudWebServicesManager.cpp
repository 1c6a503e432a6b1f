/*
 * Owns the service handlers by type and steps the initialized ones from the player loop's hook. A
 * handler enters the map in GetOrCreateHandler, but joins the update list only when its own
 * Initialize calls AddToUpdateList. It leaves that list by returning true from Update or by
 * shutting down.
 */
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/CloudServices/CloudServiceHandler.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

using QuorlEngine::CloudWebService::CloudServiceHandler;
using QuorlEngine::CloudWebService::kCloudServiceTypeCount;
using QuorlEngine::CloudWebService::kCloudServiceUnknown;

QUORL_IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(CloudWebServicesManager, &CloudWebServicesManager::Produce, false)

namespace
{
void UpdateCloudServices()
{
    if (CloudWebServicesManager* manager = CloudWebServicesManager::Get())
        manager->Update();
}
} // namespace

// Only the base class's fields are transferred; the handlers and the update list exist at run time
// only.
template<class TransferVisitor>
void CloudWebServicesManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}

QUORL_IMPLEMENT_TRANSFER(CloudWebServicesManager)

CloudWebServicesManager::CloudWebServicesManager(MemoryLabel label) : GlobalGameManager(label) {}

CloudWebServicesManager::~CloudWebServicesManager()
{
    ShutdownAll();
    // The project has one such manager: the frame hook goes with it.
    GetPlayerLoopCallbacks().CloudServicesUpdate = nullptr;
}

Object* CloudWebServicesManager::Produce(MemoryLabel label, ObjectCreationMode mode)
{
    Object* manager = ProduceObjectOfClass<CloudWebServicesManager>(label, mode);
    GetPlayerLoopCallbacks().CloudServicesUpdate = &UpdateCloudServices;
    return manager;
}

CloudWebServicesManager* CloudWebServicesManager::Get()
{
    return static_cast<CloudWebServicesManager*>(GetManagerTable().Get(kManagerTableSlot));
}

// The new handler's first reference belongs to the manager and is given up in ShutdownAll. The
// caller gets no reference of its own and still has to call Initialize.
CloudServiceHandler* CloudWebServicesManager::GetOrCreateHandler(int32_t type)
{
    auto found = m_Handlers.find(type);
    if (found != m_Handlers.end())
        return found->second;
    if (type == kCloudServiceUnknown || type < 0 || type >= kCloudServiceTypeCount)
        return nullptr;
    CloudServiceHandler* handler = QUORL_NEW(CloudServiceHandler, kMemCloudService, type, this);
    m_Handlers[type] = handler;
    return handler;
}

void CloudWebServicesManager::Update()
{
    for (auto it = m_UpdateList.begin(); it != m_UpdateList.end();)
    {
        // erase returns the next position, so the loop goes on correctly after dropping a handler.
        if ((*it)->Update())
            it = m_UpdateList.erase(it);
        else
            ++it;
    }
}

void CloudWebServicesManager::ShutdownAll()
{
    const std::map<int32_t, CloudServiceHandler*> handlers = m_Handlers;
    for (const auto& [type, handler] : handlers)
    {
        // Shutdown must come before ForgetManager, because it uses the manager pointer to leave
        // the update list. With the pointer cleared, a handler that others still hold can outlive
        // the manager without calling back into it.
        handler->Shutdown();
        handler->ForgetManager();
        handler->Release();
    }
    m_Handlers.clear();
}

void CloudWebServicesManager::AddToUpdateList(CloudServiceHandler* handler) { m_UpdateList.push_back(handler); }

// Does nothing for a handler that is no longer listed, so one that Update already dropped can
// still shut down normally.
void CloudWebServicesManager::RemoveFromUpdateList(CloudServiceHandler* handler) { m_UpdateList.remove(handler); }

void CloudWebServicesManager::RemoveHandler(int32_t type) { m_Handlers.erase(type); }
