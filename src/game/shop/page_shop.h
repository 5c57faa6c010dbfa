#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Inapp_Purchase_Panel;

// The shop: a card for each product on sale.
class PageShop final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageShop";

    void Reload();

private:
    void onEnable() override;
    void onDisable() override;

    std::vector<Ref<Inapp_Purchase_Panel>> _panels;
    FIELDS_WITH(CommonUIBase, _panels)
};

} // namespace qv
