/*
 * Sends blocks of events one request at a time, either handed over by the event store or loaded
 * from the archive folder into m_OwnBlock. SendBlock makes a block current, BuildRequest posts its
 * next events, and OnResponse either starts a retry wait or queues OnRequestDone, which drops the
 * sent events and continues. When a block is used up its folder is deleted and DispatchNext looks
 * for another. Scans and follow-up work run as scheduler jobs, while Update polls the client and
 * ends waits. The configuration and the wait each have a mutex because both sides use them.
 */
#include "Runtime/Network/CloudServices/DataDispatcher.h"

#include <cinttypes>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/CloudJobScheduler.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "Runtime/Network/CloudServices/RestClient.h"

namespace QuorlEngine::CloudWebService
{
namespace
{
// Seconds to wait after a failure when the configuration lists no retry intervals.
constexpr int32_t kDefaultRetryWait = 60;

struct StoredFolder
{
    std::string name;
    int64_t modificationTime;
};

// A block folder's name starts with its block id, which grows with the block's creation.
uint64_t StoredBlockId(const std::string& name) { return std::strtoull(name.c_str(), nullptr, 10); }

// The sub-folders of the archive, oldest block first. The system lists a folder in no useful
// order (on most file systems by a hash of the name), and a scan ends at the block still being
// filled: in listing order that block could hide older ones until its timer closed it.
std::vector<StoredFolder> ListStoredFolders(const std::string& archive)
{
    std::vector<StoredFolder> folders;
    DIR* directory = ::opendir(archive.c_str());
    if (directory == nullptr)
        return folders;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status;
        // Plain files and entries that can no longer be read are left out.
        if (::stat(JoinPath(archive, name).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            folders.push_back({ name, static_cast<int64_t>(status.st_mtime) });
    }
    ::closedir(directory);
    // Ids are compared as numbers, because as text "10" would come before "9". A name without
    // leading digits counts as 0 and sorts first; equal ids fall back to the name.
    std::sort(folders.begin(), folders.end(), [](const StoredFolder& a, const StoredFolder& b) {
        const uint64_t idA = StoredBlockId(a.name), idB = StoredBlockId(b.name);
        return idA != idB ? idA < idB : a.name < b.name;
    });
    return folders;
}

// Writes the lowest byte first: 0x0123456789abcdef becomes "efcdab8967452301".
void AppendHexLittleEndian(std::string& out, uint64_t half)
{
    char digits[3];
    for (int byte = 0; byte < 8; ++byte)
    {
        std::snprintf(digits, sizeof(digits), "%02x", static_cast<unsigned>((half >> (8 * byte)) & 0xFF));
        out += digits;
    }
}

template<class Writer>
void WriteFileResult(Writer& writer, const char* name, bool result, bool locked)
{
    writer.StartObject();
    writer.Key("name");
    writer.String(name);
    writer.Key("result");
    writer.Int(result ? 1 : 0);
    writer.Key("locked");
    writer.Int(locked ? 1 : 0);
    writer.EndObject();
}
} // namespace

// Hashes the body into 32 hex digits, so the same body has the same id.
std::string DataBlockId(const std::string& body)
{
    uint64_t first = 0, second = 0;
    SpookyHashV2Hash128(body.data(), body.size(), &first, &second);
    std::string id;
    AppendHexLittleEndian(id, first);
    AppendHexLittleEndian(id, second);
    return id;
}

DataDispatcher::DataDispatcher(IRestClient& client) : m_Client(client), m_ResponseReceiver(this) {}

DataDispatcher::~DataDispatcher()
{
    // The receiver is a member of this object, so the client must not keep a pointer to it.
    m_Client.SetDownloader(nullptr);
}

// Works only from the uninitialized state. The buffer stays the caller's and must live until the
// dispatcher's jobs have finished. The state is set last, when every field is in place.
bool DataDispatcher::Init(const std::string& archiveFolder, char* readBuffer, size_t bufferSize, ICloudJobScheduler* scheduler)
{
    if (GetState() != kUninitialized)
        return false;
    m_ReadBuffer = readBuffer;
    m_ReadBufferSize = bufferSize;
    m_Scheduler = scheduler;
    m_CurrentBlock = nullptr;
    m_OwnBlock.Reset();
    m_OpenBlockName.clear();
    m_ArchiveFolder = archiveFolder;
    m_OwnBlock.archiveFolder = archiveFolder;
    m_Client.SetDownloader(&m_ResponseReceiver);
    SetState(kStopped);
    return true;
}

bool DataDispatcher::Configure(const EventDispatchConfig& config)
{
    const State state = GetState();
    if (state == kUninitialized)
        return false;
    // A running dispatcher keeps its old configuration and still answers true. Stop has to come
    // first for a new one to be taken.
    if (state == kRunning)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_ConfigMutex);
        m_Config = config;
        m_Configured = true;
    }
    m_Client.SetUrl(config.url);
    m_Client.SetRequestHeader("Accept", "*/*");
    m_Client.SetRequestHeader("Content-Type", "application/json");
    SetState(kRunning);
    // Picks up blocks left in the archive. With a block still in hand no scan is queued.
    if (IsIdle())
        m_Scheduler->Schedule(&DataDispatcher::DispatchNextJob, this);
    return true;
}

