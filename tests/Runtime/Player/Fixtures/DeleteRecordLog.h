#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "Runtime/Objects/Services/BatchDeleteObjects.h"

namespace playertest
{
// The pointer counts of the records the deleting thread reads, in order, while installed.
class DeleteRecordLog
{
public:
    DeleteRecordLog()
    {
        Records().clear();
        SetDeleteRecordObserver(&Record);
    }
    ~DeleteRecordLog() { SetDeleteRecordObserver(nullptr); }
    DeleteRecordLog(const DeleteRecordLog&) = delete;
    DeleteRecordLog& operator=(const DeleteRecordLog&) = delete;

    // Read once the deleting thread has stopped.
    std::vector<uint32_t> Counts()
    {
        std::lock_guard<std::mutex> guard(Lock());
        return Records();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<uint32_t>& Records()
    {
        static std::vector<uint32_t> records;
        return records;
    }
    static void Record(uint32_t count)
    {
        std::lock_guard<std::mutex> guard(Lock());
        Records().push_back(count);
    }
};
}
