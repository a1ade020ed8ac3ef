/*
 * Decodes a binary P6 picture held in memory into an RGB888 image. The magic is checked first,
 * then HeaderReader yields width, height, maximum and the closing blank in that order, and what
 * remains is the pixels. The sizes are checked before the image is allocated, and a failed check
 * gives a null image.
 */
#include "desktop/netpbm_image.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>

namespace desktop {

namespace {

// Wider or taller than this is no picture of a form.
constexpr long kLargestSide = 8192;

// A cursor that moves forward over bytes it does not own: they must outlive the reader.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : bytes_(bytes) {}

    // The next number of the header, after blanks and "#" comments.
    std::optional<long> number() {
        skipBlanksAndComments();
        long value = 0;
        std::size_t digits = 0;
        while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_]))) {
            value = value * 10 + (bytes_[at_++] - '0');
            // Stopping past 32768 keeps the multiplication from overflowing however many digits
            // follow.
            if (value > kLargestSide * 4) return std::nullopt;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    // The one blank that ends the header; the pixels follow it.
    bool endOfHeader() {
        // Takes exactly one blank: the first pixel byte may itself have the value of a blank.
        if (at_ >= bytes_.size() || !std::isspace(static_cast<unsigned char>(bytes_[at_]))) return false;
        ++at_;
        return true;
    }

    std::string_view rest() const { return bytes_.substr(at_); }

private:
    void skipBlanksAndComments() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
            } else if (std::isspace(static_cast<unsigned char>(bytes_[at_]))) {
                ++at_;
            } else {
                break;
            }
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

QImage decodeNetpbmColour(std::string_view bytes) {
    if (!bytes.starts_with("P6")) return {};
    HeaderReader header(bytes.substr(2));
    const auto width = header.number();
    const auto height = header.number();
    const auto maximum = header.number();
    if (!width || !height || !maximum || !header.endOfHeader()) return {};
    if (*width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide || *maximum != 255) return {};
    const auto lineBytes = static_cast<std::size_t>(*width) * 3;
    const std::string_view pixels = header.rest();
    // Bytes beyond the last row are ignored.
    if (pixels.size() < lineBytes * static_cast<std::size_t>(*height)) return {};
    QImage image(static_cast<int>(*width), static_cast<int>(*height), QImage::Format_RGB888);
    if (image.isNull()) return {};
    // Copied row by row because QImage aligns its rows to four bytes: two pixels take 6 bytes in
    // the file but 8 in the image.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.data() + lineBytes * static_cast<std::size_t>(y), lineBytes);
    return image;
}

}  // namespace desktop
