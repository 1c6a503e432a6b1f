#include "Runtime/Network/CloudServices/DataProducer.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudJobScheduler.h"
#include "Runtime/Network/CloudServices/EventEntry.h"

namespace QuorlEngine::CloudWebService
{
namespace
{
// The armed block: its slot in the low 16 bits, its creation second in the high 32.
uint64_t TimerKey(const DataBlock& block) { return static_cast<uint64_t>(block.creationTime) << 32 | block.slotIndex; }
} // namespace

bool DataProducer::Init(const std::string& archiveFolder, ICloudJobScheduler* scheduler)
{
    if (GetState() != kUninitialized)
        return false;
    m_Scheduler = scheduler;
    m_CurrentSlot.store(kSlotCount);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        m_Slots[i].Reset();
        m_Slots[i].slotIndex = static_cast<uint16_t>(i);
        m_Slots[i].owner = this;
        m_Slots[i].archiveFolder = archiveFolder;
    }
    SetState(kStopped);
    return true;
}

bool DataProducer::StartSession(const std::string& sessionHeader, int32_t eventsPerBlock, int32_t blockIntervalSeconds)
{
    const State state = GetState();
    if (state == kUninitialized)
        return false;
    if (state == kRunning)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_HeaderMutex);
        m_SessionHeader = sessionHeader;
    }
    m_EventsPerBlock = eventsPerBlock;
    m_BlockInterval = blockIntervalSeconds;
    m_TimerPending.store(false);
    m_TimerKey.store(0);
    m_LastSeenKey = 0;
    SetState(kRunning);
    return true;
}

bool DataProducer::StopSession(bool flush)
{
    if (GetState() != kRunning)
        return false;
    SetState(kStopping);
    // Counted like the event jobs: a Close before it runs leaves the block to it.
    if (flush)
    {
        m_PendingJobs.fetch_add(1);
        if (!m_Scheduler->Schedule(&DataProducer::FlushJob, this))
            m_PendingJobs.fetch_sub(1);
    }
    return true;
}

void DataProducer::FlushJob(void* data)
{
    DataProducer& producer = *static_cast<DataProducer*>(data);
    if (DataBlock* block = producer.CurrentBlock())
    {
        producer.m_TimerPending.store(false);
        producer.CloseBlock(*block);
    }
    producer.m_PendingJobs.fetch_sub(1);
}

bool DataProducer::Close()
{
    const State state = GetState();
    if (state != kRunning && state != kStopping)
        return false;
    SetState(kStopped);
    m_TimerPending.store(false);
    // With a job still to run (events, the flush of StopSession) the block is the worker's: the
    // last of them closes it.
    if (m_PendingJobs.load() == 0)
        if (DataBlock* block = CurrentBlock())
            CloseBlock(*block);
    return true;
}

void DataProducer::CloseOpenBlock()
{
    if (DataBlock* block = CurrentBlock())
        CloseCurrentForJob(*block);
}

bool DataProducer::QueueEvent(EventEntry* entry)
{
    if (!IsOpen())
        return false;
    m_PendingJobs.fetch_add(1);
    entry->owner = this;
    entry->Retain();
    QueuedEvent* queued = QUORL_NEW(QueuedEvent, kMemCloudService, QueuedEvent { this, entry });
    if (!m_Scheduler->Schedule(&DataProducer::AddEventJob, queued))
    {
        entry->Release();
        QUORL_DELETE(queued, kMemCloudService);
        m_PendingJobs.fetch_sub(1);
        return false;
    }
    return true;
}

void DataProducer::AddEventJob(void* data)
{
    QueuedEvent* queued = static_cast<QueuedEvent*>(data);
    queued->producer->AddEvent(queued->entry);
    queued->entry->Release();
    queued->producer->m_PendingJobs.fetch_sub(1);
    QUORL_DELETE(queued, kMemCloudService);
}

DataBlock* DataProducer::CurrentBlock()
{
    const int32_t current = m_CurrentSlot.load();
    return current < kSlotCount ? &m_Slots[current] : nullptr;
}

bool DataProducer::AcquireSlot()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        DataBlock& slot = m_Slots[i];
        if (slot.inUse)
            continue;
        slot.inUse = true;
        {
            std::lock_guard<std::mutex> lock(m_HeaderMutex);
            slot.sessionHeader = m_SessionHeader;
        }
        m_CurrentSlot.store(i);
        return true;
    }
    m_CurrentSlot.store(kSlotCount);
    return false;
}

void DataProducer::CloseCurrentForJob(DataBlock& block)
{
    m_TimerPending.store(false);
    CloseBlock(block);
}

void DataProducer::AddEvent(EventEntry* entry)
{
    if (CurrentBlock() == nullptr && !AcquireSlot())
        return;
    DataBlock* block = CurrentBlock();
    if (!entry->group.empty())
    {
        if (block->group.empty())
            block->group = entry->group;
        else if (block->group != entry->group)
        {
            CloseCurrentForJob(*block);
            if (!AcquireSlot())
                return;
            block = CurrentBlock();
            block->group = entry->group;
        }
    }
    block->AddEntry(entry);
    bool full = static_cast<int64_t>(block->entries.size()) >= m_EventsPerBlock;
    if (IsOpen())
    {
        if (entry->flags & EventEntry::kFlushNow)
            full = true;
        else if (entry->flags & EventEntry::kWriteNow)
        {
            block->Write();
            if (block->entries.size() == 1 && m_Listener != nullptr)
                m_Listener->OnBlockOpened(*block);
        }
        if (!block->timerArmed && !full)
        {
            m_TimerKey.store(TimerKey(*block));
            block->timerArmed = true;
            block->timerFired = false;
            m_TimerPending.store(true);
        }
        if (full)
            CloseCurrentForJob(*block);
    }
    else if (full || m_PendingJobs.load() == 1)
        CloseCurrentForJob(*block);
}

void DataProducer::CloseBlock(DataBlock& block)
{
    int32_t expected = block.slotIndex;
    m_CurrentSlot.compare_exchange_strong(expected, kSlotCount);
    block.timerArmed = false;
    block.timerFired = false;
    if (block.dirty)
        block.Write();
    if (m_Listener != nullptr && IsOpen())
        m_Listener->OnBlockReady(block);
    if (!block.beingDispatched)
        block.Reset();
}

void DataProducer::Update()
{
    if (GetState() != kRunning || !m_TimerPending.load())
        return;
    const int64_t now = GetCloudTimeSeconds();
    const uint64_t key = m_TimerKey.load();
    if (key != m_LastSeenKey)
    {
        m_LastSeenKey = key;
        m_TimerStart = now;
    }
    if (now - m_TimerStart < m_BlockInterval)
        return;
    m_TimerPending.store(false);
    const uint64_t slot = key & 0xFFFF;
    if (slot >= kSlotCount)
        return;
    m_Slots[slot].timerFired = true;
    m_Scheduler->Schedule(&DataProducer::TimerJob, &m_Slots[slot]);
}

void DataProducer::TimerJob(void* data)
{
    DataBlock& block = *static_cast<DataBlock*>(data);
    DataProducer& producer = *block.owner;
    if (block.timerArmed && block.timerFired && producer.IsOpen())
        producer.CloseBlock(block);
}
} // namespace QuorlEngine::CloudWebService
