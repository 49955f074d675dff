// ReadProject on arbitrary bytes: it never crashes, and what it accepts it writes again as a file
// that reads back to the same file.

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "app/project_file.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = vantelio::ReadProject(bytes);
    if (const QString* why = std::get_if<QString>(&read)) {
        Require(!why->isEmpty());
        return 0;
    }
    const QByteArray written = vantelio::ProjectJson(std::get<vantelio::Project>(read));
    const auto again = vantelio::ReadProject(written);
    Require(std::holds_alternative<vantelio::Project>(again));
    Require(vantelio::ProjectJson(std::get<vantelio::Project>(again)) == written);
    return 0;
}