// Hands out a copy, so callers can build a whole request from one consistent configuration without
// holding the lock.
EventDispatchConfig DataDispatcher::ConfigSnapshot()
{
    std::lock_guard<std::mutex> lock(m_ConfigMutex);
    return m_Config;
}

// Only changes the state. OnResponse then ignores answers, and a queued OnRequestDone saves what
// is left of the block.
bool DataDispatcher::Stop()
{
    if (!IsRunning())
        return false;
    SetState(kStopped);
    return true;
}

int32_t DataDispatcher::GetWait()
{
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    return m_Wait;
}

void DataDispatcher::StartWait(int32_t seconds)
{
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_WaitStart = GetCloudTimeSeconds();
    m_Wait = seconds;
}

void DataDispatcher::ResetRetryWait()
{
    const EventDispatchConfig config = ConfigSnapshot();
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_RetryIndex = 0;
    // A wait in progress is cut to the first interval but keeps its start time. With a first
    // interval of 10, a 300-second wait that began 40 seconds ago ends at the next Update.
    if (m_Wait != 0 && !config.retryIntervals.empty())
        m_Wait = config.retryIntervals.front();
}

void DataDispatcher::Update()
{
    if (!IsRunning())
        return;
    if (m_Client.NeedsPolling())
        m_Client.Poll();
    {
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        // A wait of 0 means that none is set.
        if (m_Wait == 0 || GetCloudTimeSeconds() - m_WaitStart < m_Wait)
            return;
        // Cleared under the lock before the job is queued, so one wait leads to one send rather
        // than one per frame.
        m_Wait = 0;
    }
    m_Scheduler->Schedule(&DataDispatcher::SendRequestJob, this);
}

void DataDispatcher::OnBlockOpened(DataBlock& block) { m_OpenBlockName = block.folderName; }

// With the name cleared, a scan no longer stops at this block. If another block is being sent,
// this one is not taken here and is left to a later scan.
void DataDispatcher::OnBlockReady(DataBlock& block)
{
    m_OpenBlockName.clear();
    if (IsIdle())
        SendBlock(block);
}

void DataDispatcher::DispatchNextJob(void* dispatcher) { static_cast<DataDispatcher*>(dispatcher)->DispatchNext(); }
void DataDispatcher::SendRequestJob(void* dispatcher) { static_cast<DataDispatcher*>(dispatcher)->SendRequest(); }
void DataDispatcher::RequestDoneJob(void* dispatcher) { static_cast<DataDispatcher*>(dispatcher)->OnRequestDone(); }

