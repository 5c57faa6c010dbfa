#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One row a line, under a header line. Blank lines and lines that start with '#' are skipped. A cell that
// holds a comma goes in double quotes, inside which a quote is doubled.
struct Csv {
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };

    std::string source;
    Row header;
    std::vector<Row> rows;

    // Both throw Error, naming the file and line, for a row that does not fit the header.
    static Csv load(std::string_view address);
    static Csv parse(std::string_view text, std::string source);

    [[noreturn]] void failAt(const Row& row, std::string_view message) const;
};

} // namespace qv
