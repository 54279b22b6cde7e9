#include "forms/Bitmap.h"

#include <array>
#include <cstddef>
#include <vector>

#include "forms/Exception.h"

namespace {

// Raised wherever the bytes stop making sense; each public reader turns it into
// its own message.
struct Malformed {};

void require(bool condition) {
    if (!condition) throw Malformed{};
}

// Little-endian fields of a file, each read checked against its end, so a short
// or lying file cannot lead us past the last byte.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }

    void need(std::size_t at, std::size_t length) const { require(at <= data_.size() && length <= data_.size() - at); }

    std::span<const std::uint8_t> slice(std::size_t at, std::size_t length) const {
        need(at, length);
        return data_.subspan(at, length);
    }

    std::uint32_t u8(std::size_t at) const { return slice(at, 1)[0]; }
    std::uint32_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::span<const std::uint8_t> data_;
};

// Large enough for any glyph or icon, small enough that a forged header cannot
// ask for gigabytes.
constexpr std::int32_t maxDimension = 4096;

// The info header plus the colour table behind it: what the pixel rows need.
struct Dib {
    int width = 0;
    int height = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    std::vector<display::Color> palette;
    std::size_t end = 0;  // the first byte after the colour table
};

display::Color rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) { return red | green << 8 | blue << 16; }

bool knownHeaderSize(std::uint32_t size) {
    // The classic info header and its later, longer versions, which begin with
    // the same fields.
    constexpr std::array<std::uint32_t, 5> sizes{40, 52, 56, 108, 124};
    for (auto known : sizes) {
        if (size == known) return true;
    }
    return false;
}