// Loops because SendBlock can return without a current block, when a stored block turned out to
// have no events. It ends once a request is under way or the scan finds nothing.
void DataDispatcher::DispatchNext()
{
    while (m_CurrentBlock == nullptr)
    {
        DataBlock* block = IsRunning() ? FindNextBlock() : nullptr;
        if (block == nullptr)
        {
            m_Idle.store(true);
            m_ContinuousRequests = 0;
            return;
        }
        SendBlock(*block);
    }
}

void DataDispatcher::DeleteStoredFolder(const std::string& name)
{
    if (m_OwnBlock.Delete(name))
        m_FailedDeletes.erase(name);
    else
        ++m_FailedDeletes[name];
}

// True when the scan is over: `found` tells whether the own block now holds a stored block.
bool DataDispatcher::TryStoredBlock(const std::string& name, int64_t modificationTime, int64_t now, uint32_t expiry, bool& found)
{
    found = false;
    // The open block has the newest id, so older folders have already been handled. It must not be
    // loaded while it is still being filled.
    if (name == m_OpenBlockName)
        return true;
    // A folder that resisted deletion earlier is not loaded again, which would send its events
    // twice; only the deletion is repeated.
    if (m_FailedDeletes.count(name) == 0)
    {
        // With an expiry of 86400, a folder last changed 86401 seconds ago is dropped unread. An
        // expiry of 0 turns this off.
        if (expiry != 0 && modificationTime != 0 && now - modificationTime > expiry)
            ++m_ExpiredDropped;
        else
        {
            m_OwnBlock.Reset();
            m_OwnBlock.folderName = name;
            if (!m_OwnBlock.HasDeleteMarker() && m_OwnBlock.Load(name, m_ReadBuffer, m_ReadBufferSize))
            {
                found = true;
                return true;
            }
            m_OwnBlock.Reset();
        }
    }
    DeleteStoredFolder(name);
    return false;
}

DataBlock* DataDispatcher::FindNextBlock()
{
    const int64_t now = GetCloudTimeSeconds();
    const uint32_t expiry = ConfigSnapshot().archiveExpiry;
    // The second listing finds folders added while the first was worked through. The fixed limit
    // keeps folders that cannot be deleted from holding the loop forever.
    for (int listing = 0; listing < 2; ++listing)
    {
        const std::vector<StoredFolder> folders = ListStoredFolders(m_ArchiveFolder);
        if (folders.empty())
            return nullptr;
        for (const StoredFolder& folder : folders)
        {
            // Checked for each folder, so stopping ends a long scan early.
            if (!IsRunning())
                return nullptr;
            bool found = false;
            if (TryStoredBlock(folder.name, folder.modificationTime, now, expiry, found))
                return found ? &m_OwnBlock : nullptr;
        }
    }
    return nullptr;
}

// Returns true when a request was sent or is waiting for its pause. A block without events is
// deleted and released instead, and the result is false.
bool DataDispatcher::SendBlock(DataBlock& block)
{
    if (!IsRunning())
        return false;
    m_Idle.store(false);
    block.inUse = true;
    block.beingDispatched = true;
    m_CurrentBlock = &block;
    if (BuildRequest(block) != 0)
        return true;
    block.Delete(block.folderName);
    ReleaseCurrentBlock();
    return false;
}

// Reset clears the block's folder name, header and inUse flag, so deleting or reporting has to be
// done before this.
void DataDispatcher::ReleaseCurrentBlock()
{
    if (m_CurrentBlock != nullptr)
        m_CurrentBlock->Reset();
    m_CurrentBlock = nullptr;
    m_Idle.store(true);
}

