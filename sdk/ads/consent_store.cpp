/*
 * Holds the consent answer in memory and mirrors it to a file as a single word. The constructor is
 * the one place that reads the file; save changes the answer in memory first, then writes a second
 * file and renames it over the real one.
 */
#include "sdk/ads/consent_store.h"

#include "engine/core/file_text.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace sdk::ads {

namespace {
constexpr const char* kAccepted = "accepted";
constexpr const char* kDeclined = "declined";
constexpr std::size_t kMaxFileBytes = 4096;
}  // namespace

ConsentStore::ConsentStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::string why;
    const auto text = engine::readFileText(file_, why, kMaxFileBytes);
    std::istringstream in(text.value_or(""));
    std::string word;
    if (in >> word) {
        // Anything else (a damaged file) counts as never answered: the form asks again.
        if (word == kAccepted) answer_ = ConsentAnswer::Accepted;
        if (word == kDeclined) answer_ = ConsentAnswer::Declined;
    }
}

bool ConsentStore::save(ConsentAnswer answer) {
    answer_ = answer;
    if (file_.empty()) return true;
    std::error_code ec;
    // A failure here is left unchecked: it shows up when the stream below cannot open, and the
    // rename sets `ec` afresh.
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path aside = file_.string() + ".new";
    {
        std::ofstream out(aside, std::ios::trunc);
        // None writes a bare newline, which reads back as no word and so as None.
        if (answer != ConsentAnswer::None)
            out << (answer == ConsentAnswer::Accepted ? kAccepted : kDeclined);
        out << '\n';
        out.flush();
        // The flush comes first so that buffered write errors are seen here, before the old file
        // is replaced.
        if (!out) return false;
    }
    std::filesystem::rename(aside, file_, ec);
    return !ec;
}

}  // namespace sdk::ads
