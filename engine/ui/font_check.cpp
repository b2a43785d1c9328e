/*
 * Walks a TrueType file the way stb_truetype will, and reports the first place where a read would
 * leave the data or a value would break the parser. FontChecker::run() reads the table directory,
 * then the counts in the fixed tables, then outlines, character map and kerning; each stage relies
 * on numbers the earlier ones have checked. Reads go through Bytes, which throws Damaged when out
 * of bounds, and findFontDamage() turns that exception into the returned text.
 */
#include "engine/ui/font_check.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace engine {

namespace {

// Thrown from any depth to end the check at the first fault; findFontDamage() catches it.
struct Damaged {
    std::string why;
};

// Big-endian reads at absolute offsets; any read past the end is damage.
class Bytes {
  public:
    explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
    std::size_t size() const { return data_.size(); }
    void need(std::uint64_t at, std::uint64_t count, const char* what) const {
        // Comparing `count` with what remains avoids a sum that could wrap: in 100 bytes, 4 bytes
        // at 98 fail because only 2 are left.
        if (at > data_.size() || count > data_.size() - at)
            throw Damaged{std::string(what) + " runs past the end of the file"};
    }
    std::uint8_t u8(std::uint64_t at, const char* what) const {
        need(at, 1, what);
        return data_[at];
    }
    std::uint16_t u16(std::uint64_t at, const char* what) const {
        need(at, 2, what);
        return static_cast<std::uint16_t>((data_[at] << 8U) | data_[at + 1]);
    }
    std::int16_t i16(std::uint64_t at, const char* what) const {
        return static_cast<std::int16_t>(u16(at, what));
    }
    std::uint32_t u32(std::uint64_t at, const char* what) const {
        // Two checked 16-bit reads, so the bounds test covers all four bytes.
        return (static_cast<std::uint32_t>(u16(at, what)) << 16U) | u16(at + 2, what);
    }

  private:
    std::span<const unsigned char> data_;
};

struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Packs a four-letter table name as it reads from the file in big-endian order, so "true" equals
// 0x74727565. The array size of 5 counts the terminating zero.
constexpr std::uint32_t tag(const char (&name)[5]) {
    return (static_cast<std::uint32_t>(name[0]) << 24U) |
           (static_cast<std::uint32_t>(name[1]) << 16U) |
           (static_cast<std::uint32_t>(name[2]) << 8U) | static_cast<std::uint32_t>(name[3]);
}

// Outlines that refer to other glyphs may nest this deep (stb_truetype recurses on them).
constexpr int kMaxCompositeDepth = 16;

// Holds a view of the file, not a copy, so the bytes must outlive the checker. It is made for a
// single run(), which fills the members in order.
class FontChecker {
  public:
    explicit FontChecker(std::span<const unsigned char> file) : b_(file), data_(file) {}

    void run() {
        readDirectory();
        // The minimum lengths cover the fixed fields read below, such as the two bytes at offset
        // 34 of hhea, which need 36. Tables given 0 are sized later, once the glyph count is
        // known.
        const Table head = required("head", 54);
        const Table hhea = required("hhea", 36);
        const Table maxp = required("maxp", 6);
        const Table hmtx = required("hmtx", 0);
        const Table loca = required("loca", 0);
        glyf_ = required("glyf", 0);
        const Table cmap = required("cmap", 4);

        const std::uint16_t locFormat = b_.u16(head.offset + 50, "head");
        if (locFormat > 1) throw Damaged{"unknown glyph location format"};
        // stb_truetype divides by ascent minus descent to get the pixel scale, so zero must not
        // get through.
        if (b_.i16(hhea.offset + 4, "hhea") - b_.i16(hhea.offset + 6, "hhea") <= 0)
            throw Damaged{"the font has no height"};
        glyphs_ = b_.u16(maxp.offset + 4, "maxp");
        if (glyphs_ == 0) throw Damaged{"the font has no glyphs"};
        const std::uint16_t longMetrics = b_.u16(hhea.offset + 34, "hhea");
        if (longMetrics == 0 || longMetrics > glyphs_) throw Damaged{"bad horizontal metrics"};
        // Glyphs with a full metric take 4 bytes and the rest 2: 100 glyphs with 90 full metrics
        // need 360 + 20 = 380 bytes.
        within(hmtx, 4ULL * longMetrics + 2ULL * (glyphs_ - longMetrics), "hmtx");

        readLocations(loca, locFormat);
        // Needs the locations read just above, and collects the composite parts that
        // checkCompositeDepth() walks next.
        for (std::uint32_t g = 0; g < glyphs_; ++g) checkOutline(g);
        checkCompositeDepth();
        checkCharacterMap(cmap);
        // stb_truetype uses kern only when there is no GPOS table, so kern goes unchecked when
        // GPOS is present.
        if (const auto gpos = tables_.find(tag("GPOS")); gpos != tables_.end()) {
            checkPairPositioning(gpos->second);
        } else if (const auto kern = tables_.find(tag("kern")); kern != tables_.end()) {
            checkKerning(kern->second);
        }
    }

