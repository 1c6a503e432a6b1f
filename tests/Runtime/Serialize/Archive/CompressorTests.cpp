/*
 * Round-trips bytes through the LZ4 and LZMA coders and checks them against independent encoders,
 * liblz4 and the xz command line tool. The factories hand out raw coders, which the tests hold in
 * owning pointers with a matching deleter. Size arguments go both ways: they enter as the bytes
 * available or the room left and come back as the amount used. Streams keep their state in a
 * context that is created first, passed to each call and destroyed at the end.
 */
#include <gtest/gtest.h>
#include <lz4.h>

#include "ArchiveTestSupport.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"

namespace
{
// The coders are allocated under kMemFile, so they must be released through QUORL_DELETE with the
// same label, which the default deleter of unique_ptr would not do. A unique_ptr skips its deleter
// when it holds null, so a factory's null result can be wrapped as well.
template<class T>
struct Deleter
{
    void operator()(T* object) const { QUORL_DELETE(object, kMemFile); }
};
using CompressorPtr = std::unique_ptr<ICompressor, Deleter<ICompressor>>;
using DecompressorPtr = std::unique_ptr<IDecompressor, Deleter<IDecompressor>>;

// Test data is authored, so the tests' encoders include LZMA.
CompressorPtr MakeCompressor(CompressionType type) { return CompressorPtr(CreateAuthoringCompressor(type, kMemFile)); }
DecompressorPtr MakeDecompressor(CompressionType type) { return DecompressorPtr(CreateDecompressor(type, kMemFile)); }

// Offers the encoder its own worst-case size, so a failure here cannot come from lack of room. The
// size enters as the capacity, returns as the bytes written, and the buffer is then cut to it.
Bytes Compress(const ICompressor& compressor, const Bytes& input)
{
    Bytes output(compressor.GetMaxCompressedSize(input.size()));
    size_t size = output.size();
    EXPECT_TRUE(compressor.Compress(input.data(), input.size(), output.data(), size, 5));
    output.resize(size);
    return output;
}

// The xz tool's ".lzma" form: 5 property bytes, 8 size bytes, then the data.
Bytes CompressWithXz(const TemporaryFolder& folder, const Bytes& input, const std::string& filter = "-6")
{
    std::string path = folder.File("input");
    WriteFileBytes(path, input);
    // --keep leaves the input file in place, and --force lets a second call in the same folder
    // replace the earlier "input.lzma". The filter is not quoted, so it may hold several options.
    std::string command = "xz --format=lzma --keep --force " + filter + " '" + path + "'";
    // A machine without xz fails at this point, because the shell then returns a nonzero status.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFileBytes(path + ".lzma");
}

// Drops bytes 5 to 12, the size field, and leaves the 5 property bytes directly before the data,
// which is the form the decompressor reads. A 100-byte file becomes 92 bytes. The input must hold
// at least 13 bytes.
Bytes WithoutSizeBytes(const Bytes& lzmaAlone)
{
    Bytes stripped(lzmaAlone.begin(), lzmaAlone.begin() + 5);
    stripped.insert(stripped.end(), lzmaAlone.begin() + 13, lzmaAlone.end());
    return stripped;
}

// Returns just the bytes that were produced, so a stream that fails or stalls gives a shorter
// result and the caller's comparison with the original data fails.
Bytes DecompressStreamInPieces(const IDecompressor& decompressor, const Bytes& input, size_t outputSize, size_t inputPiece, size_t outputPiece)
{
    void* context = nullptr;
    EXPECT_TRUE(decompressor.CreateStreamContext(context));
    Bytes output(outputSize);
    size_t consumed = 0, produced = 0;
    while (produced < outputSize)
    {
        // The first piece is widened to 5 bytes so that the properties arrive whole: a piece size
        // of 1 gives pieces of 5, 1, 1 and so on. The outer min keeps the last piece inside the
        // input.
        size_t in = std::min(consumed == 0 ? std::max<size_t>(inputPiece, 5) : inputPiece, input.size() - consumed);
        size_t out = std::min(outputPiece, outputSize - produced);
        // Stays true once the input is used up, while empty pieces draw out the remaining output.
        bool final = consumed + in == input.size();
        // Both sizes now hold what the call really used. If both are zero the stream made no
        // progress, and going on would loop forever.
        if (!decompressor.DecompressStream(context, input.data() + consumed, in, output.data() + produced, out, final) || (in == 0 && out == 0))
            break;
        consumed += in;
        produced += out;
    }
    decompressor.DestroyStreamContext(context);
    output.resize(produced);
    return output;
}
}

