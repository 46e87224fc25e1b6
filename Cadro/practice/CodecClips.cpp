/*
 * Turns a whole MP3, Ogg Opus or Ogg Vorbis file held in memory into interleaved float samples.
 * Each decoder opens a library handle over the bytes, lets PlaybackFormat::make accept or refuse
 * the rate and channels, and passes decoded blocks to a ClipCollector. The loops end at the end of
 * the data, an error, a format change or a full collector, and what was collected until then is
 * still returned.
 */
#include "Cadro/practice/CodecClips.h"

#include <mpg123.h>
#include <opusfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace cadro::practice {

std::optional<DecodedClip> decodeMp3(QByteArrayView bytes)
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, nullptr), &mpg123_delete);
    if (!mh)
        return std::nullopt;
    // Forced float output is what lets the loop below read the decoded bytes as floats.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0);
    // Fed from memory: the file is all here, and no seek table or Xing header is needed.
    if (mpg123_open_feed(mh.get()) != MPG123_OK
        || mpg123_feed(mh.get(), reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()))
               != MPG123_OK)
        return std::nullopt;
    // Stays empty until the stream has announced its format, because the collector's limit depends
    // on rate and channels.
    std::optional<ClipCollector> clip;
    for (;;) {
        off_t frame = 0;
        unsigned char *audio = nullptr;
        std::size_t size = 0;
        const int res = mpg123_decode_frame(mh.get(), &frame, &audio, &size);
        if (res == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            const auto format = PlaybackFormat::make(rate, channels);
            // A first format that is refused leaves clip empty, so the result is none; a later
            // different one ends the clip but keeps its samples. The same format announced again
            // is harmless.
            if (!format || encoding != MPG123_ENC_FLOAT_32 || (clip && !(clip->format() == *format)))
                break;
            if (!clip)
                clip.emplace(*format);
            continue;
        }
        if (res != MPG123_OK || !clip)
            break; // the end of the data (MPG123_NEED_MORE), or an error
        const auto *samples = reinterpret_cast<const float *>(audio);
        // size counts bytes over all channels: 9216 bytes are 2304 floats, or 1152 stereo frames.
        clip->append(size / sizeof(float), [&](std::size_t i) { return samples[i]; });
        if (clip->full())
            break;
    }
    return clip ? std::move(*clip).finish() : std::nullopt;
}

std::optional<DecodedClip> decodeOggOpus(QByteArrayView bytes)
{
    std::unique_ptr<OggOpusFile, decltype(&op_free)> of(
        op_open_memory(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()), nullptr),
        &op_free);
    if (!of)
        return std::nullopt;
    const int channels = op_channel_count(of.get(), -1);
    // Opus always decodes at 48 kHz.
    const auto format = PlaybackFormat::make(48000, channels);
    if (!format)
        return std::nullopt;
    ClipCollector clip(*format);
    // The read call takes the block's length in floats over all channels but returns frames per
    // channel, hence the multiplication before appending.
    std::vector<float> block(5760 * std::size_t(channels)); // 120 ms, the longest Opus frame
    for (;;) {
        int link = 0;
        const int frames = op_read_float(of.get(), block.data(), int(block.size()), &link);
        if (frames == OP_HOLE)
            continue; // a gap in the data; the decoder goes on after it
        // Zero is the end and other negative values are errors. A chained link with another
        // channel count would be interleaved differently from the collected samples; the rate
        // needs no check, being fixed.
        if (frames <= 0 || op_channel_count(of.get(), link) != channels)
            break;
        clip.append(std::size_t(frames) * channels, [&](std::size_t i) { return block[i]; });
        if (clip.full())
            break;
    }
    return std::move(clip).finish();
}

namespace {

// libvorbisfile reads through these from a buffer in memory.
struct MemoryFile {
    const char *data;
    std::size_t size;
    std::size_t pos = 0;
};

// Follows fread: returns whole items, and 0 at the end. With 100 bytes left, a request for 4096
// items of size 1 copies and returns 100.
std::size_t memoryRead(void *out, std::size_t size, std::size_t count, void *source)
{
    auto *f = static_cast<MemoryFile *>(source);
    const std::size_t want = size * count;
    const std::size_t n = std::min(want, f->size - f->pos);
    std::memcpy(out, f->data + f->pos, n);
    f->pos += n;
    return size ? n / size : 0;
}

// Follows fseek: 0 on success, -1 with the position unchanged for a target outside the buffer. The
// end itself is allowed, so pos never exceeds size and the subtraction in memoryRead cannot wrap.
int memorySeek(void *source, ogg_int64_t offset, int whence)
{
    auto *f = static_cast<MemoryFile *>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos) : ogg_int64_t(f->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(f->size))
        return -1;
    f->pos = std::size_t(to);
    return 0;
}

long memoryTell(void *source)
{
    return long(static_cast<MemoryFile *>(source)->pos);
}

} // namespace

std::optional<DecodedClip> decodeOggVorbis(QByteArrayView bytes)
{
    MemoryFile file{bytes.data(), std::size_t(bytes.size())};
    // No close callback, since the caller owns the bytes.
    const ov_callbacks callbacks{&memoryRead, &memorySeek, nullptr, &memoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return std::nullopt;
    // Set up only after a successful open; a failed open leaves nothing to clear. Being declared
    // after file, it clears vf while file still exists.
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> guard(&vf, &ov_clear);
    const vorbis_info *info = ov_info(&vf, -1);
    const auto format = info ? PlaybackFormat::make(info->rate, info->channels) : std::nullopt;
    if (!format)
        return std::nullopt;
    ClipCollector clip(*format);
    const std::size_t channels = format->channels;
    for (;;) {
        // Points at the library's own buffers, valid until the next read, so append copies at
        // once. In stereo, sample 5 comes from planes[1][2].
        float **planes = nullptr;
        int link = 0;
        const long frames = ov_read_float(&vf, &planes, 4096, &link);
        if (frames == OV_HOLE)
            continue;
        const vorbis_info *now = frames > 0 ? ov_info(&vf, link) : nullptr;
        if (!now || now->rate != long(format->rate) || now->channels != int(channels))
            break;
        // Vorbis hands out one plane per channel; the stream wants them interleaved.
        clip.append(std::size_t(frames) * channels,
                    [&](std::size_t i) { return planes[i % channels][i / channels]; });
        if (clip.full())
            break;
    }
    return std::move(clip).finish();
}

} // namespace cadro::practice