  private:
    void readDirectory() {
        const std::uint32_t version = b_.u32(0, "the header");
        if (version != 0x00010000U && version != tag("true")) throw Damaged{"not a TrueType font"};
        const std::uint16_t count = b_.u16(4, "the header");
        // Tests the whole directory at once: a 12-byte header, then 16 bytes per entry.
        b_.need(12, 16ULL * count, "the table directory");
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t entry = 12 + 16ULL * i;
            const Table t{b_.u32(entry + 8, "the table directory"),
                          b_.u32(entry + 12, "the table directory")};
            // From here on a table's range is known to lie within the file, so later checks can
            // compare against the table's length alone.
            b_.need(t.offset, t.length, "a table");
            // stb_truetype takes the first table of a name, as this does.
            tables_.emplace(b_.u32(entry, "the table directory"), t);
        }
    }

    Table required(const char (&name)[5], std::uint64_t minimum) const {
        const auto it = tables_.find(tag(name));
        if (it == tables_.end()) throw Damaged{std::string("no ") + name + " table"};
        within(it->second, minimum, name);
        return it->second;
    }

    // Compares with the table's own length, which is stricter than Bytes::need(): data that spills
    // into the next table is damage too.
    static void within(const Table& t, std::uint64_t length, const char* name) {
        if (length > t.length) throw Damaged{std::string("the ") + name + " table is too short"};
    }

    void readLocations(const Table& loca, std::uint16_t format) {
        const std::uint64_t entry = format == 0 ? 2 : 4;
        // There is one more entry than there are glyphs, because a glyph's length is the next
        // location minus its own.
        within(loca, entry * (glyphs_ + 1ULL), "loca");
        locations_.resize(glyphs_ + 1U);
        for (std::uint32_t g = 0; g <= glyphs_; ++g) {
            const std::uint64_t at = loca.offset + entry * g;
            // The short format stores half the offset, so a stored 50 means byte 100.
            locations_[g] = format == 0 ? 2ULL * b_.u16(at, "loca") : b_.u32(at, "loca");
            // Locations may repeat but not fall, which keeps the unsigned length subtraction in
            // checkOutline() from wrapping.
            if (locations_[g] > glyf_.length || (g > 0 && locations_[g] < locations_[g - 1]))
                throw Damaged{"glyph locations point outside the glyph table"};
        }
    }

    void checkOutline(std::uint32_t g) {
        const std::uint64_t start = glyf_.offset + locations_[g];
        const std::uint64_t length = locations_[g + 1] - locations_[g];
        // Equal neighbouring locations mean a glyph with nothing to draw, such as a space.
        if (length == 0) return;
        if (length < 10) throw Damaged{"an outline shorter than its header"};
        // Narrowed to this one outline, so offsets count from its start and running into the next
        // glyph is caught. The subspan is valid because both locations were held to the glyf
        // length.
        const Bytes glyph(data_.subspan(start, length));
        const std::int16_t contours = glyph.i16(0, "an outline");
        // A positive count is a simple outline and a negative one a composite; zero contours leave
        // nothing more to read.
        if (contours > 0) {
            checkSimpleOutline(glyph, contours);
        } else if (contours < 0) {
            checkCompositeOutline(glyph, g);
        }
    }

