/*
 * Generates a test clip in memory and encodes it into an MP4 through libavformat and libavcodec.
 * WriteAll sets up the container and its encoders, then paints one reusable frame per stream and
 * passes it to Encode, which moves the finished packets into the file. The order is fixed:
 * encoders are opened before the header is written, and both are flushed before the trailer. Each
 * step reports failure as text, an empty string meaning success, and the destructors of Output and
 * Encoder release whatever had been built by then.
 */
#include "tools/video/SampleVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstdio>
#include <memory>

namespace Media {
namespace {

constexpr int kSoundRate = 44100;

std::string AvText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Owns the codec context and the frame, but not the stream, which belongs to the format context
// and is freed with it.
struct Encoder {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    // Start of the next frame: a picture index for video, a sample count for sound. It supplies
    // the pts and decides which stream goes next.
    std::int64_t next = 0; // in the codec's time base
    ~Encoder() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

struct Output {
    AVFormatContext* format = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Output() {
        av_packet_free(&packet);
        // Formats flagged AVFMT_NOFILE do their own I/O, so only the others have a pb to close. It
        // must be closed before the context holding it is freed.
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Sends one frame (none: flush) and writes every packet it gives.
std::string Encode(Output& out, Encoder& enc, AVFrame* frame) {
    if (const int rc = avcodec_send_frame(enc.codec, frame); rc < 0)
        return "encoding failed: " + AvText(rc);
    for (;;) {
        const int rc = avcodec_receive_packet(enc.codec, out.packet);
        // Neither code is a failure: EAGAIN means the encoder wants another frame, EOF that a
        // flush has drained it.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return {};
        if (rc < 0)
            return "encoding failed: " + AvText(rc);
        // Each picture lasts one tick, so the file's stated length covers the last one too.
        if (out.packet->duration == 0 && enc.codec->codec_type == AVMEDIA_TYPE_VIDEO)
            out.packet->duration = 1;
        // The muxer may replace the stream's time base when the header is written, so the
        // conversion reads it here for each packet. If it were 1/15360, picture 1 at 30 fps would
        // become 512.
        av_packet_rescale_ts(out.packet, enc.codec->time_base, enc.stream->time_base);
        out.packet->stream_index = enc.stream->index;
        // Takes over the packet's data and leaves the packet blank, so the same one can be reused
        // without an unref.
        if (const int wrote = av_interleaved_write_frame(out.format, out.packet); wrote < 0)
            return "writing failed: " + AvText(wrote);
    }
}

std::string OpenEncoder(Output& out, Encoder& enc, AVCodecID id) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return std::string("no encoder for ") + avcodec_get_name(id);
    enc.codec = avcodec_alloc_context3(codec);
    enc.stream = avformat_new_stream(out.format, nullptr);
    enc.frame = av_frame_alloc();
    if (!enc.codec || !enc.stream || !enc.frame)
        return "out of memory";
    return {};
}

// Call once the codec's fields are set. The global header flag has to precede avcodec_open2, and
// the parameters are copied afterwards because opening can fill in extradata that the container
// needs.
std::string Finish(Output& out, Encoder& enc) {
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        enc.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(enc.codec, enc.codec->codec, nullptr); rc < 0)
        return "cannot open the encoder: " + AvText(rc);
    if (avcodec_parameters_from_context(enc.stream->codecpar, enc.codec) < 0)
        return "cannot describe the stream";
    enc.stream->time_base = enc.codec->time_base;
    return {};
}

void PaintPicture(AVFrame& f, int index, const SampleVideoSpec& spec) {
    const double t = static_cast<double>(index) / spec.fps;
    // The bar crosses the frame once per clip: at 0.5 s of a 1 s clip 320 wide it starts at x =
    // 160 and covers 32 pixels.
    const int bar = static_cast<int>(std::fmod(t / spec.seconds, 1.0) * f.width);
    for (int y = 0; y < f.height; ++y) {
        // Rows are linesize bytes apart, which may exceed the width because of padding.
        std::uint8_t* row = f.data[0] + static_cast<std::ptrdiff_t>(y) * f.linesize[0];
        for (int x = 0; x < f.width; ++x) {
            const bool onBar = x >= bar && x < bar + f.width / 10;
            // Brightness runs from 40 at the top to just under 190 at the bottom, so the 235 bar
            // stands out everywhere.
            row[x] = onBar ? 235 : static_cast<std::uint8_t>(40 + (150 * y) / f.height);
        }
    }
    const auto u = static_cast<std::uint8_t>(128 + 60 * std::sin(t * 2.0));
    const auto v = static_cast<std::uint8_t>(128 + 60 * std::cos(t * 1.3));
    // YUV420P stores one U and one V value per 2x2 block of pixels, hence the halved loops.
    for (int y = 0; y < f.height / 2; ++y) {
        for (int x = 0; x < f.width / 2; ++x) {
            f.data[1][y * f.linesize[1] + x] = u;
            f.data[2][y * f.linesize[2] + x] = v;
        }
    }
}

// The time comes from the absolute sample position, so the tone continues without a jump between
// frames.
void PaintSound(AVFrame& f, std::int64_t first, double seconds) {
    for (int c = 0; c < f.ch_layout.nb_channels; ++c) {
        auto* samples = reinterpret_cast<float*>(f.data[c]);
        for (int i = 0; i < f.nb_samples; ++i) {
            const double t = static_cast<double>(first + i) / kSoundRate;
            // The last frame can run past the end of the clip; the clamp keeps those samples
            // silent instead of letting a negative fade bring the tone back.
            const double fade = std::fmax(0.0, 1.0 - t / seconds);
            samples[i] = static_cast<float>(0.2 * fade * std::sin(2.0 * M_PI * 440.0 * t));
        }
    }
}

std::string WriteAll(const std::string& path, const SampleVideoSpec& spec) {
    // Even sides are needed for the half-size colour planes.
    if (spec.width < 16 || spec.height < 16 || spec.width % 2 || spec.height % 2 || spec.fps <= 0 || spec.seconds <= 0)
        return "the clip's size, rate or length is out of range";
    Output out;
    if (!out.packet)
        return "out of memory";
    if (const int rc = avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()); rc < 0)
        return "cannot make an MP4: " + AvText(rc);

