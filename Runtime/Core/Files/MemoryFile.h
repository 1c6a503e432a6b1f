#pragma once
#include "Runtime/Core/Files/IFile.h"
#include "Runtime/Core/Files/MemoryFileData.h"

// An open file over one MemoryFileData (it holds one reference to it).
class MemoryFile : public IFile
{
public:
    // Without data the file makes its own empty store of 8192-byte blocks.
    MemoryFile(MemoryLabel label, MemoryFileData* data, FileOpenMode mode);
    ~MemoryFile() override;

    bool IsOpen() const override { return m_Data != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t* read) override;
    bool Read(uint64_t count, void* buffer, uint64_t* read) override;
    bool WriteAt(uint64_t position, uint64_t count, const void* data, uint64_t* written) override;
    bool Write(uint64_t count, const void* data, uint64_t* written) override;
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell() override { return m_Position; }
    bool SetLength(uint64_t length) override;
    uint64_t GetLength() override;
    bool Flush() override { return true; }

    static constexpr uint64_t kDefaultBlockSize = 8192;

private:
    MemoryFileData* m_Data;
    FileOpenMode m_Mode;
    MemoryLabel m_Label;
    uint64_t m_Position = 0;
};
