// A truncated or damaged font file is refused with a reason before stb_truetype reads it; a
// font that passes the checks lays out every letter without reading outside the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "tests/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reads the whole file through stream iterators. If the file cannot be opened the result is empty
// rather than an error, which is why IsRefusedWithAReason asserts a size before it damages
// anything.
Bytes realFont() {
    std::ifstream in(BB_TEST_FONT_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the high byte first: 00 01 00 00 reads as 65536. There is no
// bounds check, so `at + 3` must lie inside the buffer.
std::uint32_t readU32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24U) | (std::uint32_t{b[at + 1]} << 16U) |
           (std::uint32_t{b[at + 2]} << 8U) | b[at + 3];
}
std::uint16_t readU16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8U) | b[at + 1]);
}
void writeU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v >> 8U);
    b[at + 1] = static_cast<unsigned char>(v & 0xFFU);
}
// Writes the high half first, so the result reads back unchanged through readU32.
void writeU32(Bytes& b, std::size_t at, std::uint32_t v) {
    writeU16(b, at, static_cast<std::uint16_t>(v >> 16U));
    writeU16(b, at + 2, static_cast<std::uint16_t>(v & 0xFFFFU));
}

// Where the directory entry of a table is, and where the table itself starts.
std::size_t entryOf(const Bytes& b, const char* tag) {
    // The number of tables is at byte 4 and the directory follows the 12-byte header. Each 16-byte
    // entry holds the tag, a checksum, the table's offset at +8 and its length at +12; the third
    // entry (i = 2) starts at byte 44.
    for (std::size_t i = 0; i < readU16(b, 4); ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(entry))) return entry;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so an offset still has to be
    // returned; 12 is the first directory entry.
    ADD_FAILURE() << "the test font has no " << tag << " table";
    return 12;
}
std::size_t tableOf(const Bytes& b, const char* tag) {
    return readU32(b, entryOf(b, tag) + 8);
}

