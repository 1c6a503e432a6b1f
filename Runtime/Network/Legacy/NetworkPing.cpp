#include "Runtime/Network/Legacy/NetworkPing.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "Platform/NetKit/RakNetTime.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/SocketErrors.h"

namespace
{
constexpr size_t kEchoSize = 64;

// Sends the echo over a connected ICMP socket and waits for the answer; the round trip or -1.
int32_t MeasureEcho(int socketHandle)
{
    uint8_t request[kEchoSize];
    BuildEchoRequest(request);
    const NetKit::RakNetTime start = NetKit::GetTime();
    if (send(socketHandle, request, kEchoSize, 0) != ssize_t(kEchoSize))
    {
        PrintSystemError("Ping: Error sending ICMP packet");
        return -1;
    }
    uint8_t answer[kEchoSize];
    const ssize_t received = recv(socketHandle, answer, kEchoSize, 0);
    if (received == 0)
    {
        PrintConsole("Ping: Nothing to receive\n");
        return -1;
    }
    if (received < 0)
    {
        PrintSystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
        return -1;
    }
    return int32_t(NetKit::GetTime() - start);
}

int32_t Ping(const std::string& ipText)
{
    if (ipText.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        return -1;
    }
    const int socketHandle = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (socketHandle < 0)
    {
        PrintSystemError("Ping: Error creating socket");
        return -1;
    }
    int32_t result = -1;
    timeval timeout { 1, 0 };
    sockaddr_in target {};
    target.sin_family = AF_INET;
    if (setsockopt(socketHandle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
        PrintSystemError("Ping: Error setting socket options");
    else if (inet_pton(AF_INET, ipText.c_str(), &target.sin_addr) != 1 ||
             connect(socketHandle, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
        PrintSystemError("Ping: Error during connect");
    else
        result = MeasureEcho(socketHandle);
    if (close(socketHandle) != 0)
        PrintSystemError("Ping: Error closing socket");
    return result;
}
}

void PingTime::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int32_t PingTime::GetTime() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Time;
}

bool PingTime::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Done;
}

std::string PingTime::GetIPText() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_IPText;
}

void PingTime::Finish(int32_t time)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Time = time;
    m_Done = true;
}

void PingTime::Restart()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Time = -1;
    m_Done = false;
}

void BuildEchoRequest(uint8_t (&packet)[64])
{
    std::memset(packet, 'X', sizeof(packet));
    packet[0] = 8;
    std::memset(packet + 1, 0, 7);
    const uint16_t checksum = InternetChecksum(packet, sizeof(packet));
    std::memcpy(packet + 2, &checksum, sizeof(checksum));
}

void* PingThreadMain(void* pingTime)
{
    PingTime& ping = *static_cast<PingTime*>(pingTime);
    ping.Restart();
    ping.Finish(Ping(ping.GetIPText()));
    ping.Release();
    return nullptr;
}
