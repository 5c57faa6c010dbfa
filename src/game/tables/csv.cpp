/*
 * Turns the text of a table into a header and rows of cells. Each line is read from a view that
 * shrinks at the front as cells are taken; the first line that is not skipped becomes the header,
 * and later rows must match its cell count. Lines are split before quotes are looked at, so a
 * quoted cell cannot span two lines.
 */
#include "game/tables/csv.h"

#include "base/parse.h"
#include "engine/assets/assets.h"

#include <optional>

namespace qv {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Nothing when a quote is left open or is followed by more text.
std::optional<std::string> takeQuoted(std::string_view& rest) {
    std::string cell;
    // Each pass takes the text up to the next quote, and a second quote right behind it starts
    // another pass. For "a""b",c the passes add a, one quote and b, and leave ,c for the caller.
    for (;;) {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        cell += rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (!rest.starts_with('"')) break;
        cell += '"';
    }
    if (!rest.empty() && rest.front() != ',') return std::nullopt;
    return cell;
}

std::optional<std::string> takeCell(std::string_view& rest) {
    if (rest.starts_with('"')) return takeQuoted(rest);
    std::string cell(rest.substr(0, rest.find(',')));
    rest.remove_prefix(cell.size());
    return cell;
}

Csv::Row readRow(const Csv& csv, int line, std::string_view rest) {
    Csv::Row row{line};
    // The step removes the comma that takeCell leaves in place. A line such as "a," therefore
    // gives two cells, the last one empty.
    for (;; rest.remove_prefix(1)) {
        auto cell = takeCell(rest);
        if (!cell) csv.failAt(row, "a quoted cell must end with its closing quote");
        row.cells.push_back(std::move(*cell));
        if (rest.empty()) return row;
    }
}

} // namespace

Csv Csv::load(std::string_view address) {
    return parse(Assets::read(address), Assets::sourceName(address));
}

Csv Csv::parse(std::string_view text, std::string source) {
    Csv csv{std::move(source)};
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    int number = 0;
    for (std::string_view line : split(text, '\n')) {
        // Skipped lines count too, so that errors name the line's real place in the file.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (trim(line).empty() || line.starts_with('#')) continue;

        Row row = readRow(csv, number, line);
        if (csv.header.cells.empty())
            csv.header = std::move(row);
        else if (row.cells.size() == csv.header.cells.size())
            csv.rows.push_back(std::move(row));
        else
            csv.failAt(row,
                       fmt::format("{} cells under {} columns", row.cells.size(), csv.header.cells.size()));
    }
    if (csv.header.cells.empty()) fail("{}: no header line", csv.source);
    return csv;
}

void Csv::failAt(const Row& row, std::string_view message) const {
    fail("{}:{}: {}", source, row.line, message);
}

} // namespace qv