// The character map subtable stb_truetype uses (the font's last Unicode one).
std::size_t unicodeMap(const Bytes& b) {
    const std::size_t cmap = tableOf(b, "cmap");
    std::size_t map = 0;
    // The loop does not stop at a match, so a later matching record replaces an earlier one. The
    // offsets in the records count from the start of the cmap table, not of the file.
    for (std::size_t i = 0; i < readU16(b, cmap + 2); ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const auto platform = readU16(b, record);
        const auto encoding = readU16(b, record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            map = cmap + readU32(b, record + 4);
    }
    return map;
}

// The first outline for which `wanted` holds, given its number of contours (negative: made of
// other glyphs); `glyph` receives its glyph index.
std::size_t firstOutline(const Bytes& b, const std::function<bool(std::int16_t)>& wanted,
                         std::uint16_t* glyph = nullptr) {
    const std::size_t glyf = tableOf(b, "glyf");
    const std::size_t loca = tableOf(b, "loca");
    // This field of the head table says how glyph locations are stored: 1 means 32-bit byte
    // offsets, otherwise they are 16-bit and halved, so a stored 150 means byte 300.
    const bool longOffsets = readU16(b, tableOf(b, "head") + 50) == 1;
    const std::size_t glyphs = readU16(b, tableOf(b, "maxp") + 4);
    auto location = [&](std::size_t g) -> std::size_t {
        return longOffsets ? readU32(b, loca + 4 * g) : 2 * std::size_t{readU16(b, loca + 2 * g)};
    };
    for (std::size_t g = 0; g < glyphs; ++g) {
        const std::size_t start = location(g);
        // Two equal neighbouring locations mean a glyph without an outline, such as a space;
        // reading a contour count there would read the next glyph's data. The location table has
        // one entry more than there are glyphs, so g + 1 is valid for the last one too.
        if (location(g + 1) > start &&
            wanted(static_cast<std::int16_t>(readU16(b, glyf + start)))) {
            if (glyph) *glyph = static_cast<std::uint16_t>(g);
            return glyf + start;
        }
    }
    ADD_FAILURE() << "the test font has no such outline";
    return glyf;
}

std::size_t firstCompositeOutline(const Bytes& b, std::uint16_t* glyph = nullptr) {
    return firstOutline(
        b, [](std::int16_t contours) { return contours < 0; }, glyph);
}

std::size_t firstOutlineWithTwoContours(const Bytes& b) {
    return firstOutline(b, [](std::int16_t contours) { return contours >= 2; });
}

// One way to spoil a font. The name becomes part of the test's name, so it must be unique and made
// of letters and digits only; `apply` changes the bytes in place.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

// Each entry is applied to a freshly read font, so it can find its tables through an intact
// directory. The cuts are chosen by structure: 10 bytes end inside the 12-byte header, and 100
// bytes hold the header and five and a half directory entries.
const Damage kDamage[] = {
    {"Empty", [](Bytes& b) { b.clear(); }},
    {"CutInItsHeader", [](Bytes& b) { b.resize(10); }},
    {"CutInItsTableDirectory", [](Bytes& b) { b.resize(100); }},
    {"CutInHalf", [](Bytes& b) { b.resize(b.size() / 2); }},
    {"OneByteShort", [](Bytes& b) { b.pop_back(); }},
    {"TableOffsetPastTheEnd",
     [](Bytes& b) { writeU32(b, entryOf(b, "hmtx") + 8, static_cast<std::uint32_t>(b.size())); }},
    {"TableLengthPastTheEnd", [](Bytes& b) { writeU32(b, entryOf(b, "glyf") + 12, 0x7FFFFFFF); }},
    {"GlyphLocationPastTheGlyphTable",
     [](Bytes& b) {
         // The width of the entry must be known before glyph 40's location is overwritten. In the
         // short format 0xFFFF stands for byte 131070, because stored values are doubled.
         const bool longOffsets = readU16(b, tableOf(b, "head") + 50) == 1;
         const std::size_t loca = tableOf(b, "loca");
         if (longOffsets) {
             writeU32(b, loca + 4 * std::size_t{40}, 0x00FFFFFF);
         } else {
             writeU16(b, loca + 2 * std::size_t{40}, 0xFFFF);
         }
     }},
    {"MoreGlyphsThanLocations", [](Bytes& b) { writeU16(b, tableOf(b, "maxp") + 4, 0xFFFF); }},
    {"NoHorizontalMetrics", [](Bytes& b) { writeU16(b, tableOf(b, "hhea") + 34, 0); }},
    {"NoHeight",
     [](Bytes& b) {
         // These two fields are the ascent and the descent; with both at zero the line height that
         // text is scaled by is zero as well.
         writeU16(b, tableOf(b, "hhea") + 4, 0);
         writeU16(b, tableOf(b, "hhea") + 6, 0);
     }},
    {"ContoursEndingOutOfOrder",
     [](Bytes& b) { writeU16(b, firstOutlineWithTwoContours(b) + 10, 0xFFF0); }},
    {"PointsPastTheOutline",
     [](Bytes& b) {
         const std::size_t outline = firstOutlineWithTwoContours(b);
         const auto contours = readU16(b, outline);
         // The list of contour end points starts after the 10-byte outline header, so with two
         // contours the last entry is at +12. That entry is the index of the last point: 0xFFFE
         // claims 65535 points while the end points still ascend.
         writeU16(b, outline + 10 + 2 * (std::size_t{contours} - 1), 0xFFFE);
     }},
    {"CompositeThatContainsItself",
     [](Bytes& b) {
         std::uint16_t glyph = 0;
         const std::size_t outline = firstCompositeOutline(b, &glyph);
         // The first component record starts at +10 with its flags, and the glyph it refers to is
         // at +12. Pointing that at the glyph itself would make a reader that follows components
         // recurse without end.
         writeU16(b, outline + 12, glyph);
     }},
    {"CompositePlacedByPoints",
     [](Bytes& b) {
         const std::size_t outline = firstCompositeOutline(b);
         // Bit 1 of the component flags says that its arguments are x and y distances. With it
         // cleared, 0x0007 becoming 0x0005, the same arguments mean point numbers to be matched.
         writeU16(b, outline + 10, static_cast<std::uint16_t>(readU16(b, outline + 10) & ~2U));
     }},
    {"CharacterMapOfAnUnreadableLayout", [](Bytes& b) { writeU16(b, unicodeMap(b), 2); }},
    {"CharacterMapSubtablePastTheEnd",
     [](Bytes& b) {
         const std::size_t cmap = tableOf(b, "cmap");
         // Every record is changed, so it does not matter which subtable a reader picks.
         for (std::size_t i = 0; i < readU16(b, cmap + 2); ++i)
             writeU32(b, cmap + 4 + 8 * i + 4, 0x7FFFFFF0);
     }},
    {"CharacterMapSearchThatNeverEnds",
     [](Bytes& b) {
         const std::size_t map = unicodeMap(b);
         // In a format 4 map the field at +10 is the number of halving steps in the segment
         // search, so 0xFFFF asks for 65535 of them. Any other map is treated as having a 32-bit
         // group count at +12.
         if (readU16(b, map) == 4) {
             writeU16(b, map + 10, 0xFFFF);
         } else {
             writeU32(b, map + 12, 0x0FFFFFFF);  // groups past the end of the file
         }
     }},
    {"KerningLookupListPastTheEnd", [](Bytes& b) { writeU16(b, tableOf(b, "GPOS") + 8, 0xFFF0); }},
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct when a case fails.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class FontDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    std::unique_ptr<engine::Font> load(const Bytes& bytes, std::string& why) {
        const auto file = dir_ / "font.ttf";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before Font::load opens it. Truncating lets one test load many
        // variants under the same name.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return engine::Font::load(file, 256, &why);
    }
    testsupport::TempDir dir_;
};

TEST_P(FontDamageTest, IsRefusedWithAReason) {
    Bytes bytes = realFont();
    // Stops the test when the font is missing or unexpectedly small, since the damage functions
    // index into the bytes without checks.
    ASSERT_GT(bytes.size(), 100000U);
    GetParam().apply(bytes);
    std::string why;
    EXPECT_EQ(load(bytes, why), nullptr);
    EXPECT_FALSE(why.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, FontDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& param) { return std::string(param.param.name); });

// The counterpart of the damage cases: the untouched file must load, otherwise their refusals
// would prove nothing about the damage.
TEST_F(FontDamageTest, TheRealFontPasses) {
    std::string why;
    EXPECT_NE(load(realFont(), why), nullptr) << why;
}

// On Linux opening a folder for reading can succeed and only the read fails, so checking the open
// alone would not be enough.
TEST_F(FontDamageTest, AFolderInsteadOfAFileIsRefused) {
    std::string why;
    EXPECT_EQ(engine::Font::load(dir_.path(), 256, &why), nullptr);
    EXPECT_FALSE(why.empty());
}

// Random damage to the tables stb_truetype reads: whatever passes the checks must lay out and
// kern every printable letter (a sanitizer build sees any read outside the file).
TEST_F(FontDamageTest, RandomDamageIsRefusedOrReadSafely) {
    const Bytes original = realFont();
    // A fixed seed gives the same 60 variants in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    int refused = 0;
    for (int variant = 0; variant < 60; ++variant) {
        Bytes bytes = original;
        // Three flips in each of six tables make 18 per variant. The table directory is left
        // alone, so the lookups keep working on bytes that are already damaged.
        for (const char* tag : {"cmap", "loca", "glyf", "hhea", "hmtx", "GPOS"}) {
            const std::size_t at = tableOf(bytes, tag);
            const std::size_t length = readU32(bytes, entryOf(bytes, tag) + 12);
            for (int flip = 0; flip < 3; ++flip) {
                // Capping the range at 4096 keeps the flips near the start of large tables, where
                // their headers are. The xor with a single bit always changes the byte, though a
                // later flip may undo an earlier one.
                bytes[at + random() % std::min<std::size_t>(length, 4096)] ^=
                    static_cast<unsigned char>(1U << (random() % 8));
            }
        }
        std::string why;
        auto font = load(bytes, why);
        // Refusal is a valid outcome here and is only counted; the variants that load go on to be
        // used.
        if (!font) {
            ++refused;
            continue;
        }
        std::string letters;
        for (char c = ' '; c <= '~'; ++c) letters += c;
        // The result is dropped on purpose: what is tested is that laying out all 95 characters
        // from space to tilde finishes without a bad read.
        engine::layoutText(*font, letters, 24, engine::ScreenRect{{0, 0}, {4000, 100}}, {}, false,
                           engine::Colour{1.0F});
        font->kerning(U'A', U'V', 24);
    }
    // If no variant were refused, the flips would be missing everything the loader checks and the
    // test would say little.
    EXPECT_GT(refused, 0) << "the damage reached something the checks look at";
}

}  // namespace
