#pragma once

#include "services/sheets.h"

#include <map>
#include <string_view>

namespace qv {

// Keeps the open sheets without drawing them.
class MemorySheets : public Sheets {
public:
    Id show(Sheet sheet) override;
    void update(Id id, Sheet sheet) override;
    void close(Id id) override;

    // Null when none but banners is up.
    const Sheet* top() const;
    // Throws Error when the top sheet has no such button.
    void press(std::string_view button);

private:
    std::map<Id, Sheet> open_;
    Id lastId_ = 0;
};

} // namespace qv