    static void checkSimpleOutline(const Bytes& glyph, std::int16_t contours) {
        // Starts at -1 so that a first contour ending at point 0 is accepted. Ends must rise
        // strictly; ends of 3 and 7 mean 8 points.
        int last = -1;
        for (int c = 0; c < contours; ++c) {
            const int end = glyph.u16(10 + 2ULL * c, "an outline");
            if (end <= last) throw Damaged{"an outline's contours end out of order"};
            last = end;
        }
        const std::uint64_t instructions = glyph.u16(10 + 2ULL * contours, "an outline");
        // Flags follow the 10-byte header, the contour ends, the 2-byte instruction count and the
        // instructions: 2 contours and 20 instruction bytes put them at 36.
        std::uint64_t at = 12 + 2ULL * contours + instructions;
        const int points = last + 1;
        // Flags as stb_truetype reads them: one per point, or one with a repeat count.
        std::uint64_t coordinateBytes = 0;
        std::uint8_t flags = 0;
        int repeat = 0;
        for (int p = 0; p < points; ++p) {
            if (repeat == 0) {
                flags = glyph.u8(at++, "an outline's flags");
                if ((flags & 8U) != 0) repeat = glyph.u8(at++, "an outline's flags");
            } else {
                --repeat;
            }
            // For x, bit 2 means one byte; without it, bit 16 means no bytes and otherwise two.
            // The next line does the same for y with bits 4 and 32. A flag of 2 thus adds 1 + 2 =
            // 3 bytes.
            coordinateBytes += (flags & 2U) != 0 ? 1 : ((flags & 16U) != 0 ? 0 : 2);
            coordinateBytes += (flags & 4U) != 0 ? 1 : ((flags & 32U) != 0 ? 0 : 2);
        }
        // The coordinates are only sized, not decoded, since their values cannot move a read.
        glyph.need(at, coordinateBytes, "an outline's points");
    }

    void checkCompositeOutline(const Bytes& glyph, std::uint32_t g) {
        std::uint64_t at = 10;
        bool more = true;
        // Each turn moves `at` on by at least 6 bytes and is checked against the outline's end, so
        // a "more" bit that stays set cannot loop for ever.
        while (more) {
            const std::uint16_t flags = glyph.u16(at, "a composite outline");
            const std::uint16_t part = glyph.u16(at + 2, "a composite outline");
            at += 4;
            // Pieces placed by matching points stop stb_truetype on an assertion.
            if ((flags & 2U) == 0) throw Damaged{"a composite outline placed by points"};
            if (part >= glyphs_) throw Damaged{"a composite outline refers to no glyph"};
            // Two offsets, as 16-bit values when bit 1 is set or else as single bytes. The
            // optional scale after them takes 2, 4 or 8 bytes.
            at += (flags & 1U) != 0 ? 4 : 2;
            if ((flags & 8U) != 0) {
                at += 2;
            } else if ((flags & 0x40U) != 0) {
                at += 4;
            } else if ((flags & 0x80U) != 0) {
                at += 8;
            }
            glyph.need(0, at, "a composite outline");
            // Recorded only after the part number passed its range check; loops are left to
            // checkCompositeDepth(), when the parts of all glyphs are known.
            parts_[g].push_back(part);
            more = (flags & 0x20U) != 0;
        }
    }

    // Composite outlines must form no loop and nest no deeper than stb_truetype can recurse.
    void checkCompositeDepth() const {
        // Marks a glyph still on the stack. Meeting it again means the path has come back to
        // itself; a finished glyph holds its positive height instead.
        constexpr int kVisiting = -1;
        std::map<std::uint32_t, int> height;  // outline levels below and including a glyph
        struct Visit {
            std::uint32_t glyph;
            std::size_t next;
            int height;
        };
        for (const auto& entry : parts_) {
            if (height.count(entry.first) != 0) continue;
            // An explicit stack replaces recursion, so a long chain in the file cannot exhaust the
            // call stack of this check.
            std::vector<Visit> stack{{entry.first, 0, 1}};
            height[entry.first] = kVisiting;
            while (!stack.empty()) {
                Visit& top = stack.back();
                const auto& parts = parts_.find(top.glyph);
                if (parts != parts_.end() && top.next < parts->second.size()) {
                    // `next` moves on before the push below, because push_back may reallocate the
                    // stack and leave `top` dangling.
                    const std::uint32_t part = parts->second[top.next++];
                    const auto seen = height.find(part);
                    if (seen != height.end() && seen->second == kVisiting)
                        throw Damaged{"a composite outline contains itself"};
                    if (seen != height.end()) {
                        // A part shared by several composites is measured once and its height
                        // reused, which keeps the walk short.
                        top.height = std::max(top.height, seen->second + 1);
                    } else {
                        height[part] = kVisiting;
                        stack.push_back({part, 0, 1});
                    }
                    continue;
                }
                const Visit done = top;
                stack.pop_back();
                // A plain glyph has height 1 and a composite one more than its tallest part: A
                // using B using C gives 3. A height of 16 passes and 17 does not.
                if (done.height > kMaxCompositeDepth)
                    throw Damaged{"composite outlines nest too deep"};
                height[done.glyph] = done.height;
                // The finished height is handed to the glyph that asked for it, which is now on
                // top of the stack.
                if (!stack.empty())
                    stack.back().height = std::max(stack.back().height, done.height + 1);
            }
        }
    }

