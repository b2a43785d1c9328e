/*
 * Prints the integer table of a data folder's store as sorted text lines. Rows go to one stream
 * and problems to the other, and exceptions from opening or reading become exit code 1.
 */
#include "engine/persist/store_listing.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/persist/int_table.h"

namespace engine {

std::filesystem::path storeFile(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

int listStore(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const auto file = storeFile(dataDir);
    if (!std::filesystem::exists(file)) {
        err << "no persisted store at " << file.string() << '\n';
        return 1;
    }
    try {
        IntTable table(file);
        std::vector<std::pair<std::string, int>> rows;
        // Rows are gathered before printing, so a read that fails halfway leaves no partial
        // listing in `out`.
        table.readAll(
            [&](std::string key, int value) { rows.emplace_back(std::move(key), value); });
        std::sort(rows.begin(), rows.end());
        for (const auto& [key, value] : rows) out << key << ' ' << value << '\n';
    } catch (const std::exception& e) {
        err << file.string() << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace engine
