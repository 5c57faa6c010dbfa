#pragma once

#include "game/merge/item_face.h"
#include "game/ui/ui_base.h"

namespace qv {

// Presents a newly collected item and hides itself. Another one meanwhile takes its place and starts the wait
// anew.
class RevealPopup : public CommonUIBase {
protected:
    void reveal(const ItemLook& look);

    float autoHideSeconds = 2;
    FIELDS_WITH(CommonUIBase, autoHideSeconds)
};

} // namespace qv