// Builds one of three forms. Without an events key the body is the first event alone, and the
// group is added to the URL. Without headerForm, the header and each event take a line of their
// own. Otherwise header key "h", events key "e", header {"s":1} and events {"a":1} and {"b":2}
// give {"h":{"s":1},"e":[{"a":1},{"b":2}]}. The count must be at least 1, which BuildRequest
// ensures.
std::string DataDispatcher::BuildBody(const DataBlock& block, const EventDispatchConfig& config, uint64_t count)
{
    std::string body;
    if (config.eventsKey.empty())
    {
        const std::string url = block.group.empty() ? config.url : config.url + "/" + block.group;
        m_Client.SetUrl(url);
        return block.entries.front()->text;
    }
    const bool hasHeader = !block.sessionHeader.empty();
    if (!config.headerForm)
    {
        if (hasHeader)
            body += "{\"" + config.headerKey + "\":" + block.sessionHeader + "}\n";
        for (uint64_t i = 0; i < count; ++i)
            if (!block.entries[i]->text.empty())
                body += block.entries[i]->text + "\n";
        return body;
    }
    body += "{";
    if (hasHeader)
        body += "\"" + config.headerKey + "\":" + block.sessionHeader + ",";
    body += "\"" + config.eventsKey + "\":[";
    bool first = true;
    for (uint64_t i = 0; i < count; ++i)
    {
        // Empty events are left out of the body but stay in the count, so they are dropped
        // together with the sent ones.
        if (block.entries[i]->text.empty())
            continue;
        if (!first)
            body += ",";
        body += block.entries[i]->text;
        first = false;
    }
    body += "]}";
    return body;
}

void DataDispatcher::SetBody(std::string body)
{
    // The client is given a pointer into m_Body, so the text is kept in the member, where it stays
    // for resends.
    m_Body = std::move(body);
    m_Client.SetBody(reinterpret_cast<const uint8_t*>(m_Body.data()), m_Body.size());
    m_RetryCount = 0;
    m_Client.SetRequestHeader("event_count", std::to_string(m_RequestEventCount));
    m_Client.SetRequestHeader("data_block_id", DataBlockId(m_Body));
    m_Client.SetRequestHeader("expired_session_dropped", std::to_string(m_ExpiredDropped));
    // Reset once it is in the header, so an expired block is counted for one body only.
    m_ExpiredDropped = 0;
}

// Returns the number of events taken, 0 when the block is used up. With 250 events and a limit of
// 100, successive calls take 100, 100 and 50 as OnRequestDone drops each batch, and the fourth
// returns 0.
uint64_t DataDispatcher::BuildRequest(DataBlock& block)
{
    const EventDispatchConfig config = ConfigSnapshot();
    uint64_t count = block.entries.size();
    if (config.eventsPerRequest != 0 && count > config.eventsPerRequest)
        count = config.eventsPerRequest;
    if (config.eventsKey.empty() && count > 0)
        count = 1;
    m_RequestEventCount = count;
    if (count == 0)
        return 0;
    SetBody(BuildBody(block, config, count));
    ++m_ContinuousRequests;
    // With a limit of 10, the eleventh request in a row is prepared but not posted; Update sends
    // it after the pause. The counter restarts at 1 because that delayed request is the first of
    // the next run.
    if (config.continuousRequestLimit != 0 && m_ContinuousRequests > static_cast<int32_t>(config.continuousRequestLimit) &&
        config.continuousRequestPause != 0)
    {
        StartWait(static_cast<int32_t>(config.continuousRequestPause));
        m_ContinuousRequests = 1;
        return count;
    }
    SendRequest();
    return count;
}

void DataDispatcher::SendRequest()
{
    // SetBody put this at 0, so the first attempt is sent as 1 and a resend of the same body as 2.
    ++m_RetryCount;
    m_Client.SetRequestHeader("data_retry_count", std::to_string(m_RetryCount));
    m_Client.SetRequestHeader("continuous_request", std::to_string(m_ContinuousRequests));
    m_Client.Post();
}