    // The subtable stb_truetype picks (the last Unicode one), then every lookup it can make.
    void checkCharacterMap(const Table& cmap) {
        const std::uint16_t count = b_.u16(cmap.offset + 2, "cmap");
        within(cmap, 4 + 8ULL * count, "cmap");
        std::uint64_t map = 0;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t record = cmap.offset + 4 + 8ULL * i;
            const std::uint16_t platform = b_.u16(record, "cmap");
            const std::uint16_t encoding = b_.u16(record + 2, "cmap");
            // `map` is overwritten by each match, so the last suitable record wins, even if an
            // earlier one was sound.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                map = cmap.offset + b_.u32(record + 4, "cmap");
        }
        if (map == 0) throw Damaged{"no Unicode character map"};
        switch (b_.u16(map, "the character map")) {
            case 0: {
                const std::uint16_t bytes = b_.u16(map + 2, "the character map");
                // The stored length includes the 6-byte header, so a length of 262 covers 256
                // characters.
                for (std::uint64_t c = 0; c + 6 < bytes; ++c)
                    glyphFromMap(b_.u8(map + 6 + c, "the character map"));
                break;
            }
            case 4:
                checkSegmentMap(map);
                break;
            case 6: {
                const std::uint16_t entries = b_.u16(map + 8, "the character map");
                for (std::uint64_t c = 0; c < entries; ++c)
                    glyphFromMap(b_.u16(map + 10 + 2 * c, "the character map"));
                break;
            }
            case 12:
            case 13: {
                // Format 12 counts glyphs upward through a group, while 13 gives the whole group
                // one glyph. Only the highest needs testing: characters 65 to 90 from glyph 10 end
                // at 35. The 64-bit sum cannot wrap.
                const bool ranges = b_.u16(map, "the character map") == 12;
                const std::uint32_t groups = b_.u32(map + 12, "the character map");
                b_.need(map + 16, 12ULL * groups, "the character map");
                for (std::uint64_t i = 0; i < groups; ++i) {
                    const std::uint64_t group = map + 16 + 12 * i;
                    const std::uint32_t first = b_.u32(group, "the character map");
                    const std::uint32_t last = b_.u32(group + 4, "the character map");
                    const std::uint64_t glyph = b_.u32(group + 8, "the character map");
                    if (last < first) throw Damaged{"a character map group ends before it starts"};
                    glyphFromMap(ranges ? glyph + (last - first) : glyph);
                }
                break;
            }
            default:
                // stb_truetype stops on an assertion for any other layout.
                throw Damaged{"a character map layout that cannot be read"};
        }
    }

    // Runs stb_truetype's binary search for every 16-bit character, reading what it would read.
    void checkSegmentMap(std::uint64_t map) {
        const char* what = "the character map";
        // The file stores this count and the two search distances doubled, as byte sizes; halving
        // makes them entry counts.
        const std::uint32_t segments = b_.u16(map + 6, what) >> 1U;
        const std::uint16_t range = b_.u16(map + 8, what) >> 1U;
        const std::uint16_t selector = b_.u16(map + 10, what);
        const std::uint16_t shift = b_.u16(map + 12, what) >> 1U;
        const std::uint64_t ends = map + 14;
        // Bounds the inner loop below, which runs once for each of 65536 characters.
        if (selector > 16) throw Damaged{"a character map search that never ends"};
        for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
            std::uint64_t search = ends;
            if (c >= b_.u16(search + shift * 2ULL, what)) search += shift * 2ULL;
            // Steps back one entry so that the halving steps can land on the first segment; the
            // matching += 2 follows the loop. With ends 0x20, 0x7E, 0xFF, 0xFFFF, range 4,
            // selector 2 and shift 0, character 0x41 passes only the test against 0x20 and
            // finishes on item 1, the segment ending at 0x7E.
            search -= 2;
            std::uint16_t step = range;
            for (std::uint16_t s = selector; s > 0; --s) {
                step >>= 1U;
                if (c > b_.u16(search + step * 2ULL, what)) search += step * 2ULL;
            }
            search += 2;
            const std::uint64_t item = (search - ends) >> 1U;
            // The arrays run ends, two spare bytes, starts, deltas, range offsets, each with one
            // 16-bit value per segment.
            const std::uint64_t starts = map + 14 + segments * 2ULL + 2;
            const std::uint16_t first = b_.u16(starts + 2 * item, what);
            const std::uint16_t last = b_.u16(ends + 2 * item, what);
            // The character falls in a gap between segments and has no glyph to check.
            if (c < first || c > last) continue;
            const std::uint64_t rangeOffsetAt = map + 14 + segments * 6ULL + 2 + 2 * item;
            const std::uint16_t rangeOffset = b_.u16(rangeOffsetAt, what);
            if (rangeOffset == 0) {
                const auto delta = b_.u16(map + 14 + segments * 4ULL + 2 + 2 * item, what);
                // The sum wraps at 16 bits by design of the format: character 65 with delta 65507
                // gives glyph 36.
                glyphFromMap(static_cast<std::uint16_t>(c + delta));
            } else {
                // The offset counts from the position of the range offset entry itself, not from
                // the start of the map.
                glyphFromMap(b_.u16(rangeOffsetAt + rangeOffset + (c - first) * 2ULL, what));
            }
        }
    }

    void glyphFromMap(std::uint64_t glyph) const {
        if (glyph >= glyphs_) throw Damaged{"the character map names glyphs the font lacks"};
    }

    // The old kerning table: stb_truetype binary-searches its first subtable's pairs.
    void checkKerning(const Table& kern) const {
        within(kern, 12, "kern");
        // stb_truetype reports no kerning for these tables and reads no further, so they are
        // accepted as they are.
        if (b_.u16(kern.offset + 2, "kern") < 1 || b_.u16(kern.offset + 8, "kern") != 1) return;
        // 18 bytes come before the pairs and each pair takes 6, so 100 pairs need 618.
        within(kern, 18 + 6ULL * b_.u16(kern.offset + 10, "kern"), "kern");
    }

    // Pair positioning lookups, as stb_truetype reads them for kerning. The format keeps every
    // part of the table inside it, which bounds what a damaged one can make this check read.
    void checkPairPositioning(const Table& table) const {
        // Offsets count from the table's start, and reads stop at its end rather than at the
        // file's.
        const Bytes gpos(data_.subspan(table.offset, table.length));
        const char* what = "the GPOS table";
        if (gpos.u16(0, what) != 1 || gpos.u16(2, what) != 0) return;
        const std::uint64_t list = gpos.u16(8, what);
        const std::uint16_t lookups = gpos.u16(list, what);
        // Lookups may share a subtable; remembering those already seen avoids checking one again
        // for each reference.
        std::set<std::uint64_t> checked;
        for (std::uint64_t i = 0; i < lookups; ++i) {
            const std::uint64_t lookup = list + gpos.u16(list + 2 + 2 * i, what);
            const std::uint16_t type = gpos.u16(lookup, what);
            const std::uint16_t subtables = gpos.u16(lookup + 4, what);
            // Only type 2, pair positioning, matters for kerning.
            if (type != 2) continue;
            for (std::uint64_t s = 0; s < subtables; ++s) {
                const std::uint64_t subtable = lookup + gpos.u16(lookup + 6 + 2 * s, what);
                if (checked.insert(subtable).second) checkPairSubtable(gpos, subtable);
            }
        }
    }

    static void checkPairSubtable(const Bytes& gpos, std::uint64_t table) {
        const char* what = "the GPOS table";
        const std::uint16_t format = gpos.u16(table, what);
        const std::uint64_t coverage = table + gpos.u16(table + 2, what);
        const std::int64_t maxIndex = maxCoverageIndex(gpos, coverage);
        if (maxIndex < 0 || (format != 1 && format != 2)) return;
        // stb_truetype reads pair values only when the first glyph carries just an x advance (4)
        // and the second carries nothing (0).
        if (gpos.u16(table + 4, what) != 4 || gpos.u16(table + 6, what) != 0) return;
        if (format == 1) {
            // The pair set's offset and size are read before its index is checked.
            const std::uint16_t sets = gpos.u16(table + 8, what);
            for (std::int64_t ci = 0; ci <= maxIndex; ++ci) {
                const std::uint64_t set = table + gpos.u16(table + 10 + 2ULL * ci, what);
                const std::uint16_t pairs = gpos.u16(set, what);
                // An index at or beyond `sets` has its two header reads checked above, but its
                // pairs are not visited. A pair takes 4 bytes: the second glyph and the advance.
                if (ci < sets) gpos.need(set + 2, 4ULL * pairs, what);
            }
        } else {
            checkClassDefinition(gpos, table + gpos.u16(table + 8, what));
            checkClassDefinition(gpos, table + gpos.u16(table + 10, what));
            const std::uint64_t classes1 = gpos.u16(table + 12, what);
            const std::uint64_t classes2 = gpos.u16(table + 14, what);
            // One 2-byte advance per pair of classes: 5 by 10 classes take 100 bytes.
            gpos.need(table + 16, 2 * classes1 * classes2, what);
        }
    }

    // The highest index the coverage table can give, -1 for a layout stb_truetype skips.
    static std::int64_t maxCoverageIndex(const Bytes& gpos, std::uint64_t coverage) {
        const char* what = "the GPOS table";
        const std::uint16_t format = gpos.u16(coverage, what);
        const std::uint16_t count = gpos.u16(coverage + 2, what);
        if (format == 1) {
            gpos.need(coverage + 4, 2ULL * count, what);
            // Format 1 lists single glyphs and the index is the position in the list, so an empty
            // list gives -1 as well.
            return static_cast<std::int64_t>(count) - 1;
        }
        if (format != 2) return -1;
        gpos.need(coverage + 4, 6ULL * count, what);
        std::int64_t highest = -1;
        for (std::uint64_t r = 0; r < count; ++r) {
            const std::uint64_t record = coverage + 4 + 6 * r;
            const int first = gpos.u16(record, what);
            const int last = gpos.u16(record + 2, what);
            const int startIndex = gpos.u16(record + 4, what);
            // Indices run on from the range's start: glyphs 10 to 14 starting at index 3 reach 7.
            // A reversed range matches no glyph and is left out.
            if (last >= first) highest = std::max<std::int64_t>(highest, startIndex + last - first);
        }
        return highest;
    }

    static void checkClassDefinition(const Bytes& gpos, std::uint64_t classes) {
        const char* what = "the GPOS table";
        const std::uint16_t format = gpos.u16(classes, what);
        // Format 1 holds a 2-byte class per glyph and format 2 a 6-byte record per range; other
        // formats are passed over without an error.
        if (format == 1) {
            gpos.need(classes + 6, 2ULL * gpos.u16(classes + 4, what), what);
        } else if (format == 2) {
            gpos.need(classes + 4, 6ULL * gpos.u16(classes + 2, what), what);
        }
    }

    Bytes b_;
    std::span<const unsigned char> data_;
    std::map<std::uint32_t, Table> tables_;
    Table glyf_;
    std::uint32_t glyphs_ = 0;
    // Offsets within glyf, with a closing entry, so glyphs_ + 1 in number once readLocations() has
    // run.
    std::vector<std::uint64_t> locations_;
    // Holds composite glyphs only; a glyph missing here counts as plain in the depth check.
    std::map<std::uint32_t, std::vector<std::uint32_t>> parts_;
};

}  // namespace

// Only Damaged becomes a message; another exception, such as a failed allocation, passes through
// to the caller.
std::optional<std::string> findFontDamage(std::span<const unsigned char> file) {
    try {
        FontChecker(file).run();
    } catch (const Damaged& damaged) {
        return damaged.why;
    }
    return std::nullopt;
}

}  // namespace engine
