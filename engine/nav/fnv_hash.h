#pragma once
// FNV-1a, 64 bits: the bake's input hash and the cache file's checksum. Not for security, only
// to notice a change or damage.
#include <cstddef>
#include <cstdint>

namespace engine {

class Fnv1a {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ULL;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t result() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace engine
