#pragma once

class ArchiveStorageConverter;
class ArchiveStorageReader;

// Told by an ArchiveStorageConverter how the conversion goes; a false answer aborts it.
class IArchiveStorageConverterListener
{
public:
    virtual ~IArchiveStorageConverterListener() = default;
    // The header and block info are parsed: choose the destination and call OpenOutput.
    virtual bool OnOutputNeeded(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
    // The directory is known.
    virtual bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
};