bool supportedBitCount(std::uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

std::vector<display::Color> readPalette(const Bytes& file, std::size_t at, std::uint32_t count) {
    auto table = file.slice(at, std::size_t{count} * 4);
    std::vector<display::Color> palette;
    for (std::size_t i = 0; i < table.size(); i += 4) palette.push_back(rgb(table[i + 2], table[i + 1], table[i]));
    return palette;
}

// An icon's header counts the rows of the AND mask in its height too, so
// `storedHeightFactor` is 2 there and 1 in a bitmap. A negative height in a
// bitmap means the rows are stored top row first.
void readSize(const Bytes& file, std::size_t at, int storedHeightFactor, Dib& dib) {
    const std::int32_t width = file.i32(at + 4);
    const std::int32_t storedHeight = file.i32(at + 8);
    const std::int32_t heightLimit = maxDimension * storedHeightFactor;
    require(width > 0 && width <= maxDimension);
    require(storedHeight != 0 && storedHeight >= -heightLimit && storedHeight <= heightLimit &&
            storedHeight % storedHeightFactor == 0);
    dib.width = width;
    dib.height = (storedHeight < 0 ? -storedHeight : storedHeight) / storedHeightFactor;
    dib.topDown = storedHeight < 0;
}

// The table gives indexed pixels their colours; deeper pixels carry their own,
// and a table beside them is only a hint, skipped.
void readColourTable(const Bytes& file, std::size_t at, std::uint32_t coloursUsed, Dib& dib) {
    const std::uint32_t limit = dib.bitCount <= 8 ? 1u << dib.bitCount : 256;
    require(coloursUsed <= limit);
    const std::uint32_t count = coloursUsed != 0 || dib.bitCount > 8 ? coloursUsed : limit;
    if (dib.bitCount <= 8) {
        dib.palette = readPalette(file, at, count);
    } else {
        file.need(at, std::size_t{count} * 4);
    }
    dib.end = at + std::size_t{count} * 4;
}

Dib readDib(const Bytes& file, std::size_t at, int storedHeightFactor) {
    const std::uint32_t headerSize = file.u32(at);
    require(knownHeaderSize(headerSize));
    file.need(at, headerSize);
    require(file.u16(at + 12) == 1 && file.u32(at + 16) == 0);  // one plane, uncompressed
    Dib dib;
    readSize(file, at, storedHeightFactor, dib);
    dib.bitCount = file.u16(at + 14);
    require(supportedBitCount(dib.bitCount));
    readColourTable(file, at + headerSize, file.u32(at + 32), dib);
    return dib;
}

std::size_t rowStride(int width, unsigned bitCount) {
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

display::Color pixelAt(const Dib& dib, std::span<const std::uint8_t> row, std::size_t x) {
    if (dib.bitCount == 24) return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    if (dib.bitCount == 32) return rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    const std::size_t bit = x * dib.bitCount;
    const unsigned shift = 8 - dib.bitCount - bit % 8;
    const std::size_t index = (row[bit / 8] >> shift) & ((1u << dib.bitCount) - 1);
    require(index < dib.palette.size());
    return dib.palette[index];
}

display::Image decodePixels(const Bytes& file, const Dib& dib, std::size_t pixelsAt) {
    const std::size_t stride = rowStride(dib.width, dib.bitCount);
    auto rows = file.slice(pixelsAt, stride * static_cast<std::size_t>(dib.height));
    display::Image image{dib.width, dib.height, {}};
    image.pixels.resize(static_cast<std::size_t>(dib.width) * dib.height);
    for (int stored = 0; stored < dib.height; ++stored) {
        const int y = dib.topDown ? stored : dib.height - 1 - stored;
        auto row = rows.subspan(static_cast<std::size_t>(stored) * stride, stride);
        for (int x = 0; x < dib.width; ++x) {
            image.pixels[static_cast<std::size_t>(y) * dib.width + x] = pixelAt(dib, row, x);
        }
    }
    return image;
}

display::Image readBitmap(const Bytes& file) {
    require(file.u8(0) == 'B' && file.u8(1) == 'M');
    require(file.u32(2) <= file.size());
    const std::uint32_t pixelsAt = file.u32(10);
    const Dib dib = readDib(file, 14, 1);
    require(pixelsAt >= dib.end);
    return decodePixels(file, dib, pixelsAt);
}

// An icon directory entry: where one image's bytes lie, and how big it claims to be.
struct IconEntry {
    std::uint32_t area = 0;
    std::uint32_t bytesInRes = 0;
    std::uint32_t imageOffset = 0;
};

IconEntry readIconEntry(const Bytes& file, std::size_t at) {
    // A stored 0 stands for 256 pixels.
    const std::uint32_t width = file.u8(at) == 0 ? 256 : file.u8(at);
    const std::uint32_t height = file.u8(at + 1) == 0 ? 256 : file.u8(at + 1);
    return {width * height, file.u32(at + 8), file.u32(at + 12)};
}

// Of equally large images the one with the most bytes has the most colours.
IconEntry largestIconEntry(const Bytes& file) {
    require(file.u16(0) == 0 && file.u16(2) == 1);
    const std::uint32_t count = file.u16(4);
    require(count > 0);
    IconEntry best;
    for (std::uint32_t i = 0; i < count; ++i) {
        const IconEntry entry = readIconEntry(file, 6 + std::size_t{i} * 16);
        if (entry.area > best.area || (entry.area == best.area && entry.bytesInRes > best.bytesInRes)) {
            best = entry;
        }
    }
    return best;
}

display::Image readIcon(const Bytes& file) {
    const IconEntry entry = largestIconEntry(file);
    const Bytes image(file.slice(entry.imageOffset, entry.bytesInRes));
    const Dib dib = readDib(image, 0, 2);
    // Every pixel is shown, so the AND mask is not read; it must still be there
    // for the image to be whole.
    const std::size_t colourBytes = rowStride(dib.width, dib.bitCount) * static_cast<std::size_t>(dib.height);
    image.need(dib.end + colourBytes, rowStride(dib.width, 1) * static_cast<std::size_t>(dib.height));
    return decodePixels(image, dib, dib.end);
}

}  // namespace

display::Image ReadBitmapFile(std::span<const std::uint8_t> bytes) {
    try {
        return readBitmap(Bytes(bytes));
    } catch (const Malformed&) {
        throw Exception("Bitmap image is not valid");
    }
}

display::Image ReadIconFile(std::span<const std::uint8_t> bytes) {
    try {
        return readIcon(Bytes(bytes));
    } catch (const Malformed&) {
        throw Exception("Icon image is not valid");
    }
}