    // Declared after out, so the encoders are destroyed before the format context.
    Encoder video;
    if (auto e = OpenEncoder(out, video, AV_CODEC_ID_MPEG4); !e.empty())
        return e;
    video.codec->width = spec.width;
    video.codec->height = spec.height;
    // One tick per picture, so a picture's index is its pts.
    video.codec->time_base = AVRational{1, spec.fps};
    video.codec->framerate = AVRational{spec.fps, 1};
    video.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    video.codec->gop_size = spec.fps;
    video.codec->bit_rate = 600000;
    if (auto e = Finish(out, video); !e.empty())
        return e;
    video.frame->format = AV_PIX_FMT_YUV420P;
    video.frame->width = spec.width;
    video.frame->height = spec.height;
    if (av_frame_get_buffer(video.frame, 0) < 0)
        return "out of memory";

    Encoder sound;
    if (spec.sound) {
        if (auto e = OpenEncoder(out, sound, AV_CODEC_ID_AAC); !e.empty())
            return e;
        sound.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound.codec->sample_rate = kSoundRate;
        sound.codec->bit_rate = 96000;
        const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&sound.codec->ch_layout, &stereo);
        sound.codec->time_base = AVRational{1, kSoundRate};
        if (auto e = Finish(out, sound); !e.empty())
            return e;
        sound.frame->format = AV_SAMPLE_FMT_FLTP;
        // Read after Finish, since opening the encoder sets frame_size; zero means it accepts any
        // size.
        sound.frame->nb_samples = sound.codec->frame_size > 0 ? sound.codec->frame_size : 1024;
        sound.frame->sample_rate = kSoundRate;
        av_channel_layout_copy(&sound.frame->ch_layout, &stereo);
        if (av_frame_get_buffer(sound.frame, 0) < 0)
            return "out of memory";
    }

    if (const int rc = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE); rc < 0)
        return "cannot write " + path + ": " + AvText(rc);
    if (const int rc = avformat_write_header(out.format, nullptr); rc < 0)
        return "cannot write the MP4 header: " + AvText(rc);

    const auto pictures = static_cast<std::int64_t>(std::llround(spec.seconds * spec.fps));
    const auto samples = static_cast<std::int64_t>(std::llround(spec.seconds * kSoundRate));
    bool videoDone = false;
    bool soundDone = !spec.sound;
    // With 30 fps the tie at 0 goes to video, then two 1024-sample sound frames follow (0 and
    // 0.023 s are both before 0.033 s), then picture 1.
    while (!videoDone || !soundDone) {
        // Interleave by time: whichever stream is behind writes next.
        const bool takeVideo = !videoDone && (soundDone || av_compare_ts(video.next, video.codec->time_base, sound.next,
                                                                         sound.codec->time_base) <= 0);
        if (takeVideo) {
            if (video.next >= pictures) {
                videoDone = true;
                continue;
            }
            // The encoder may still hold a reference to the previous buffer; this gives the frame
            // its own copy before it is repainted.
            if (av_frame_make_writable(video.frame) < 0)
                return "out of memory";
            PaintPicture(*video.frame, static_cast<int>(video.next), spec);
            video.frame->pts = video.next++;
            if (auto e = Encode(out, video, video.frame); !e.empty())
                return e;
        } else {
            if (sound.next >= samples) {
                soundDone = true;
                continue;
            }
            if (av_frame_make_writable(sound.frame) < 0)
                return "out of memory";
            PaintSound(*sound.frame, sound.next, spec.seconds);
            sound.frame->pts = sound.next;
            sound.next += sound.frame->nb_samples;
            if (auto e = Encode(out, sound, sound.frame); !e.empty())
                return e;
        }
    }
    // Encoders can hold packets back, so a null frame drains each one before the trailer completes
    // the file.
    if (auto e = Encode(out, video, nullptr); !e.empty())
        return e;
    if (spec.sound) {
        if (auto e = Encode(out, sound, nullptr); !e.empty())
            return e;
    }
    if (const int rc = av_write_trailer(out.format); rc < 0)
        return "cannot finish the MP4: " + AvText(rc);
    return {};
}

} // namespace

std::string SampleVideo::Write(const std::string& path, const SampleVideoSpec& spec) {
    av_log_set_level(AV_LOG_QUIET);
    std::string error = WriteAll(path, spec);
    // WriteAll has returned, so its Output has already closed the file.
    if (!error.empty())
        std::remove(path.c_str());
    return error;
}

} // namespace Media
