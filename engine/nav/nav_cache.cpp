#include "engine/nav/nav_cache.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x4E415643;  // "NAVC"
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxLayers = 1U << 20;
constexpr std::uint32_t kMaxLayerBytes = 64U << 20;

template <class T>
void put(std::ostream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
bool get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

std::filesystem::path NavCache::fileFor(std::uint64_t hash) const {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return dir_ / name;
}

std::optional<NavTileLayers> NavCache::read(std::uint64_t hash) const {
    std::ifstream in(fileFor(hash), std::ios::binary);
    if (!in) return std::nullopt;
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint64_t storedHash = 0;
    NavTileLayers layers;
    std::uint32_t count = 0;
    if (!get(in, magic) || !get(in, version) || !get(in, storedHash) || magic != kMagic ||
        version != kVersion || storedHash != hash) {
        return std::nullopt;
    }
    if (!get(in, layers.origin) || !get(in, layers.tilesX) || !get(in, layers.tilesZ) ||
        !get(in, count) || count > kMaxLayers || layers.tilesX < 0 || layers.tilesZ < 0) {
        return std::nullopt;
    }
    layers.layers.resize(count);
    for (auto& blob : layers.layers) {
        std::uint32_t size = 0;
        if (!get(in, size) || size > kMaxLayerBytes) return std::nullopt;
        blob.resize(size);
        if (!in.read(reinterpret_cast<char*>(blob.data()), size)) return std::nullopt;
    }
    return layers;
}

bool NavCache::write(std::uint64_t hash, const NavTileLayers& layers) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path file = fileFor(hash);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        put(out, kMagic);
        put(out, kVersion);
        put(out, hash);
        put(out, layers.origin);
        put(out, layers.tilesX);
        put(out, layers.tilesZ);
        put(out, static_cast<std::uint32_t>(layers.layers.size()));
        for (const auto& blob : layers.layers) {
            put(out, static_cast<std::uint32_t>(blob.size()));
            out.write(reinterpret_cast<const char*>(blob.data()),
                      static_cast<std::streamsize>(blob.size()));
        }
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace engine
