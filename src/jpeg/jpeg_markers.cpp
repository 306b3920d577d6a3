// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The marker walk of a JPEG stream: segment lengths, scan data and the end of
// image, in one pass over the bytes.
#include "jpeg/jpeg_markers.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace velmora::jpeg {

namespace {

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStuffedZero = 0x00;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kRestartInterval = 0xDD;
constexpr unsigned char kFirstRestart = 0xD0;
constexpr unsigned char kLastRestart = 0xD7;
constexpr unsigned char kTemporary = 0x01;

std::string MarkerName(unsigned char marker) {
    std::array<char, 8> name{};
    std::snprintf(name.data(), name.size(), "0xFF%02X", marker);
    return name.data();
}

bool IsRestart(unsigned char marker) {
    return marker >= kFirstRestart && marker <= kLastRestart;
}

// The start-of-frame markers: 0xC0 to 0xCF but for the table markers 0xC4
// (Huffman), 0xC8 (reserved) and 0xCC (arithmetic coding).
bool IsStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Progressive frames refine their components over any number of scans.
bool IsProgressive(unsigned char marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

class MarkerWalk {
public:
    explicit MarkerWalk(QByteArrayView stream)
        : bytes_(reinterpret_cast<const unsigned char*>(stream.data())),
          size_(static_cast<std::size_t>(stream.size())) {}

    std::optional<std::string> Run() {
        if (size_ < 2 || bytes_[0] != kMarkerPrefix || bytes_[1] != kStartOfImage) {
            return "no start-of-image marker";
        }
        at_ = 2;
        for (;;) {
            const std::optional<unsigned char> marker = NextMarker();
            if (!marker) {
                return fault_;
            }
            if (*marker == kEndOfImage) {
                return EndOfImage();
            }
            if (FrameComplete()) {
                return "marker " + MarkerName(*marker) + " after the last scan";
            }
            if (*marker == kStartOfImage || *marker == kTemporary || IsRestart(*marker)) {
                return "misplaced marker " + MarkerName(*marker);
            }
            if (!Segment(*marker)) {
                return fault_;
            }
        }
    }

private:
    // Reads the marker at the current place, after any fill bytes.
    std::optional<unsigned char> NextMarker() {
        if (at_ >= size_) {
            return Fault("the stream ends before its end-of-image marker");
        }
        if (bytes_[at_] != kMarkerPrefix) {
            return Fault("bytes outside any segment at offset " + std::to_string(at_));
        }
        while (at_ < size_ && bytes_[at_] == kMarkerPrefix) {
            ++at_;
        }
        if (at_ >= size_) {
            return Fault("the stream ends before its end-of-image marker");
        }
        return bytes_[at_++];
    }

    std::optional<std::string> EndOfImage() const {
        if (scannedComponents_ == 0) {
            return "no picture data before the end-of-image marker";
        }
        if (!progressive_ && scannedComponents_ < frameComponents_) {
            return "the end of image comes before every component was scanned";
        }
        if (at_ != size_) {
            return "data after the end-of-image marker";
        }
        return std::nullopt;
    }

    // A sequential frame is complete once each of its components has been
    // in a scan; only the end of image may follow.
    bool FrameComplete() const {
        return !progressive_ && frameComponents_ > 0 && scannedComponents_ >= frameComponents_;
    }

    // A marker segment: its length, and what the walk needs of its contents.
    bool Segment(unsigned char marker) {
        if (size_ - at_ < 2) {
            return Failed("the stream ends inside the segment of marker " + MarkerName(marker));
        }
        const std::size_t length = (std::size_t(bytes_[at_]) << 8) | bytes_[at_ + 1];
        if (length < 2 || length > size_ - at_) {
            return Failed("the segment of marker " + MarkerName(marker) +
                          " runs past the end of the stream");
        }
        const unsigned char* contents = bytes_ + at_ + 2;
        const std::size_t contentLength = length - 2;
        at_ += length;
        if (IsStartOfFrame(marker)) {
            return StartOfFrame(marker, contents, contentLength);
        }
        if (marker == kRestartInterval && contentLength >= 2) {
            restartInterval_ = (unsigned(contents[0]) << 8) | contents[1];
        }
        if (marker == kStartOfScan) {
            return StartOfScan(contents, contentLength) && SkipScanData();
        }
        return true;
    }

    // Precision, height, width and the number of components.
    bool StartOfFrame(unsigned char marker, const unsigned char* contents, std::size_t length) {
        if (frameComponents_ > 0) {
            return Failed("a second start-of-frame marker " + MarkerName(marker));
        }
        if (length < 6 || contents[5] == 0) {
            return Failed("a frame without components");
        }
        frameComponents_ = contents[5];
        progressive_ = IsProgressive(marker);
        return true;
    }

    bool StartOfScan(const unsigned char* contents, std::size_t length) {
        if (frameComponents_ == 0) {
            return Failed("a scan before the start of frame");
        }
        if (length < 1 || contents[0] == 0) {
            return Failed("a scan without components");
        }
        scannedComponents_ += contents[0];
        return true;
    }

    // The entropy-coded data of a scan ends at the first marker that is
    // neither a stuffed zero nor a restart marker; the walk goes on there.
    bool SkipScanData() {
        unsigned nextRestart = 0;
        for (;;) {
            const void* found = std::memchr(bytes_ + at_, kMarkerPrefix, size_ - at_);
            if (found == nullptr) {
                return Failed("the stream ends inside the picture data");
            }
            const std::size_t prefix =
                std::size_t(static_cast<const unsigned char*>(found) - bytes_);
            if (prefix + 1 >= size_) {
                return Failed("the stream ends inside the picture data");
            }
            const unsigned char next = bytes_[prefix + 1];
            if (next == kStuffedZero) {
                at_ = prefix + 2;
            } else if (next == kMarkerPrefix) {
                at_ = prefix + 1; // a fill byte before a marker
            } else if (IsRestart(next)) {
                if (restartInterval_ == 0) {
                    return Failed("restart marker " + MarkerName(next) +
                                  " in picture data without restart interval");
                }
                if (next != kFirstRestart + nextRestart) {
                    return Failed("restart marker " + MarkerName(next) + " out of order");
                }
                nextRestart = (nextRestart + 1) % 8;
                at_ = prefix + 2;
            } else {
                at_ = prefix;
                return true;
            }
        }
    }

    std::nullopt_t Fault(std::string what) {
        fault_ = std::move(what);
        return std::nullopt;
    }
    bool Failed(std::string what) {
        fault_ = std::move(what);
        return false;
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::string fault_;
    unsigned frameComponents_ = 0;
    unsigned scannedComponents_ = 0;
    bool progressive_ = false;
    unsigned restartInterval_ = 0;
};

} // namespace

std::optional<std::string> FindJpegStructureFault(QByteArrayView stream) {
    return MarkerWalk(stream).Run();
}

} // namespace velmora::jpeg
