#pragma once

#include "engine/scene/component.h"
#include "game/tables/localize.h"

namespace qv {

// Fills the Text of its node from a key.
class LocalizeString final : public Component {
public:
    static inline std::vector<LocalizeString*> Localizelist;

    TextKey keyLocalize;
    FIELDS(keyLocalize)

    // A missing text leaves the label as it is.
    void RefreshText();
    void SetText(std::string_view text);

private:
    void onCreate() override;
    void onDestroy() override;
};

} // namespace qv