TEST(CompressorFactory, MakesTheCodersOfEachType)
{
    // reportedType is compared only when a decompressor exists, so its value in the other rows has
    // no effect.
    struct Case { CompressionType type; bool hasCompressor; bool hasDecompressor; CompressionType reportedType; };
    // LZMA has a decoder but no encoder from the runtime factory. LZ4HC gets the LZ4 decoder,
    // which therefore reports kCompressionLz4. The value 4 shows that the factories answer a type
    // they do not handle with null.
    const Case cases[] = {
        { kCompressionNone, false, false, kCompressionNone },
        { kCompressionLzma, false, true, kCompressionLzma },
        { kCompressionLz4, true, true, kCompressionLz4 },
        { kCompressionLz4HC, false, true, kCompressionLz4 },
        { static_cast<CompressionType>(4), false, false, kCompressionNone },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CompressorPtr compressor(CreateCompressor(c.type, kMemFile));
        DecompressorPtr decompressor = MakeDecompressor(c.type);
        EXPECT_EQ(compressor != nullptr, c.hasCompressor);
        // For LZ4HC even the authoring factory returns null: LZMA is the one type it adds in this
        // table.
        EXPECT_EQ(CompressorPtr(CreateAuthoringCompressor(c.type, kMemFile)) != nullptr, c.hasCompressor || c.type == kCompressionLzma)
            << "the authoring tools encode LZMA as well";
        ASSERT_EQ(decompressor != nullptr, c.hasDecompressor);
        if (decompressor)
        {
            EXPECT_EQ(decompressor->GetType(), c.reportedType);
        }
    }
}

TEST(Lz4Compressor, WorstCaseBoundFollowsTheLz4Limit)
{
    CompressorPtr lz4 = MakeCompressor(kCompressionLz4);
    EXPECT_EQ(lz4->GetMaxCompressedSize(0), 16u);
    // The bound is n + n / 255 + 16 in integer division, here 1000 + 3 + 16 = 1019.
    EXPECT_EQ(lz4->GetMaxCompressedSize(1000), 1000u + 1000u / 255 + 16);
    EXPECT_EQ(lz4->GetMaxCompressedSize(2113929216), 2113929216u + 2113929216u / 255 + 16);
    // 2113929216 is the largest input LZ4 accepts. One byte more gives a bound of 0, which callers
    // have to read as "cannot be compressed" and not as a buffer size.
    EXPECT_EQ(lz4->GetMaxCompressedSize(2113929217), 0u);
}

TEST(Lz4Compressor, AgreesWithLiblz4BothWays)
{
    Bytes input = MakeCompressibleData(300000);
    CompressorPtr compressor = MakeCompressor(kCompressionLz4);
    Bytes ours = Compress(*compressor, input);

    Bytes decodedByLibrary(input.size());
    // The library returns the decoded byte count, or a negative value for malformed data, so this
    // one comparison covers both failure and a wrong length.
    ASSERT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(ours.data()), reinterpret_cast<char*>(decodedByLibrary.data()),
                                  static_cast<int>(ours.size()), static_cast<int>(decodedByLibrary.size())),
              static_cast<int>(input.size()));
    EXPECT_EQ(decodedByLibrary, input);

    Bytes library(LZ4_compressBound(static_cast<int>(input.size())));
    int librarySize = LZ4_compress_default(reinterpret_cast<const char*>(input.data()), reinterpret_cast<char*>(library.data()),
                                           static_cast<int>(input.size()), static_cast<int>(library.size()));
    library.resize(static_cast<size_t>(librarySize));
    // One block from the library is decoded under both types, since the HC variant differs in how
    // it searches for matches and not in the block format.
    for (CompressionType type : { kCompressionLz4, kCompressionLz4HC })
    {
        Bytes decoded(input.size());
        size_t sourceSize = library.size(), decodedSize = decoded.size();
        ASSERT_TRUE(MakeDecompressor(type)->Decompress(library.data(), sourceSize, decoded.data(), decodedSize));
        EXPECT_EQ(decodedSize, input.size());
        EXPECT_EQ(sourceSize, library.size()); // left as it was
        EXPECT_EQ(decoded, input);
    }
}

