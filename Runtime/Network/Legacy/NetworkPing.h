#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// One ping request: the address to ping and, once done, the round trip in milliseconds (-1 when
// no answer came). Reference counted: the ping queue's entry holds one reference, which passes to
// the ping worker; the requester holds its own.
class PingTime
{
public:
    explicit PingTime(std::string ipText) : m_IPText(std::move(ipText)) {}

    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // Frees the record with its last reference.
    void Release();

    int32_t GetTime() const;
    bool IsDone() const;
    std::string GetIPText() const;
    void Finish(int32_t time);
    void Restart();

private:
    ~PingTime() = default;

    mutable std::mutex m_Lock;
    int32_t m_Time = -1;
    bool m_Done = false;
    std::string m_IPText;
    std::atomic<int32_t> m_References { 1 };
};

// The 64-byte ICMP echo request: type 8, code 0, the checksum, zero id and sequence, then 'X's.
void BuildEchoRequest(uint8_t (&packet)[64]);
// The ping worker's thread function: one echo to the record's address with a 1-second wait for
// the answer. Every way out marks the record done; it releases the reference it was given.
void* PingThreadMain(void* pingTime);
