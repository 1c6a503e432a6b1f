#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Serialize/Archive/ArchiveContents.h"
#include "Runtime/Serialize/Archive/ArchiveSourceCursor.h"

// Parsing of the four archive forms. Every size, count and offset read is checked against the bytes
// really present and against the sizes the blocks decode to before anything is allocated for it.

// Reads the signature and tells the form; "QuorlWeb" with format version 6 becomes "QuorlFS" with
// the compatibility flag. The cursor is left just after the signature.
int ReadArchiveSignature(ArchiveSourceCursor& cursor, ArchiveContents& contents);
// The "QuorlFS" header fields after the signature.
int ReadQuorlFSHeader(ArchiveSourceCursor& cursor, ArchiveHeader& header);
// The "QuorlWeb"/"QuorlRaw" header after the signature: fills the header and the single streamed block.
int ReadLegacyStreamHeader(ArchiveSourceCursor& cursor, ArchiveContents& contents);
// The directory at the start of a "QuorlWeb"/"QuorlRaw" data stream.
int ReadLegacyDirectory(ArchiveSourceCursor& cursor, std::vector<ArchiveNode>& nodes);

// The whole parse: header, block info, directory, data start, and the consistency checks.
int ReadArchiveContents(ArchiveSource& source, uint64_t base, ArchiveContents& contents);
// Why a source that will not grow (a whole file) parsed as incomplete, from what the failed parse
// left in contents: how many bytes it holds against what its header or blocks need.
std::string DescribeIncompleteArchive(ArchiveSource& source, uint64_t base, const ArchiveContents& contents);
// Bytes from the archive's start that must be present before ReadArchiveContents can succeed
// (0 while not yet known): the header and the block info.
int GetArchiveRequiredSize(ArchiveSource& source, uint64_t& required);
// Nodes must lie inside the data stream.
bool AreArchiveNodesInside(const std::vector<ArchiveNode>& nodes, uint64_t dataStreamSize);

// Reads a NUL-terminated string at the cursor and answers whether it is one of the four signatures.
bool IsArchiveSignature(ArchiveSourceCursor& cursor);
