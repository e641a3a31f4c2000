#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// What one conversion job writes. A fixed binary layout shared with the program, which
// zero-fills it before setting fields.
struct EncodeSettings
{
    int32_t isDvd; // 1: a DVD-compliant MPEG program stream
    int32_t padding0;
    int64_t startTime; // milliseconds of the source
    int64_t endTime;   // milliseconds; not after startTime means to the end
    char reserved0[24];
    int32_t width; // 0 x 0: the source size
    int32_t height;
    int32_t videoBitrate;  // bits per second; 0: the encoder's default
    int32_t frameRate;     // thousandths of a frame per second; 0: the source rate
    char videoEncoder[32]; // NUL-terminated; blank: no video stream
    int32_t sampleRate;    // 0: the source rate
    int32_t channels;      // 0: the source count
    int32_t audioBitrate;
    int32_t bitsPerSample;
    int32_t reserved1;
    char audioEncoder[28]; // NUL-terminated; blank: the container's usual codec
};

static_assert(sizeof(EncodeSettings) == 144, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, isDvd) == 0, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, startTime) == 8, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, endTime) == 16, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, reserved0) == 24, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, width) == 48, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, height) == 52, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, videoBitrate) == 56, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, frameRate) == 60, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, videoEncoder) == 64, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, sampleRate) == 96, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, channels) == 100, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, audioBitrate) == 104, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, bitsPerSample) == 108, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, reserved1) == 112, "EncodeSettings layout");
static_assert(offsetof(EncodeSettings, audioEncoder) == 116, "EncodeSettings layout");

// Copies a codec name into one of the record's name fields. A name that does not fit is cut at
// the field's end (the NUL always fits) and the call returns false.
template <size_t N> bool setCodecName(char (&field)[N], const char *name)
{
    size_t i = 0;
    for (; name && name[i] && i + 1 < N; ++i)
        field[i] = name[i];
    const bool fits = !name || name[i] == '\0';
    for (; i < N; ++i)
        field[i] = '\0';
    return fits;
}

static_assert(std::is_trivial_v<EncodeSettings>, "EncodeSettings is zero-filled and copied as bytes");