void DataDispatcher::OnResponse(RestDownloader& downloader)
{
    if (!IsRunning())
        return;
    const int32_t status = m_Client.GetStatusCode();
    // Answers from 400 to 499 count as final, so their events are dropped like sent ones and a
    // refused body is not repeated. Other failures keep the block and its body for a resend.
    if (downloader.IsFailed() && !(status >= 400 && status <= 499))
    {
        std::lock_guard<std::mutex> configLock(m_ConfigMutex);
        if (!m_Configured)
            return;
        const std::vector<int32_t>& intervals = m_Config.retryIntervals;
        // Taken while the configuration lock is held. Code that needs both must use this order, or
        // the two threads could deadlock.
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        // The index stops at the last interval, which then repeats; a single interval of 30 gives
        // 30 seconds every time.
        if (m_RetryIndex + 1 < intervals.size())
            ++m_RetryIndex;
        m_WaitStart = GetCloudTimeSeconds();
        m_Wait = intervals.empty() ? kDefaultRetryWait : intervals[m_RetryIndex];
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        m_Wait = 0;
        m_RetryIndex = 0;
    }
    // The block is changed on the worker, not here, as that is where scans and saves use it.
    m_Scheduler->Schedule(&DataDispatcher::RequestDoneJob, this);
}

void DataDispatcher::OnRequestDone()
{
    // No block is current after a deletion report, so its answer goes straight on to the next
    // scan.
    if (DataBlock* block = m_CurrentBlock)
    {
        block->DropFront(m_RequestEventCount);
        if (!IsRunning())
        {
            // Stopped between requests: the unsent rest goes back to disk for a later scan.
            if (block->dirty)
            {
                if (block->entries.empty())
                    block->Delete(block->folderName);
                else
                    block->Write();
            }
            ReleaseCurrentBlock();
            return;
        }
        if (BuildRequest(*block) != 0)
            return;
        // False means that a deletion report was sent; its answer will continue the dispatch.
        if (!FinishBlock(*block))
            return;
    }
    DispatchNext();
}

bool DataDispatcher::FinishBlock(DataBlock& block)
{
    if (block.Delete(block.folderName))
    {
        ReleaseCurrentBlock();
        return true;
    }
    // The marker makes a later scan delete the folder instead of loading and sending it again,
    // even after a restart.
    block.WriteDeleteMarker();
    ReportDeleteFailed(block);
    return false;
}

void DataDispatcher::ReportDeleteFailed(DataBlock& block)
{
    const EventDispatchConfig config = ConfigSnapshot();
    // Keeps scans in this run from loading the folder, even if the marker could not be written.
    m_FailedDeletes[block.folderName] = 1;
    m_RequestEventCount = 1;
    // The paths are escaped by the writer; the session header is already JSON and goes in as is.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    if (!block.sessionHeader.empty())
    {
        writer.Key(config.headerKey.c_str(), static_cast<rapidjson::SizeType>(config.headerKey.size()));
        writer.RawValue(block.sessionHeader.data(), block.sessionHeader.size(), rapidjson::kObjectType);
    }
    writer.Key(config.eventsKey.c_str(), static_cast<rapidjson::SizeType>(config.eventsKey.size()));
    writer.StartArray();
    writer.StartObject();
    writer.Key("type");
    writer.String("error");
    writer.Key("name");
    writer.String("delete_failed");
    writer.Key("custom_params");
    writer.StartObject();
    writer.Key("path");
    writer.String(m_ArchiveFolder.c_str(), static_cast<rapidjson::SizeType>(m_ArchiveFolder.size()));
    writer.Key("folder");
    writer.String(block.folderName.c_str(), static_cast<rapidjson::SizeType>(block.folderName.size()));
    writer.Key("files");
    writer.StartArray();
    WriteFileResult(writer, "e", block.deleteReport.eventsResult, block.deleteReport.eventsLocked);
    WriteFileResult(writer, "s", block.deleteReport.sessionResult, block.deleteReport.sessionLocked);
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    // Released only now, because the report above reads the block's name, header and deletion
    // results. The finished text is in the buffer and no longer needs the block.
    ReleaseCurrentBlock();
    SetBody(std::string(buffer.GetString(), buffer.GetSize()));
    SendRequest();
}
} // namespace QuorlEngine::CloudWebService
