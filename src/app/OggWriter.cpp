/*
 * Encodes interleaved stereo floats with libvorbis and writes the result to a file as Ogg pages.
 * Sound goes into the encoder in steps, comes out as blocks, then packets, and is gathered into
 * pages that are written as they fill. The three header packets go before any sound, and one flag,
 * `ok`, carries a failed write out of every loop.
 */
#include "app/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {
// Owns the encoder's state, so each early return frees it. The last three parts are cleared only
// once `dspReady` says they were set up, and before the `info` they were built on.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dspReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}
}  // namespace

bool OggWriter::Write(const std::string& path, const std::vector<float>& stereo, int frequency, float quality) {
    Encoder e;
    // Settings are tried before the file is opened, so a refusal leaves a file already at `path`
    // untouched.
    if (vorbis_encode_init_vbr(&e.info, 2, frequency, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "TITLE", "Quillo");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);  // the file's one stream
    e.dspReady = true;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = true;
    ogg_packet identification, comments, books;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &books);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &books);
    ogg_page page;
    while (ok && ogg_stream_flush(&e.stream, &page) != 0) ok = WritePage(file, page);  // the headers on pages of their own

    const size_t frames = stereo.size() / 2;
    constexpr size_t kStep = 1024;
    // Runs one pass beyond the sound: 2500 frames go in as 1024, 1024, 452 and then 0, which tells
    // the encoder to finish.
    for (size_t from = 0; ok; from += kStep) {
        const size_t count = from < frames ? std::min(kStep, frames - from) : 0;
        if (count > 0) {
            float** into = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                into[0][i] = stereo[2 * (from + i)];
                into[1][i] = stereo[2 * (from + i) + 1];
            }
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));  // 0: the end of the sound
        // One step may complete no block or several, so the encoder is drained before more sound
        // goes in.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ok && ogg_stream_pageout(&e.stream, &page) != 0) ok = WritePage(file, page);
            }
        }
        if (count == 0) {
            while (ok && ogg_stream_flush(&e.stream, &page) != 0) ok = WritePage(file, page);
            break;
        }
    }
    // Closing comes first so that it happens even after a failed write; it can also fail itself,
    // when buffered bytes reach the disk.
    return std::fclose(file) == 0 && ok;
}