TEST(Lz4Compressor, RefusesToWritePastASmallCapacity)
{
    // Noise does not shrink, so 4096 bytes of it cannot fit into a capacity of 1000 and the
    // encoder has to give up partway.
    Bytes input = MakeNoise(4096);
    Bytes output(4096 + 64, 0xAB);
    size_t capacity = 1000;
    EXPECT_FALSE(MakeCompressor(kCompressionLz4)->Compress(input.data(), input.size(), output.data(), capacity, 5));
    // Bytes below 1000 are left unchecked because a failed call may have written there. From 1000
    // on, the 0xAB fill must be intact.
    for (size_t i = 1000; i < output.size(); ++i)
        ASSERT_EQ(output[i], 0xAB) << "written past the capacity at " << i;
}

TEST(Lz4Decompressor, FailsOnCorruptOrOversizedInput)
{
    Bytes input = MakeCompressibleData(5000);
    Bytes compressed = Compress(*MakeCompressor(kCompressionLz4), input);
    DecompressorPtr lz4 = MakeDecompressor(kCompressionLz4);
    Bytes output(input.size());

    size_t sourceSize = compressed.size(), outputSize = input.size() - 1; // one byte too small
    EXPECT_FALSE(lz4->Decompress(compressed.data(), sourceSize, output.data(), outputSize));
    sourceSize = compressed.size() / 2; // cut short
    outputSize = output.size();
    EXPECT_FALSE(lz4->Decompress(compressed.data(), sourceSize, output.data(), outputSize));
    sourceSize = 2147483647; // above the limit
    // The size has to be refused on its value alone, as the buffer behind it is far smaller than
    // the size claims.
    EXPECT_FALSE(lz4->Decompress(compressed.data(), sourceSize, output.data(), outputSize));
    EXPECT_FALSE(lz4->DecompressStream(nullptr, compressed.data(), sourceSize, output.data(), outputSize, true));
}

TEST(LzmaDecompressor, ReadsTheOutputOfXzInOneCallAndInPieces)
{
    TemporaryFolder folder;
    Bytes input = MakeCompressibleData(400000);
    Bytes lzmaBlock = WithoutSizeBytes(CompressWithXz(folder, input));
    DecompressorPtr lzma = MakeDecompressor(kCompressionLzma);

    Bytes output(input.size());
    size_t sourceSize = lzmaBlock.size(), outputSize = output.size();
    ASSERT_TRUE(lzma->Decompress(lzmaBlock.data(), sourceSize, output.data(), outputSize));
    EXPECT_EQ(outputSize, input.size());
    // The decoder reports how much input it used. That may be less than it was given, because it
    // can stop once the output is full, before an end marker.
    EXPECT_LE(sourceSize, lzmaBlock.size());
    EXPECT_EQ(output, input);

    struct Pieces { size_t input, output; };
    // The first pair starves both sides, the second gives unequal middle sizes, and the last
    // exceeds the whole input and output.
    for (Pieces pieces : { Pieces { 1, 7 }, Pieces { 333, 4096 }, Pieces { 1 << 20, 1 << 20 } })
    {
        SCOPED_TRACE(pieces.input);
        EXPECT_EQ(DecompressStreamInPieces(*lzma, lzmaBlock, input.size(), pieces.input, pieces.output), input);
    }
}

// A stream's dictionary grows with its output up to the declared size and then wraps around: a
// 4 KiB dictionary wraps many times over 400000 bytes, and one declared near 4 GB (as a damaged
// header may) is never allocated whole.
TEST(LzmaDecompressor, StreamDictionaryWrapsAtItsSizeAndGrowsOnlyWithTheOutput)
{
    TemporaryFolder folder;
    const Bytes input = MakeCompressibleData(400000);
    const Bytes smallDictionary = WithoutSizeBytes(CompressWithXz(folder, input, "--lzma1=preset=6,dict=4KiB"));
    Bytes hugeDictionary = WithoutSizeBytes(CompressWithXz(folder, input));
    for (int i = 1; i <= 4; ++i)
        hugeDictionary[i] = 0xFF; // the dictionary size, little-endian after the first property byte
    DecompressorPtr lzma = MakeDecompressor(kCompressionLzma);
    // The cast gives both list elements the same pointer type, since hugeDictionary is not const
    // while smallDictionary is.
    for (const Bytes* block : {&smallDictionary, static_cast<const Bytes*>(&hugeDictionary)})
    {
        EXPECT_EQ(DecompressStreamInPieces(*lzma, *block, input.size(), 333, 4096), input);
        // A 1 MiB piece asks for all 400000 bytes at once, so the 4 KiB dictionary has to wrap
        // within a call and not just between calls.
        EXPECT_EQ(DecompressStreamInPieces(*lzma, *block, input.size(), 1 << 20, 1 << 20), input);
    }
}

