// ClipFormat: header readers for WAV and Ogg (see ClipFormat.h).
#include "platform/audio/ClipFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// Works out a sound's length, rate and channel count from raw bytes, without decoding samples. For
// WAV it walks the chunks until it has both the format and the size of the data, then divides that
// size by the bytes per second. For Ogg it takes the codec and rate from the first packet and the
// end position from the last usable page, then divides the one by the other. Both readers return
// nothing and set `error` when a needed part is absent. The small byte readers do no bounds
// checks, so each caller tests the size first.
constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t OGG_PAGE_HEADER_BYTES = 27;
constexpr int OPUS_GRANULE_RATE = 48000;  // Opus granules always count 48 kHz samples

uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Little-endian whatever the machine: the bytes 44 AC 00 00 give 0xAC44, which is 44100. Each byte
// is widened before its shift so that the top one cannot run into a sign bit.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint64_t U64(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}
// Answers false when the tag would run past the end, so it can be asked at any offset within the
// bytes.
bool TagAt(std::span<const uint8_t> b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// The fields stand in the order of the fmt chunk, and ReadWavInfo fills them by position, so
// reordering them would mix up the values.
struct WavFmt {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Bytes per second of sound: computed for plain sample formats (headers written by hand
// often get byteRate wrong), taken from the header for compressed ones.
uint32_t BytesPerSecond(const WavFmt& f) {
    const bool plain = f.formatTag == WAVE_FORMAT_PCM || f.formatTag == WAVE_FORMAT_IEEE_FLOAT ||
                       f.formatTag == WAVE_FORMAT_EXTENSIBLE;
    if (plain && f.bitsPerSample > 0) {
        // Bits are rounded up to whole bytes per sample: 12 bits take (12 + 7) / 8 = 2 bytes, so
        // stereo has 4 bytes a frame and 176400 a second at 44100.
        const uint32_t frameBytes = f.channels * ((f.bitsPerSample + 7u) / 8u);
        return frameBytes * f.sampleRate;
    }
    return f.byteRate;
}

}  // namespace

std::optional<ClipFormatInfo> ReadWavInfo(std::span<const uint8_t> b, std::string& error,
                                          uint64_t fileSize) {
    if (b.size() < 12 || !TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // A fileSize of 0, or one smaller than the bytes at hand, falls back to the number of bytes
    // given.
    const uint64_t whole = std::max<uint64_t>(fileSize, b.size());
    std::optional<WavFmt> fmt;
    std::optional<uint64_t> dataBytes;
    size_t at = 12;
    // Goes on until both chunks are found, in either order, and skips others by their size. When
    // only the start of a file was given, the jump over the data chunk leaves the bytes and ends
    // the loop.
    while (at + 8 <= b.size() && !(fmt && dataBytes)) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        const uint64_t present = b.size() - body;  // of the chunk, in the bytes given
        const uint64_t available = whole - body;   // of the chunk, in the file
        if (TagAt(b, at, "fmt ")) {
            // Both tests are needed: the chunk must claim the 16 bytes read below, and those bytes
            // must really be there.
            if (size < 16 || present < 16) {
                error = "the fmt chunk is too short";
                return std::nullopt;
            }
            fmt = WavFmt{U16(b, body),     U16(b, body + 2),  U32(b, body + 4),
                         U32(b, body + 8), U16(b, body + 12), U16(b, body + 14)};
        } else if (TagAt(b, at, "data")) {
            // A truncated file (or a streamed one with a placeholder size) holds what is there.
            dataBytes = std::min<uint64_t>(size, available);
        }
        // For a chunk at 12 with size 16 the body starts at 20 and the next chunk at 36; a size of
        // 17 would put it at 38.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!fmt) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        error = "no data chunk";
        return std::nullopt;
    }
    const uint32_t perSecond = BytesPerSecond(*fmt);
    // A perSecond of 0 would make the length below a division by zero; it arises, for one, when a
    // compressed format has no byteRate.
    if (fmt->channels == 0 || fmt->sampleRate == 0 || perSecond == 0) {
        error = "the fmt chunk names no channels, rate or sample size";
        return std::nullopt;
    }
    ClipFormatInfo info;
    info.sampleRate = static_cast<int>(fmt->sampleRate);
    info.channels = fmt->channels;
    // 88200 bytes at 176400 bytes a second make 0.5 seconds.
    info.lengthSeconds = static_cast<double>(*dataBytes) / perSecond;
    return info;
}

bool LooksLikeOgg(std::span<const uint8_t> bytes) {
    return TagAt(bytes, 0, "OggS");
}

namespace {

// The first packet of the first page names the codec and its rate.
struct OggStreamHead {
    int sampleRate = 0;
    int channels = 0;
    int granuleRate = 0;
    uint64_t preSkip = 0;  // granules before the first audible sample (Opus)
};

std::optional<OggStreamHead> ReadOggHead(std::span<const uint8_t> b) {
    if (b.size() < OGG_PAGE_HEADER_BYTES) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, which lies between the fixed
    // header and the packet. With one segment the packet starts at 28.
    const size_t segments = b[26];
    const size_t packet = OGG_PAGE_HEADER_BYTES + segments;
    // The 16 bytes reach to the end of the rate field, the last one read in either branch.
    if (b.size() >= packet + 16 && b[packet] == 1 && TagAt(b, packet + 1, "vorbis")) {
        OggStreamHead head;
        head.channels = b[packet + 11];
        head.sampleRate = static_cast<int>(U32(b, packet + 12));
        head.granuleRate = head.sampleRate;
        return head;
    }
    if (b.size() >= packet + 16 && TagAt(b, packet, "OpusHead")) {
        OggStreamHead head;
        head.channels = b[packet + 9];
        head.preSkip = U16(b, packet + 10);
        head.sampleRate = static_cast<int>(U32(b, packet + 12));
        head.granuleRate = OPUS_GRANULE_RATE;
        return head;
    }
    return std::nullopt;
}

// The granule position of the last page that ends a packet: the stream's length in granules.
std::optional<uint64_t> LastGranule(std::span<const uint8_t> b) {
    // All bits set marks a page on which no packet ends, so it tells no position and the search
    // moves on to an earlier page.
    constexpr uint64_t NO_PACKET_ENDS = ~uint64_t{0};
    if (b.size() < OGG_PAGE_HEADER_BYTES) return std::nullopt;
    // Searches backwards from the last offset where a whole page header fits: 73 for 100 bytes.
    // That bound also keeps the version and granule reads inside the bytes.
    for (size_t at = b.size() - OGG_PAGE_HEADER_BYTES + 1; at-- > 0;) {
        // The version byte must be 0 as well, which rules out many chance matches of the tag
        // within sound data.
        if (!TagAt(b, at, "OggS") || b[at + 4] != 0) continue;
        const uint64_t granule = U64(b, at + 6);
        if (granule != NO_PACKET_ENDS) return granule;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClipFormatInfo> ReadOggInfo(std::span<const uint8_t> b, std::string& error) {
    if (!LooksLikeOgg(b)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    const auto head = ReadOggHead(b);
    // The rate is a 32-bit field cast to int, so it can come out as 0 or negative; neither may
    // reach the division below.
    if (!head || head->granuleRate <= 0) {
        error = "the first Ogg packet is neither a Vorbis nor an Opus header";
        return std::nullopt;
    }
    const auto granule = LastGranule(b);
    if (!granule) {
        error = "no Ogg page carries a granule position";
        return std::nullopt;
    }
    ClipFormatInfo info;
    info.sampleRate = head->sampleRate;
    info.channels = head->channels;
    // Compared before subtracting because the values are unsigned and would wrap. For Opus,
    // granule 48312 with a preSkip of 312 leaves 48000, which is 1 second at the granule rate,
    // whatever sampleRate says.
    const uint64_t audible = *granule > head->preSkip ? *granule - head->preSkip : 0;
    info.lengthSeconds = static_cast<double>(audible) / head->granuleRate;
    return info;
}
