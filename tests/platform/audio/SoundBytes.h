// SoundBytes: WAV and Ogg files built in memory for the audio tests.
//
// WAVs hold silence or a quiet tone; the Ogg files carry only the pages the length reader
// looks at (codec header first, granule positions after), not decodable sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sound_bytes {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void Put64(std::vector<uint8_t>& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavFormat {
    double seconds = 0.5;
    uint32_t rate = 8000;
    uint16_t channels = 1;
    uint16_t bits = 16;
    bool tone = false;              // a quiet 440 Hz sine instead of silence
    bool chunkBeforeData = false;   // a LIST chunk of odd size (padded) between fmt and data
    uint32_t byteRateInHeader = 0;  // 0: the right value
};

inline std::vector<uint8_t> MakeWav(const WavFormat& format) {
    const uint32_t frameBytes = format.channels * (format.bits / 8u);
    const uint32_t frames = static_cast<uint32_t>(std::lround(format.seconds * format.rate));
    std::vector<uint8_t> fmt;
    Put16(fmt, 1);
    Put16(fmt, format.channels);
    Put32(fmt, format.rate);
    Put32(fmt, format.byteRateInHeader ? format.byteRateInHeader : format.rate * frameBytes);
    Put16(fmt, frameBytes);
    Put16(fmt, format.bits);
    std::vector<uint8_t> data;
    for (uint32_t f = 0; f < frames; ++f) {
        const double s = format.tone ? 0.2 * std::sin(2 * M_PI * 440.0 * f / format.rate) : 0.0;
        for (uint16_t c = 0; c < format.channels; ++c) {
            if (format.bits == 8) {
                data.push_back(static_cast<uint8_t>(128 + std::lround(s * 127)));
            } else {
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
            }
        }
    }
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (format.chunkBeforeData) {
        PutTag(out, "LIST");
        Put32(out, 5);
        for (char c : std::string("INFOx"))
            out.push_back(static_cast<uint8_t>(c));
        out.push_back(0);  // pad byte
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

/// One Ogg page holding `body` as a single packet.
inline std::vector<uint8_t> OggPage(uint64_t granule, uint32_t sequence,
                                    const std::vector<uint8_t>& body) {
    std::vector<uint8_t> page;
    PutTag(page, "OggS");
    page.push_back(0);                         // version
    page.push_back(sequence == 0 ? 0x02 : 0);  // first page of the stream
    Put64(page, granule);
    Put32(page, 0x1234);  // serial
    Put32(page, sequence);
    Put32(page, 0);  // checksum (not checked by the reader)
    std::vector<uint8_t> lacing(body.size() / 255, 255);
    lacing.push_back(static_cast<uint8_t>(body.size() % 255));
    page.push_back(static_cast<uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

inline std::vector<uint8_t> VorbisIdHeader(uint32_t rate, uint8_t channels) {
    std::vector<uint8_t> h{1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(h, 0);
    h.push_back(channels);
    Put32(h, rate);
    Put32(h, 0);
    Put32(h, 128000);
    Put32(h, 0);
    h.push_back(0xB8);
    h.push_back(1);
    return h;
}

inline std::vector<uint8_t> OpusHead(uint16_t preSkip, uint8_t channels) {
    std::vector<uint8_t> h{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, channels};
    Put16(h, preSkip);
    Put32(h, 48000);
    Put16(h, 0);
    h.push_back(0);
    return h;
}

/// An Ogg stream: the codec header page, a page ending no packet, then audio pages whose
/// last granule position is `lastGranule`.
inline std::vector<uint8_t> MakeOgg(const std::vector<uint8_t>& idHeader, uint64_t lastGranule) {
    std::vector<uint8_t> out = OggPage(0, 0, idHeader);
    auto append = [&](const std::vector<uint8_t>& page) {
        out.insert(out.end(), page.begin(), page.end());
    };
    append(OggPage(lastGranule / 2, 1, std::vector<uint8_t>(300, 0x55)));
    append(OggPage(lastGranule, 2, std::vector<uint8_t>(100, 0x55)));
    append(OggPage(~uint64_t{0}, 3, std::vector<uint8_t>(10, 0x55)));  // ends no packet
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sound_bytes
