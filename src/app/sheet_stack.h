#pragma once

#include "engine/scene/component.h"
#include "services/sheets.h"

#include <map>

namespace qv {

// Draws the local providers' sheets over the game.
class SheetStack final : public Sheets {
public:
    explicit SheetStack(Callback changed) : changed_(std::move(changed)) {}

    Id show(Sheet sheet) override;
    void update(Id id, Sheet sheet) override;
    void close(Id id) override;

    bool pausesApp() const;
    // False when no sheet is up to take the key.
    bool handleBack();

private:
    struct Entry {
        Sheet sheet;
        Ref<Node> node;
    };

    void press(Id id, int button);

    std::map<Id, Entry> open_;
    Id lastId_ = 0;
    Callback changed_;
};

} // namespace qv
