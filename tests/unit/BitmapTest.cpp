/*
 * Tests the bitmap and icon readers against shipped assets and against files built here byte by
 * byte. Dib describes an image, and dibBytes writes its info header, palette and padded rows.
 * bmpFile wraps those bytes in a file header, and icoFile wraps them in an icon directory. The
 * damage helpers corrupt one field of a valid file, or truncate it, and each reader must then
 * throw its single error message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "forms/Bitmap.h"
#include "support/ErrorOf.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using display::Color;

// Colours are 0xBBGGRR, so red is the low byte and blue the high one.
constexpr Color black = 0x000000;
constexpr Color olive = 0x008080;
constexpr Color darkGrey = 0x7F7F7F;
constexpr Color lightGrey = 0xBFBFBF;
constexpr Color white = 0xFFFFFF;
constexpr Color red = 0x0000FF;
constexpr Color green = 0x008000;
constexpr Color lime = 0x00FF00;
constexpr Color blue = 0xFF0000;
constexpr Color yellow = 0x00FFFF;

// A missing file fails the test through a non-fatal check and yields an empty vector.
Bytes readAsset(const std::string& relative) {
    std::ifstream in(std::string(VORLANTA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The top byte is cast before the shift by 24 because a promoted int would overflow at 255 << 24.
std::uint32_t le32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint32_t le16(const Bytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// Appends little-endian values low byte first; put32 writes the low half and then the high half.
void put16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back(value >> 8 & 0xFF);
}
void put32(Bytes& bytes, std::uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
// These overwrite bytes already in place, for patching header fields after they are written.
void set16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = value & 0xFF;
    bytes[at + 1] = value >> 8 & 0xFF;
}
void set32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    set16(bytes, at, value & 0xFFFF);
    set16(bytes, at + 2, value >> 16);
}

// Collects the distinct colours of a rectangle given as x, y, width and height, so whole regions
// can be compared without listing pixels.
std::set<Color> coloursIn(const display::Image& image, display::Rect area) {
    std::set<Color> colours;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) colours.insert(image.at(x, y));
    }
    return colours;
}

// A device-independent bitmap to build fixtures from: rows as stored in the
// file (bottom row first unless the height is negative), without their padding.
struct Dib {
    // Rows hold the packed pixel bytes; dibBytes adds the padding to 4 bytes itself.
    int width = 0;
    int height = 0;
    int bitCount = 0;
    // Colours as 0xBBGGRR; the list is left empty for 24- and 32-bit images.
    std::vector<Color> palette;
    std::vector<Bytes> rows;
    // 40 is the info header size; a larger value such as 124 makes dibBytes pad the header with
    // zeros.
    std::uint32_t headerSize = 40;
};

// The height field is a parameter because an icon stores twice the image height, for the colour
// rows and the mask.
Bytes dibBytes(const Dib& dib, int heightField) {
    Bytes out;
    put32(out, dib.headerSize);
    put32(out, static_cast<std::uint32_t>(dib.width));
    put32(out, static_cast<std::uint32_t>(heightField));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(dib.bitCount));
    // Six zero fields: compression, image size, the two resolutions, colours used and important
    // colours.
    for (int field = 0; field < 6; ++field) put32(out, 0);
    // The later, longer headers only add fields the reader has no use for.
    set32(out, 32, static_cast<std::uint32_t>(dib.palette.size()));
    // Resizing to headerSize fills a longer header with zeros after the 40 bytes already written.
    out.resize(dib.headerSize);
    // Each colour is swapped into the file's blue, green, red, zero order. For example, red
    // 0x0000FF becomes 0xFF0000, stored as the bytes 00 00 FF 00.
    for (Color colour : dib.palette) put32(out, (colour >> 16 & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16);
    for (Bytes row : dib.rows) {
        // The row is a copy, padded to a multiple of 4 bytes: a 1-byte row becomes 4 and a 6-byte
        // row becomes 8.
        row.resize((row.size() + 3) / 4 * 4);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes bmpFile(const Dib& dib) {
    const Bytes body = dibBytes(dib, dib.height);
    Bytes out{'B', 'M'};
    // The file size is the 14-byte file header plus the body.
    put32(out, static_cast<std::uint32_t>(14 + body.size()));
    put32(out, 0);
    // The pixel offset skips the file header, the info header and 4 bytes per palette entry; for
    // the Preview glyph that is 14 + 40 + 64 = 118.
    put32(out, static_cast<std::uint32_t>(14 + dib.headerSize + 4 * dib.palette.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// An icon holding the given images, each with an all-clear AND mask.
Bytes icoFile(const std::vector<Dib>& images) {
    Bytes out;
    // Icon directory: reserved 0, type 1, then the image count.
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(images.size()));
    std::vector<Bytes> bodies;
    for (const Dib& dib : images) {
        Bytes body = dibBytes(dib, 2 * dib.height);
        // One all-zero mask row of 4 bytes per pixel row, which covers a 1-bit mask up to 32
        // pixels wide, so no pixel is masked.
        body.resize(body.size() + static_cast<std::size_t>(dib.height) * 4);
        bodies.push_back(body);
    }
    // Image data starts after the 6-byte directory and one 16-byte entry per image; the offset
    // then moves past each body in turn.
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Width and height are single bytes in an entry, so these fixtures must stay below 256
        // pixels.
        out.push_back(static_cast<std::uint8_t>(images[i].width));
        out.push_back(static_cast<std::uint8_t>(images[i].height));
        // One zero word covers the colour count and the reserved byte; the plane count 1 follows.
        put16(out, 0);
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(images[i].bitCount));
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += bodies[i].size();
    }
    for (const Bytes& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The Preview glyph, upside down in the file: the rows reversed and the height negative.
Bytes storedTopDown(Bytes file) {
    // Pixels start at 118, and a row of 32 pixels at 4 bits takes 16 bytes.
    constexpr std::size_t pixelsAt = 118;
    constexpr std::size_t stride = 16;
    // Offset 22 is the height field; a negative height marks the rows as stored top row first.
    set32(file, 22, static_cast<std::uint32_t>(-16));
    std::vector<Bytes> rows;
    for (std::size_t row = 0; row < 16; ++row) {
        rows.emplace_back(file.begin() + pixelsAt + row * stride, file.begin() + pixelsAt + (row + 1) * stride);
    }
    // The rows are first copied out and reversed, then written back, so that no row is overwritten
    // before it has been read.
    std::reverse(rows.begin(), rows.end());
    for (std::size_t row = 0; row < 16; ++row)
        std::copy(rows[row].begin(), rows[row].end(), file.begin() + pixelsAt + row * stride);
    return file;
}

TEST(BitmapPreviewGlyph, HasTheDialogsHeaderAndPalette) {
    const Bytes file = readAsset("settings/Preview.bmp");
    ASSERT_EQ(file.size(), 376u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields32{
        {2, 376}, {10, 118}, {14, 40}, {18, 32}, {22, 16}, {30, 0}, {34, 0}, {38, 2834}, {42, 2834}, {46, 0}, {50, 0}};
    // Offsets 38 and 42 hold 2834 pixels per metre; 46 and 50 are colour counts, where 0 means the
    // full 16.
    for (auto [at, value] : fields32) EXPECT_EQ(le32(file, at), value) << "offset " << at;
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields16{{6, 0}, {8, 0}, {26, 1}, {28, 4}};
    for (auto [at, value] : fields16) EXPECT_EQ(le16(file, at), value) << "offset " << at;

    // Blue, green, red, 0 for each of the 16 colours.
    const Bytes palette{
        0,   0,   0,   0,  // black
        0,   0,   128, 0,  // maroon
        0,   128, 0,   0,  // green
        0,   128, 128, 0,  // olive
        128, 0,   0,   0,  // navy
        128, 0,   128, 0,  // purple
        128, 128, 0,   0,  // teal
        127, 127, 127, 0,  // dark grey
        191, 191, 191, 0,  // light grey
        0,   0,   255, 0,  // red
        0,   255, 0,   0,  // lime
        0,   255, 255, 0,  // yellow
        255, 0,   0,   0,  // blue
        255, 0,   255, 0,  // fuchsia
        255, 255, 0,   0,  // aqua
        255, 255, 255, 0,  // white
    };
    // The palette fills bytes 54 to 118: 16 entries of 4 bytes.
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 118), palette);
    // 16 rows of 16 bytes run from 118 to 374, and the last two bytes are zero padding.
    EXPECT_EQ(file[374], 0);
    EXPECT_EQ(file[375], 0);
}

TEST(BitmapPreviewGlyph, ShowsALitBulbThenAGreyOneOnOlive) {
    const display::Image glyph = ReadBitmapFile(readAsset("settings/Preview.bmp"));
    ASSERT_EQ(glyph.width, 32);
    ASSERT_EQ(glyph.height, 16);
    // y = 15 is the bottom row in the decoded image, whose pixels run top row first.
    EXPECT_EQ(glyph.at(0, 15), olive);
    EXPECT_EQ(coloursIn(glyph, {0, 0, 16, 16}), (std::set<Color>{black, olive, darkGrey, lightGrey, yellow, white}));
    EXPECT_EQ(coloursIn(glyph, {16, 0, 16, 16}), (std::set<Color>{olive, darkGrey, white}));
}

// Each 36-pixel-wide image holds two 18-pixel glyphs; only the first one uses the mark colour.
TEST(BitmapStockGlyphs, AreTwoEighteenPixelImagesOnOlive) {
    const std::vector<std::pair<std::string, Color>> glyphs{{"platform/forms/glyphs/bkOK.bmp", green},
                                                            {"platform/forms/glyphs/bkCancel.bmp", red}};
    for (const auto& [path, mark] : glyphs) {
        SCOPED_TRACE(path);
        const display::Image glyph = ReadBitmapFile(readAsset(path));
        ASSERT_EQ(glyph.width, 36);
        ASSERT_EQ(glyph.height, 18);
        EXPECT_EQ(glyph.at(0, 17), olive);
        EXPECT_EQ(coloursIn(glyph, {0, 0, 18, 18}), (std::set<Color>{olive, mark}));
        EXPECT_EQ(coloursIn(glyph, {18, 0, 18, 18}), (std::set<Color>{olive, darkGrey, white}));
    }
}

TEST(BitmapIcon, IsARedFigureAndBlueLettersOnBlack) {
    const display::Image icon = ReadIconFile(readAsset("app/MAINICON.ico"));
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    EXPECT_EQ(icon.at(0, 0), black);
    EXPECT_EQ(coloursIn(icon, {0, 0, 32, 24}), (std::set<Color>{black, red}));
    EXPECT_EQ(coloursIn(icon, {0, 24, 16, 8}), (std::set<Color>{black, blue}));
    EXPECT_EQ(coloursIn(icon, {16, 24, 16, 8}), (std::set<Color>{black}));
}

struct Fixture {
    std::string name;
    Bytes file;
    int width;
    int height;
    std::vector<Color> pixels;  // top row first
};

TEST(BitmapRead, DecodesEveryDepth) {
    // Each Dib lists its rows bottom first. In the 1-bit case the second row, 0110, is the top row
    // and gives red, blue, blue, while 1000 is the bottom row and gives blue, red, red. In the
    // 24-bit case FF 00 00 decodes as blue, and 01 02 03 decodes as 0x010203.
    const std::vector<Fixture> fixtures{
        // Bits run from the high end; a row of 3 pixels still takes 4 bytes.
        {"1-bit",
         bmpFile({3, 2, 1, {red, blue}, {{0b1000'0000}, {0b0110'0000}}}),
         3,
         2,
         {red, blue, blue, blue, red, red}},
        {"4-bit, high nibble first", bmpFile({3, 1, 4, {black, red, blue}, {{0x21, 0x00}}}), 3, 1, {blue, red, black}},
        {"4-bit after a long header", bmpFile({2, 1, 4, {black, yellow}, {{0x10}}, 124}), 2, 1, {yellow, black}},
        {"8-bit with a short palette",
         bmpFile({2, 2, 8, {olive, white, green}, {{2, 0}, {1, 2}}}),
         2,
         2,
         {white, green, green, olive}},
        // Blue, green, red per pixel; 6 bytes of a row padded to 8.
        {"24-bit",
         bmpFile({2, 2, 24, {}, {{1, 2, 3, 4, 5, 6}, {0xFF, 0, 0, 0, 0xFF, 0}}}),
         2,
         2,
         {blue, lime, 0x010203, 0x040506}},
        {"32-bit ignores the fourth byte",
         bmpFile({1, 2, 32, {}, {{0x30, 0x20, 0x10, 0xFF}, {0, 0, 0xFF, 0x80}}}),
         1,
         2,
         {red, 0x302010}},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const display::Image image = ReadBitmapFile(fixture.file);
        EXPECT_EQ(image.width, fixture.width);
        EXPECT_EQ(image.height, fixture.height);
        EXPECT_EQ(image.pixels, fixture.pixels);
    }
}

// Reversing the rows and negating the height must cancel each other out, so both files decode to
// the same pixels.
TEST(BitmapRead, TopDownAndBottomUpGiveTheSameImage) {
    const Bytes bottomUp = readAsset("settings/Preview.bmp");
    const display::Image expected = ReadBitmapFile(bottomUp);
    const display::Image topDown = ReadBitmapFile(storedTopDown(bottomUp));
    EXPECT_EQ(topDown.width, expected.width);
    EXPECT_EQ(topDown.height, expected.height);
    EXPECT_EQ(topDown.pixels, expected.pixels);
}

// A named corruption, applied to a copy of a valid file.
struct Damage {
    std::string name;
    std::function<void(Bytes&)> apply;
};

// The factories capture their arguments by value, so each damage can be applied later to any
// number of copies.
std::function<void(Bytes&)> truncateTo(std::size_t size) {
    return [size](Bytes& file) { file.resize(size); };
}
std::function<void(Bytes&)> write32(std::size_t at, std::uint32_t value) {
    return [at, value](Bytes& file) { set32(file, at, value); };
}
std::function<void(Bytes&)> write16(std::size_t at, std::uint32_t value) {
    return [at, value](Bytes& file) { set16(file, at, value); };
}

// Each damage is applied to a fresh copy of the valid file, so damages never combine; the error
// text that ErrorOf reports for the read must equal the message.
void expectEachRejected(const Bytes& valid, const std::vector<Damage>& damages,
                        const std::function<void(const Bytes&)>& read, const std::string& message) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes file = valid;
        damage.apply(file);
        EXPECT_EQ(ErrorOf([&] { read(file); }), message);
    }
}

// A pixel offset of 377 points past the 376-byte file. A colour count of 17 exceeds the 16 that 4
// bits can index. A count of 4 leaves the glyph's indices, such as 11 for yellow, outside the
// palette. 0x80000000 is the height with no positive counterpart.
TEST(BitmapRead, RejectsMalformedFiles) {
    // Offsets into the Preview glyph: file header 0..14, info header 14..54,
    // palette 54..118, pixels 118..374, padding 374..376.
    const std::vector<Damage> damages{
        {"empty", truncateTo(0)},
        {"cut in the magic", truncateTo(1)},
        {"cut in the file header", truncateTo(10)},
        {"cut after the file header", truncateTo(14)},
        {"cut in the header size", truncateTo(16)},
        {"cut in the info header", truncateTo(40)},
        {"cut after the info header", truncateTo(54)},
        {"cut in the palette", truncateTo(100)},
        {"cut after the palette", truncateTo(118)},
        {"cut in the pixels", truncateTo(300)},
        {"cut before the padding", truncateTo(374)},
        {"bad magic", [](Bytes& file) { file[1] = 'A'; }},
        {"pixel offset past the end", write32(10, 377)},
        {"pixel offset inside the palette", write32(10, 100)},
        {"pixel offset near 4 GiB", write32(10, 0xFFFFFFF0)},
        {"core header", write32(14, 12)},
        {"unknown header size", write32(14, 44)},
        {"zero width", write32(18, 0)},
        {"negative width", write32(18, static_cast<std::uint32_t>(-32))},
        {"huge width", write32(18, 100000)},
        {"zero height", write32(22, 0)},
        {"huge height", write32(22, 100000)},
        {"most negative height", write32(22, 0x80000000)},
        {"two planes", write16(26, 2)},
        {"16-bit", write16(28, 16)},
        {"RLE compression", write32(30, 2)},
        {"bit fields", write32(30, 3)},
        {"more colours than the depth allows", write32(46, 17)},
        {"pixels beyond a short palette", write32(46, 4)},
    };
    // Every damage, whether a truncation or a bad field, must produce the same message.
    expectEachRejected(
        readAsset("settings/Preview.bmp"), damages, [](const Bytes& file) { ReadBitmapFile(file); },
        "Bitmap image is not valid");
}

TEST(BitmapIconRead, PicksTheLargestImage) {
    const Dib small{1, 1, 8, {red}, {{0}}};
    // The rows are stored bottom first, so the second row gives white and black on top, and the
    // first row gives red and blue below them.
    const Dib large{2, 2, 32, {}, {{0, 0, 0xFF, 0, 0xFF, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}}};
    const std::vector<Color> largePixels{white, black, red, blue};
    const std::vector<std::pair<std::string, Bytes>> icons{{"largest last", icoFile({small, large})},
                                                           {"largest first", icoFile({large, small})}};
    for (const auto& [name, file] : icons) {
        SCOPED_TRACE(name);
        const display::Image icon = ReadIconFile(file);
        EXPECT_EQ(icon.width, 2);
        EXPECT_EQ(icon.height, 2);
        EXPECT_EQ(icon.pixels, largePixels);
    }
    // With only one image, that image is read; its single index 0 is red.
    EXPECT_EQ(ReadIconFile(icoFile({small})).pixels, std::vector<Color>{red});
}

TEST(BitmapIconRead, RejectsMalformedFiles) {
    // Offsets into the application icon: directory 0..6, entry 6..22, info
    // header 22..62, palette 62..126, colour rows 126..638, mask 638..766.
    const std::vector<Damage> damages{
        {"empty", truncateTo(0)},
        {"cut in the directory", truncateTo(4)},
        {"cut after the directory", truncateTo(6)},
        {"cut in the entry", truncateTo(14)},
        {"cut after the entry", truncateTo(22)},
        {"cut in the info header", truncateTo(40)},
        {"cut after the info header", truncateTo(62)},
        {"cut in the palette", truncateTo(100)},
        {"cut in the colour rows", truncateTo(400)},
        {"cut in the mask", truncateTo(700)},
        {"reserved field set", write16(0, 1)},
        {"a cursor", write16(2, 2)},
        {"no images", write16(4, 0)},
        {"image past the end", write32(18, 767)},
        {"image size past the end", write32(14, 745)},
        {"image too short for its mask", write32(14, 743)},
        {"image stored as PNG", write32(22, 0x474E5089)},
        {"odd height", write32(30, 63)},
        {"zero width", write32(26, 0)},
        {"16-bit", write16(36, 16)},
        {"RLE compression", write32(38, 2)},
    };
    // The entry's size at offset 14 is 744 and its offset at 18 is 22, so 767 starts past the
    // 766-byte file. A size of 745 reaches one byte beyond it, and 743 leaves the mask one byte
    // short.
    expectEachRejected(
        readAsset("app/MAINICON.ico"), damages, [](const Bytes& file) { ReadIconFile(file); },
        "Icon image is not valid");
}

}  // namespace
