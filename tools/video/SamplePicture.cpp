/*
 * Draws a diagonal colour gradient with three soft discs of light and saves it as PNG or JPEG
 * through libavcodec. Write hands the path to Encode, which picks the codec from the extension,
 * has Rgba paint the pixels, and copies or converts them into the encoder's frame. Errors travel
 * back as text, and an empty string means success.
 */
#include "tools/video/SamplePicture.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Media {
namespace {

std::uint8_t Channel(std::uint32_t rgb, int shift) { return static_cast<std::uint8_t>((rgb >> shift) & 0xff); }

// The cast drops the fraction, so 254.9 becomes 254.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Full-range YUV 4:2:0 for the JPEG encoder.
void FillYuv(AVFrame& f, const std::vector<std::uint8_t>& rgba) {
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
            f.data[0][y * f.linesize[0] + x] = Clamp(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
            // Chroma has half the resolution both ways; each 2x2 block takes its colour from its
            // top-left pixel, not from an average.
            if (y % 2 == 0 && x % 2 == 0) {
                f.data[1][(y / 2) * f.linesize[1] + x / 2] =
                    Clamp(128 - 0.168736 * p[0] - 0.331264 * p[1] + 0.5 * p[2]);
                f.data[2][(y / 2) * f.linesize[2] + x / 2] =
                    Clamp(128 + 0.5 * p[0] - 0.418688 * p[1] - 0.081312 * p[2]);
            }
        }
    }
}

std::string Encode(const std::string& path, const SamplePictureSpec& spec, std::vector<std::uint8_t>& bytes) {
    const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    if (!jpeg && !EndsWith(path, ".png"))
        return "only .png, .jpg and .jpeg pictures are made";
    if (spec.width < 2 || spec.height < 2 || spec.width > 4096 || spec.height > 4096)
        return "picture size out of range";
    const AVCodec* codec = avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_PNG);
    if (!codec)
        return "no picture encoder";
    // Owns the codec objects, so each early return below releases them. The libav free functions
    // accept null, which covers a context or frame that was never allocated.
    struct Held {
        AVCodecContext* c = nullptr;
        AVFrame* f = av_frame_alloc();
        AVPacket* p = av_packet_alloc();
        ~Held() {
            av_packet_free(&p);
            av_frame_free(&f);
            avcodec_free_context(&c);
        }
    } h;
    h.c = avcodec_alloc_context3(codec);
    if (!h.c || !h.f || !h.p)
        return "out of memory";
    const AVPixelFormat format = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_RGBA;
    h.c->width = spec.width;
    h.c->height = spec.height;
    h.c->pix_fmt = format;
    h.c->time_base = AVRational{1, 25};
    if (jpeg) {
        // Selects a fixed quantiser instead of a bit rate; the same quality is set on the frame
        // further down.
        h.c->flags |= AV_CODEC_FLAG_QSCALE;
        h.c->global_quality = FF_QP2LAMBDA * 3;
    }
    if (avcodec_open2(h.c, codec, nullptr) < 0)
        return "cannot open the picture encoder";
    h.f->format = format;
    h.f->width = spec.width;
    h.f->height = spec.height;
    if (jpeg)
        h.f->quality = h.c->global_quality;
    // The buffer size is worked out from the format, width and height, so those must be set first.
    if (av_frame_get_buffer(h.f, 0) < 0)
        return "out of memory";
    const auto rgba = SamplePicture::Rgba(spec);
    if (jpeg) {
        FillYuv(*h.f, rgba);
    } else {
        // Rows are copied one at a time because linesize may be larger than width * 4 through
        // alignment padding.
        for (int y = 0; y < spec.height; ++y)
            std::copy_n(&rgba[static_cast<std::size_t>(y) * spec.width * 4], spec.width * 4,
                        h.f->data[0] + y * h.f->linesize[0]);
    }
    // The null frame starts draining, so the encoder gives out its packet without waiting for more
    // input.
    if (avcodec_send_frame(h.c, h.f) < 0 || avcodec_send_frame(h.c, nullptr) < 0)
        return "encoding the picture failed";
    if (avcodec_receive_packet(h.c, h.p) < 0)
        return "encoding the picture failed";
    bytes.assign(h.p->data, h.p->data + h.p->size);
    return {};
}

} // namespace

std::vector<std::uint8_t> SamplePicture::Rgba(const SamplePictureSpec& spec) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(spec.width) * spec.height * 4);
    // Each row is a disc's centre x, centre y and radius; x is a fraction of the width, y and the
    // radius are fractions of the height.
    const double discs[3][3] = {{0.25, 0.35, 0.18}, {0.7, 0.6, 0.25}, {0.5, 0.85, 0.12}};
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const double u = static_cast<double>(x) / spec.width;
            const double v = static_cast<double>(y) / spec.height;
            const double t = (u + v) / 2;
            double light = 0;
            for (const auto& d : discs) {
                // Rescales x to units of height so the discs stay round: at 200x100, a tenth of
                // the width is 0.2.
                const double dx = (u - d[0]) * spec.width / spec.height;
                const double dy = v - d[1];
                // Light is 0.35 at a disc's centre and falls evenly to zero at its edge;
                // overlapping discs add up. A centre thus adds about 89 to each channel before
                // clamping.
                light += std::fmax(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / d[2]) * 0.35;
            }
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * spec.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 take red, green and blue in turn from a 0xRRGGBB colour.
                const int shift = 16 - 8 * c;
                const double blend = Channel(spec.from, shift) * (1 - t) + Channel(spec.to, shift) * t;
                p[c] = Clamp(blend + 255 * light);
            }
            p[3] = 255;
        }
    }
    return out;
}

std::string SamplePicture::Write(const std::string& path, const SamplePictureSpec& spec) {
    std::vector<std::uint8_t> bytes;
    if (auto error = Encode(path, spec, bytes); !error.empty())
        return error;
    // Opened only after encoding has succeeded, so a failed encode leaves an existing file as it
    // was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file ? std::string() : "cannot write " + path;
}

} // namespace Media
