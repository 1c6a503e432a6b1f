#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"

namespace NetKit
{
class BitStream;
}

// Reads or writes one message's values through the same calls, so a serialization routine runs
// in both directions. With a next-state record it delta-compresses: each value (but a bool) is
// preceded by a change bit and sent only when it differs from the previous-state record, and
// the next record is built as it goes. Records hold the values' native memory images back to
// back (a string as an int32 length and its bytes).
class BitStreamPacker
{
public:
    BitStreamPacker(NetKit::BitStream& stream, bool reading);
    BitStreamPacker(NetKit::BitStream& stream, std::vector<uint8_t>* nextState, const uint8_t* previousState,
                    int32_t previousStateSize, bool reading);

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(int16_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    void Serialize(NetworkViewID& value);
    void Serialize(std::string& value);
    // Reading only, without delta compression: the bytes in memory order.
    void Serialize(uint8_t* bytes, int32_t byteCount);

    bool IsReading() const { return m_IsReading; }
    bool IsWriting() const { return !m_IsReading; }
    bool HasChanged() const { return m_HasChanged; }
    bool HasNoErrors() const { return m_NoErrors; }
    // False when a view ID that no form holds was written: the message must not be sent.
    bool HasWriteErrors() const { return m_WriteFailed; }

private:
    bool UsesDelta() const { return m_NextStateRecord != nullptr; }
    template<class T> T ReadPrevious();
    template<class T> void AppendNext(const T& value);
    std::string ReadPreviousString();
    void AppendNextString(const std::string& value);
    bool ReadChangeBit(bool& changed);
    template<class T, class Changed> void SerializeValue(T& value, Changed differs);

    NetKit::BitStream& m_BitStream;
    bool m_IsReading;
    const uint8_t* m_PrevStateRecord = nullptr;
    int32_t m_PrevStateRecordSize = 0;
    int32_t m_ReadPos = 0;
    std::vector<uint8_t>* m_NextStateRecord = nullptr;
    int32_t m_WritePos = 0;
    bool m_HasChanged = false;
    bool m_NoErrors = true;
    bool m_WriteFailed = false;
};
