/*
 * Decodes one media file through libav, pictures one at a time as packed RGBA and the sound in a
 * single pass as a WAV image in memory. Open fills an Impl with the demuxer, the decoder and a
 * reusable frame and packet; NextFrame pulls a picture through Impl::Receive, converts it and
 * works out its time. Picture errors are kept in Impl::error, which blocks further reading until
 * Rewind succeeds. DecodeSoundAsWav opens the path by itself, so it leaves the read position of an
 * open VideoDecoder alone.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace Engine {
namespace {

constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// These libav calls take the address of a pointer and null it; the by-value parameter gives them a
// local copy to clear.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleCloser {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// The file opened and its streams read; the error names the file.
IoResult<FormatPtr> OpenFormat(const std::string& path) {
    AVFormatContext* raw = nullptr;
    // A failed avformat_open_input leaves nothing to free, so raw gets its owner only after this
    // check.
    if (const int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0)
        return IoResult<FormatPtr>::Failure("cannot open " + path + ": " + AvError(rc));
    FormatPtr format(raw);
    // Some containers carry too little in their header, so libav reads ahead here to fill in the
    // stream parameters used later.
    if (const int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return IoResult<FormatPtr>::Failure("cannot read the streams of " + path + ": " + AvError(rc));
    return format;
}

IoResult<CodecPtr> OpenCodec(const AVStream& stream, const std::string& path) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec)
        return IoResult<CodecPtr>::Failure("no decoder for the codec of " + path);
    CodecPtr context(avcodec_alloc_context3(codec));
    // The stream's parameters (size, sample format, codec setup data) must be in the context
    // before avcodec_open2 uses them.
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0)
        return IoResult<CodecPtr>::Failure("cannot set up the decoder of " + path);
    if (const int rc = avcodec_open2(context.get(), codec, nullptr); rc < 0)
        return IoResult<CodecPtr>::Failure("cannot open the decoder of " + path + ": " + AvError(rc));
    return context;
}

// Writes the low byte first, as WAV requires, whatever the host's byte order; the caller makes
// sure that at + 1 is inside the buffer.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low byte first again: 44100 is 0x0000AC44 and is stored as 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Fills the 44 bytes kept free at the front. The buffer must already hold at least those, or the
// subtraction wraps, and its sound data must be complete, since both size fields come from the
// final length.
void WriteWavHeader(std::vector<std::uint8_t>& wav) {
    const auto dataSize = static_cast<std::uint32_t>(wav.size() - 44);
    std::memcpy(wav.data(), "RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: one second of sound is 176400 data
    // bytes, so 176436 is written here.
    PutU32(wav, 4, 36 + dataSize);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    // A format block of 16 bytes follows, and format 1 is plain PCM.
    PutU32(wav, 16, 16);
    PutU16(wav, 20, 1);
    PutU16(wav, 22, kSoundChannels);
    PutU32(wav, 24, kSoundRate);
    // Bytes per second: 44100 samples x 2 channels x 2 bytes = 176400. The next field is the size
    // of one sample across both channels, 4 bytes.
    PutU32(wav, 28, kSoundRate * kSoundChannels * 2);
    PutU16(wav, 32, kSoundChannels * 2);
    PutU16(wav, 34, 16);
    std::memcpy(wav.data() + 36, "data", 4);
    PutU32(wav, 40, dataSize);
}

} // namespace

struct VideoDecoder::Impl {
    std::string path;
    FormatPtr format;
    CodecPtr codec;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScaleCloser> scale;
    int stream = -1;
    // Seconds per timestamp tick of the picture stream.
    double timeBase = 0;
    double duration = 0;
    double frameDuration = 1.0 / 30.0;
    // Set once the decoder has been told that no more packets follow; a second end-of-file read is
    // then never attempted.
    bool flushed = false;
    std::string error;

    // The next decoded picture in `frame`; false at the end or on damage.
    bool Receive() {
        // The decoder is asked for a picture before it is fed, because one packet may give no
        // picture or several. Only EAGAIN, meaning it needs more input, leads on to reading a
        // packet.
        for (;;) {
            const int got = avcodec_receive_frame(codec.get(), frame.get());
            if (got == 0)
                return true;
            if (got == AVERROR_EOF)
                return false;
            if (got != AVERROR(EAGAIN)) {
                error = "damaged picture in " + path + ": " + AvError(got);
                return false;
            }
            // Nothing is left to feed after the flush, so a request for more input counts as the
            // end.
            if (flushed)
                return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                if (read != AVERROR_EOF) {
                    error = "cannot read " + path + ": " + AvError(read);
                    return false;
                }
                // The decoder may still hold pictures that wait on later ones.
                flushed = true;
                // A null packet switches the decoder to draining; the loop then collects the held
                // pictures until AVERROR_EOF.
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are read past and dropped.
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    av_packet_unref(packet.get());
                    error = "damaged picture in " + path + ": " + AvError(sent);
                    return false;
                }
            }
            // The packet is reused, so its data must be released before the next read, whether or
            // not it was sent.
            av_packet_unref(packet.get());
        }
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

IoResult<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::string& path) {
    using Result = IoResult<std::unique_ptr<VideoDecoder>>;
    // This level applies to the whole process, not to this file alone; error texts reach the
    // caller through AvError instead.
    av_log_set_level(AV_LOG_QUIET);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    auto format = OpenFormat(path);
    if (!format)
        return Result::Failure(format.error());
    impl->format = std::move(format).value();
    impl->stream = av_find_best_stream(impl->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->stream < 0)
        return Result::Failure(path + " holds no pictures");
    const AVStream& stream = *impl->format->streams[impl->stream];
    const int width = stream.codecpar->width;
    const int height = stream.codecpar->height;
    // Checked before the decoder is opened and before a picture buffer exists. The largest
    // accepted picture takes 4096 x 4096 x 4 bytes, or 64 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Result::Failure(path + ": picture size " + std::to_string(width) + "x" + std::to_string(height) +
                               " is outside 1.." + std::to_string(kMaxSide));
    auto codec = OpenCodec(stream, path);
    if (!codec)
        return Result::Failure(codec.error());
    impl->codec = std::move(codec).value();
    impl->timeBase = av_q2d(stream.time_base);
    // The stream counts its duration in its own ticks, the container in AV_TIME_BASE units
    // (microseconds). 180000 ticks of 1/90000 s give 2 s, and a container value of 2500000 gives
    // 2.5 s. An unknown duration is negative in libav, so the test for > 0 rejects it too.
    if (stream.duration > 0)
        impl->duration = static_cast<double>(stream.duration) * impl->timeBase;
    else if (impl->format->duration > 0)
        impl->duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    const AVRational rate = av_guess_frame_rate(impl->format.get(), impl->format->streams[impl->stream], nullptr);
    // The time per picture is the inverse of the rate: 25/1 becomes 1/25, or 0.04 s. An unknown
    // rate is 0/1 and keeps the default.
    if (rate.num > 0 && rate.den > 0)
        impl->frameDuration = av_q2d(av_inv_q(rate));
    // Both are allocated by Impl's member initialisers, which cannot report a failure, so it is
    // caught here.
    if (!impl->frame || !impl->packet)
        return Result::Failure("out of memory opening " + path);
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

int VideoDecoder::Width() const { return mImpl->codec->width; }
int VideoDecoder::Height() const { return mImpl->codec->height; }
double VideoDecoder::Duration() const { return mImpl->duration; }
double VideoDecoder::FrameDuration() const { return mImpl->frameDuration; }
const std::string& VideoDecoder::error() const { return mImpl->error; }

bool VideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
    Impl& d = *mImpl;
    // An earlier error is sticky: no more pictures are tried until Rewind clears it.
    if (!d.error.empty() || !d.Receive())
        return false;
    AVFrame& f = *d.frame;
    if (f.width != Width() || f.height != Height()) {
        d.error = "picture size changed inside " + d.path;
        av_frame_unref(&f);
        return false;
    }
    // sws_getCachedContext returns the same context while the format and size stay the same, and
    // otherwise frees it and builds a new one. Ownership is therefore released first, or the old
    // context would be freed twice.
    d.scale.reset(sws_getCachedContext(d.scale.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format),
                                       f.width, f.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!d.scale) {
        d.error = "cannot convert the pictures of " + d.path;
        av_frame_unref(&f);
        return false;
    }
    // The cast comes first so that the product is computed in size_t rather than int.
    rgba.resize(static_cast<std::size_t>(f.width) * f.height * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    // Rows are packed without padding; a picture 640 wide has a stride of 2560 bytes.
    int strides[4] = {f.width * 4, 0, 0, 0};
    sws_scale(d.scale.get(), f.data, f.linesize, 0, f.height, planes, strides);
    // The best-effort value is libav's estimate where the file's own timestamps are missing or out
    // of order.
    const std::int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
    const AVStream& stream = *d.format->streams[d.stream];
    // Some streams do not start at zero. With a start of 9000 and a 1/90000 time base, a picture
    // stamped 12600 is shown at 3600/90000 = 0.04 s.
    const std::int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    seconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - start) * d.timeBase : 0.0;
    av_frame_unref(&f);
    return true;
}

IoStatus VideoDecoder::Rewind() {
    Impl& d = *mImpl;
    // BACKWARD picks a key frame at or before the target, from which decoding can start. If the
    // seek fails, the error and flush state stay as they were.
    const int rc = av_seek_frame(d.format.get(), d.stream, 0, AVSEEK_FLAG_BACKWARD);
    if (rc < 0)
        return IoStatus::Failure("cannot rewind " + d.path + ": " + AvError(rc));
    // Drops pictures held from before the seek and takes the decoder out of draining; without it,
    // a decoder that reached its end would accept no more packets.
    avcodec_flush_buffers(d.codec.get());
    d.flushed = false;
    d.error.clear();
    return IoStatus::Success();
}

IoResult<std::vector<std::uint8_t>> VideoDecoder::DecodeSoundAsWav(const std::string& path) {
    using Result = IoResult<std::vector<std::uint8_t>>;
    av_log_set_level(AV_LOG_QUIET);
    auto opened = OpenFormat(path);
    if (!opened)
        return Result::Failure(opened.error());
    FormatPtr format = std::move(opened).value();
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A file without sound is a success with an empty result, so callers can tell it from a
    // failure.
    if (index < 0)
        return std::vector<std::uint8_t>();
    auto opener = OpenCodec(*format->streams[index], path);
    if (!opener)
        return Result::Failure(opener.error());
    CodecPtr codec = std::move(opener).value();

    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    if (swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, kSoundRate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(raw) < 0) {
        // raw may still be null here or be allocated but not initialised; swr_free handles both.
        swr_free(&raw);
        return Result::Failure("cannot convert the sound of " + path);
    }
    std::unique_ptr<SwrContext, ResampleCloser> resample(raw);

    // Room for the header, which is written last, when the data size is known.
    std::vector<std::uint8_t> wav(44);
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!frame || !packet)
        return Result::Failure("out of memory reading the sound of " + path);
    // Grows the buffer by the most samples the resampler could return, converts into that space,
    // then trims it to what was made. 1024 samples at 48 kHz become about 941, or 3764 bytes.
    auto append = [&](const std::uint8_t** in, int inSamples) {
        const int room = swr_get_out_samples(resample.get(), inSamples);
        if (room <= 0)
            return;
        const std::size_t at = wav.size();
        wav.resize(at + static_cast<std::size_t>(room) * kSoundChannels * 2);
        // Taken after the resize, which may have moved the storage.
        std::uint8_t* dst = wav.data() + at;
        const int made = swr_convert(resample.get(), &dst, room, in, inSamples);
        wav.resize(at + static_cast<std::size_t>(made > 0 ? made : 0) * kSoundChannels * 2);
    };
    // Takes every frame that is ready and stops at any other answer, including an error, so
    // damaged sound is left out without failing the track.
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // extended_data reaches all planes even when planar sound has more channels than the
            // frame's fixed data array holds.
            append(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    // Order matters at the end: flush the decoder, collect its last frames, then let a null input
    // push out the samples held by the resampler. The header follows because these steps still
    // lengthen the data.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    append(nullptr, 0);
    WriteWavHeader(wav);
    return wav;
}

} // namespace Engine
