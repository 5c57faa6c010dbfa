#pragma once

#include <memory>
#include <string_view>

namespace qv {

class Table;

// An empty table of the class with that name, or null.
std::shared_ptr<Table> makeTable(std::string_view type);

} // namespace qv
