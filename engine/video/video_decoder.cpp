/*
 * Decodes the best video stream of a file with FFmpeg into one RGBA buffer of fixed size. open
 * sets up demuxer and codec and converts the first picture; advanceTo then converts each picture
 * that has come due and leaves the next one decoded but unconverted until its time. Both steps
 * share a single frame that decodeNext fills and convert reads, so a waiting picture must be
 * converted before decoding goes on. Time runs forward only; an earlier time leaves the picture as
 * it is.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    bool flushing = false;

    // Pointers stay null until open reaches them, and each of these calls accepts null, so an open
    // that stopped half-way is released by the same path.
    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path& file) {
    // Replacing the old Impl frees the previous file and codec, so open can be used again on the
    // same decoder.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    ended_ = false;
    rgba_.clear();
    pendingPts_ = -1.0;
    int rc = avformat_open_input(&d.format, file.string().c_str(), nullptr, nullptr);
    if (rc < 0) {
        error_ = avError(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(d.format, nullptr)) < 0) {
        error_ = avError(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) {
        error_ = "no video stream";
        return false;
    }
    AVStream* stream = d.format->streams[d.stream];
    d.codec = avcodec_alloc_context3(codec);
    if (!d.codec || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0 ||
        (rc = avcodec_open2(d.codec, codec, nullptr)) < 0) {
        error_ = "cannot open the decoder";
        return false;
    }
    // These fix the output size for the whole file; convert scales pictures of any other size to
    // it.
    width_ = d.codec->width;
    height_ = d.codec->height;
    if (width_ <= 0 || height_ <= 0 || av_image_check_size(width_, height_, 0, nullptr) < 0) {
        error_ = "the video has no usable size";
        return false;
    }
    // A stream whose header names no pixel format (or one the scaler cannot read) would stop
    // the scaler on an assertion.
    if (!sws_isSupportedInput(d.codec->pix_fmt)) {
        error_ = "the video stream has no pixel format that can be read";
        return false;
    }
    d.timeBase = av_q2d(stream->time_base);
    // The container counts in AV_TIME_BASE units of a microsecond, the stream in its own time
    // base: 5000000 of the first, or 450000 ticks of 1/90000 s, both give 5 seconds. With neither
    // known the duration is 0.
    if (d.format->duration > 0) {
        duration_ = static_cast<double>(d.format->duration) / AV_TIME_BASE;
    } else if (stream->duration > 0) {
        duration_ = static_cast<double>(stream->duration) * d.timeBase;
    } else {
        duration_ = 0.0;
    }
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.packet || !d.frame) {
        error_ = "out of memory";
        return false;
    }
    // The first picture is decoded at once, so a player shows something from its first frame
    // and a file that opens but does not decode is found out before it plays.
    double pts = 0.0;
    if (!decodeNext(pts) || !convert()) {
        if (error_.empty()) error_ = "no decodable frame";
        return false;
    }
    return true;
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more, since one
// packet may yield no picture or several. False means the end or an error, and only an error sets
// error_.
bool VideoDecoder::decodeNext(double& pts) {
    Impl& d = *impl_;
    while (true) {
        int rc = avcodec_receive_frame(d.codec, d.frame);
        if (rc == 0) {
            int64_t stamp = d.frame->best_effort_timestamp;
            // A picture without a timestamp counts as time 0 and so is due at once.
            pts = stamp == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(stamp) * d.timeBase;
            return true;
        }
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) {
            error_ = avError(rc);
            return false;
        }
        // After the drain request no more input follows, so a decoder that still asks for some has
        // nothing left to give.
        if (d.flushing) return false;
        rc = av_read_frame(d.format, d.packet);
        if (rc < 0) {
            // Any read failure, not just the end of the file, is taken as the end of input;
            // pictures still held are delivered first.
            d.flushing = true;
            avcodec_send_packet(d.codec, nullptr);  // drain what the decoder still holds
            continue;
        }
        if (d.packet->stream_index == d.stream) {
            rc = avcodec_send_packet(d.codec, d.packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(d.packet);
                error_ = avError(rc);
                return false;
            }
        }
        // Packets of other streams pass here too: av_read_frame hands over a reference each time,
        // which would otherwise leak.
        av_packet_unref(d.packet);
    }
}

bool VideoDecoder::convert() {
    Impl& d = *impl_;
    // Each picture is checked on its own: a stream may change its format or size part-way.
    const auto format = static_cast<AVPixelFormat>(d.frame->format);
    if (!sws_isSupportedInput(format) || d.frame->width <= 0 || d.frame->height <= 0) {
        error_ = "a picture of the video has no pixel format that can be read";
        return false;
    }
    // The scaler is kept while size and format stay the same and replaced when they change, so the
    // returned pointer has to be stored.
    d.scaler =
        sws_getCachedContext(d.scaler, d.frame->width, d.frame->height, format, width_, height_,
                             AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        error_ = "the video's pictures cannot be converted";
        return false;
    }
    // Rows are packed at four bytes a pixel: 640 by 360 needs 921600 bytes, 2560 to a row.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    uint8_t* planes[4] = {rgba_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, planes, strides);
    ++frameNumber_;
    return true;
}

// With the picture at 0.00 shown by open and others at 0.04 and 0.08, advanceTo(0.05) converts the
// one at 0.04 and leaves 0.08 pending. If several are due, each is converted in turn and the
// latest stays in rgba_.
bool VideoDecoder::advanceTo(double seconds) {
    if (!impl_ || ended_) return false;
    while (true) {
        if (pendingPts_ >= 0.0) {
            if (pendingPts_ > seconds) break;
            pendingPts_ = -1.0;
            // The decoder's frame is the one that just came due.
            if (!convert()) {
                ended_ = true;
                break;
            }
        }
        double pts = 0.0;
        if (!decodeNext(pts)) {
            // Later calls return false at once, while rgba_ keeps the last converted picture.
            ended_ = true;
            break;
        }
        pendingPts_ = pts;
    }
    return !ended_;
}

}  // namespace engine
