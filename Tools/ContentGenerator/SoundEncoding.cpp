/*
 * Encodes mono float samples into whole sound files in memory, as 16-bit WAV or as Ogg Vorbis. The
 * WAV path writes a fixed header and then the samples. The Vorbis path feeds blocks of samples to
 * VorbisStream, whose Drain moves finished packets into Ogg pages and those pages into the output,
 * with the stream headers written first.
 */
#include "Tools/ContentGenerator/SoundEncoding.h"

#include <algorithm>
#include <cmath>

#include <vorbis/vorbisenc.h>

namespace
{
constexpr float kVorbisQuality = 0.3f;
constexpr int kEncodeBlock = 1024;

// Lowest byte first: 0x1234 in 2 bytes is written as 34 12.
void AppendLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

// A chunk's four-letter name.
void AppendText(std::vector<unsigned char>& out, const char* text)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(text[i]));
}

void AppendPage(std::vector<unsigned char>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Vorbis's encoder state, released however the encoding ends.
struct VorbisStream
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state ogg;
    // Set once dsp, block and ogg are initialised. The destructor clears those three only then,
    // while info and comment are ready from the constructor on.
    bool analysing = false;

    VorbisStream() { vorbis_info_init(&info); vorbis_comment_init(&comment); }
    ~VorbisStream()
    {
        if (analysing)
        {
            ogg_stream_clear(&ogg);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Takes out everything the encoder can finish so far. Packets come from the bitrate calls, so
    // vorbis_analysis gets no packet of its own. Pages leave only when libogg considers them full;
    // the rest waits in ogg for a flush.
    void Drain(std::vector<unsigned char>& out)
    {
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&ogg, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&ogg, &page) != 0)
                    AppendPage(out, page);
            }
        }
    }
};
}

uint32_t TextHash(const std::string& text)
{
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the hash depend on the platform's char.
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int rate)
{
    std::vector<unsigned char> out;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    AppendText(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes of the 44-byte header: 100 samples give 200
    // data bytes and a size of 236.
    AppendLittleEndian(out, 36 + dataSize, 4);
    AppendText(out, "WAVE");
    AppendText(out, "fmt ");
    AppendLittleEndian(out, 16, 4);
    AppendLittleEndian(out, 1, 2);   // PCM
    AppendLittleEndian(out, 1, 2);   // mono
    AppendLittleEndian(out, static_cast<uint32_t>(rate), 4);
    AppendLittleEndian(out, static_cast<uint32_t>(rate * 2), 4);
    AppendLittleEndian(out, 2, 2);
    AppendLittleEndian(out, 16, 2);
    AppendText(out, "data");
    AppendLittleEndian(out, dataSize, 4);
    // Clamping first keeps loud samples from wrapping round in 16 bits. The range is symmetric,
    // -32767 to 32767.
    for (float sample : samples)
        AppendLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))), 2);
    return out;
}

std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& samples, int rate, uint32_t serial)
{
    std::vector<unsigned char> out;
    VorbisStream stream;
    if (vorbis_encode_init_vbr(&stream.info, 1, rate, kVorbisQuality) != 0 || vorbis_analysis_init(&stream.dsp, &stream.info) != 0)
        return out;
    vorbis_block_init(&stream.dsp, &stream.block);
    ogg_stream_init(&stream.ogg, static_cast<int>(serial));
    stream.analysing = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&stream.dsp, &stream.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream.ogg, &header);
    ogg_stream_packetin(&stream.ogg, &comments);
    ogg_stream_packetin(&stream.ogg, &codebooks);
    ogg_page page;
    // Flushing forces the three headers out now, because Vorbis audio must begin on a fresh page.
    while (ogg_stream_flush(&stream.ogg, &page) != 0)
        AppendPage(out, page);
    for (size_t at = 0; at < samples.size(); at += kEncodeBlock)
    {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        const int count = static_cast<int>(std::min<size_t>(kEncodeBlock, samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&stream.dsp, count);
        std::copy_n(samples.begin() + static_cast<ptrdiff_t>(at), count, buffer[0]);
        vorbis_analysis_wrote(&stream.dsp, count);
        stream.Drain(out);
    }
    // A count of zero marks the end of the input, which lets the encoder release its last blocks;
    // the flush then writes the final, partly filled page.
    vorbis_analysis_wrote(&stream.dsp, 0);
    stream.Drain(out);
    while (ogg_stream_flush(&stream.ogg, &page) != 0)
        AppendPage(out, page);
    return out;
}
