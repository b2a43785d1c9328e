/*
 * Stores baked layers in one binary file per input hash and reads them back only if header,
 * checksum and structure all agree. write() and read() must list the same fields with the same
 * types in the same order, since nothing in the file names them. A change to that layout needs a
 * new kVersion, which makes read() turn older files down. Failures are reported by an empty
 * optional or false, so the caller can go on and bake.
 */
#include "engine/nav/nav_cache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/file_text.h"
#include "engine/nav/fnv_hash.h"

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x4E415643;  // "NAVC"
// 2: the body carries a checksum.
constexpr std::uint32_t kVersion = 2;
// These limits bound what read() allocates on the word of a number in the file: 1,048,576 layers,
// of 64 MiB each at most.
constexpr std::uint32_t kMaxLayers = 1U << 20;
constexpr std::uint32_t kMaxLayerBytes = 64U << 20;

// Copies the value's bytes as they lie in memory, so the file follows the machine's byte order and
// T must be trivially copyable.
template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads fixed-size values off the front of a byte range; every read fails once one has.
class ByteReader {
  public:
    ByteReader(const char* data, std::size_t size) : data_(data), left_(size) {}
    template <class T>
    bool get(T& v) {
        return bytes(&v, sizeof v);
    }
    bool bytes(void* out, std::size_t size) {
        // A refused read moves nothing and leaves `out` untouched.
        if (size > left_) return false;
        std::memcpy(out, data_, size);
        data_ += size;
        left_ -= size;
        return true;
    }
    std::size_t left() const { return left_; }

  private:
    const char* data_;
    std::size_t left_;
};

std::uint64_t checksum(const char* data, std::size_t size) {
    Fnv1a hash;
    hash.bytes(data, size);
    return hash.result();
}

}  // namespace

std::filesystem::path NavCache::fileFor(std::uint64_t hash) const {
    char name[40];
    // Zero-padded to 16 hex digits, so every name has the same 28 characters and fits the buffer
    // with its terminator.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return dir_ / name;
}

// File: magic, version, input hash, checksum of the body, body (grid, layer count, then each
// layer's size and bytes).
std::optional<NavTileLayers> NavCache::read(std::uint64_t hash) const {
    std::string why;
    const auto text = readFileText(fileFor(hash), why);
    if (!text) return std::nullopt;
    const std::string& file = *text;
    ByteReader header(file.data(), file.size());
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint64_t storedHash = 0;
    std::uint64_t storedChecksum = 0;
    if (!header.get(magic) || !header.get(version) || !header.get(storedHash) ||
        !header.get(storedChecksum) || magic != kMagic || version != kVersion ||
        storedHash != hash) {
        return std::nullopt;
    }
    // What the header reader has left is the body: after 4 + 4 + 8 + 8 bytes it starts at offset
    // 24.
    const char* body = file.data() + (file.size() - header.left());
    if (checksum(body, header.left()) != storedChecksum) return std::nullopt;

    ByteReader content(body, header.left());
    NavTileLayers layers;
    std::uint32_t count = 0;
    if (!content.get(layers.origin) || !content.get(layers.tilesX) || !content.get(layers.tilesZ) ||
        !content.get(count) || count > kMaxLayers || layers.tilesX < 0 || layers.tilesZ < 0) {
        return std::nullopt;
    }
    layers.layers.resize(count);
    for (auto& blob : layers.layers) {
        std::uint32_t size = 0;
        // Checked against the bytes left before the resize, so a wrong size cannot cause a large
        // allocation and the read below cannot run short.
        if (!content.get(size) || size > kMaxLayerBytes || size > content.left())
            return std::nullopt;
        blob.resize(size);
        content.bytes(blob.data(), size);
    }
    // Leftover bytes mean the counts do not describe this body, so the file is refused.
    if (content.left() != 0) return std::nullopt;
    return layers;
}

bool NavCache::write(std::uint64_t hash, const NavTileLayers& layers) const {
    // The body is put together first because its checksum stands in front of it in the file.
    std::string body;
    put(body, layers.origin);
    put(body, layers.tilesX);
    put(body, layers.tilesZ);
    put(body, static_cast<std::uint32_t>(layers.layers.size()));
    for (const auto& blob : layers.layers) {
        put(body, static_cast<std::uint32_t>(blob.size()));
        body.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    }
    std::string file;
    put(file, kMagic);
    put(file, kVersion);
    put(file, hash);
    put(file, checksum(body.data(), body.size()));
    file += body;

    std::error_code ec;
    // An error here is not checked, as a missing directory shows when the temporary file fails to
    // open.
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path target = fileFor(hash);
    std::filesystem::path temp = target;
    // The temporary file sits beside the target, which keeps the rename within one directory.
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename; some platforms refuse to rename
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

}  // namespace engine