TEST(LzmaDecompressor, StreamPropertiesMayArriveSplitOverPieces)
{
    Bytes input = MakeCompressibleData(1000);
    Bytes compressed = Compress(*MakeCompressor(kCompressionLzma), input);
    DecompressorPtr lzma = MakeDecompressor(kCompressionLzma);
    void* context = nullptr;
    ASSERT_TRUE(lzma->CreateStreamContext(context));
    Bytes output(input.size());

    // Four bytes are one short of the 5 property bytes. With the final flag set no more can
    // follow, so the call must fail instead of waiting.
    size_t sourceSize = 4, outputSize = output.size();
    EXPECT_FALSE(lzma->DecompressStream(context, compressed.data(), sourceSize, output.data(), outputSize, true))
        << "a final piece that ends inside the properties is a damaged stream";

    ASSERT_TRUE(lzma->CreateStreamContext(context));
    size_t offset = 0;
    // The pieces of 3 and 1 again add up to 4 bytes. Without the final flag both are accepted and
    // fully consumed, but give no output, since decoding cannot start yet.
    for (size_t piece : { size_t(3), size_t(1) })
    {
        sourceSize = piece;
        outputSize = output.size();
        ASSERT_TRUE(lzma->DecompressStream(context, compressed.data() + offset, sourceSize, output.data(), outputSize, false));
        EXPECT_EQ(sourceSize, piece);
        EXPECT_EQ(outputSize, 0u);
        offset += sourceSize;
    }
    // The rest starts with the fifth property byte, which the context has to join to the four it
    // kept from the earlier calls.
    sourceSize = compressed.size() - offset;
    outputSize = output.size();
    ASSERT_TRUE(lzma->DecompressStream(context, compressed.data() + offset, sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(output, input);

    // Creating again resets the stream to expect the properties.
    ASSERT_TRUE(lzma->CreateStreamContext(context));
    sourceSize = compressed.size();
    outputSize = output.size();
    ASSERT_TRUE(lzma->DecompressStream(context, compressed.data(), sourceSize, output.data(), outputSize, true));
    EXPECT_EQ(output, input);
    lzma->DestroyStreamContext(context);
}

TEST(LzmaDecompressor, RefusesCorruptData)
{
    Bytes input = MakeCompressibleData(20000);
    Bytes compressed = Compress(*MakeCompressor(kCompressionLzma), input);
    Bytes badProperties = compressed;
    badProperties[0] = 0xFF; // lc/lp/pb out of range
    DecompressorPtr lzma = MakeDecompressor(kCompressionLzma);
    Bytes output(input.size());
    size_t sourceSize = badProperties.size(), outputSize = output.size();
    EXPECT_FALSE(lzma->Decompress(badProperties.data(), sourceSize, output.data(), outputSize));
    // Three bytes cannot hold the properties, so the one-call form must refuse them as well.
    sourceSize = 3;
    EXPECT_FALSE(lzma->Decompress(compressed.data(), sourceSize, output.data(), outputSize));
}

TEST(LzmaCompressor, StreamGivesTheSameBytesAsOneCall)
{
    Bytes input = MakeCompressibleData(200000);
    CompressorPtr lzma = MakeCompressor(kCompressionLzma);
    Bytes whole = Compress(*lzma, input);

    void* context = nullptr;
    // The level must equal the one Compress uses, 5, or the two outputs could differ for reasons
    // unrelated to streaming.
    ASSERT_TRUE(lzma->CreateStreamContext(context, 5));
    Bytes streamed;
    for (size_t offset = 0; offset < input.size(); offset += 7000)
    {
        // The feeding calls offer no output room, yet each must take its whole piece, so the
        // context has to hold what it cannot hand out. The last piece is shorter: 200000 bytes
        // make 28 pieces of 7000 and one of 4000.
        size_t in = std::min<size_t>(7000, input.size() - offset), out = 0;
        ASSERT_TRUE(lzma->CompressStream(context, input.data() + offset, in, nullptr, out, false));
        EXPECT_EQ(in, std::min<size_t>(7000, input.size() - offset));
    }
    Bytes piece(1000);
    for (;;)
    {
        // With no input and the final flag set, each call hands out up to 1000 pending bytes. A
        // call that returns none marks the end of the stream.
        size_t in = 0, out = piece.size();
        ASSERT_TRUE(lzma->CompressStream(context, nullptr, in, piece.data(), out, true));
        if (out == 0)
            break;
        streamed.insert(streamed.end(), piece.begin(), piece.begin() + out);
    }
    lzma->DestroyStreamContext(context);
    EXPECT_EQ(streamed, whole);
}
