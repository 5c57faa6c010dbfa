#pragma once

#include "engine/ui/text.h"

#include <optional>

namespace qv {

// Writes a product's store price into the price labels of one widget: those it names, or else every text
// under it that reads "-" or starts with a currency sign.
class ProductPriceBinder {
public:
    static constexpr std::string_view UnavailablePrice = "-";

    ProductPriceBinder(const Node& owner, const std::vector<Ref<Text>>& explicitLabels);

    void Refresh(int productIdx);
    static bool IsPriceLabel(std::string_view label);

private:
    const std::vector<Ref<Text>>& labels();

    Ref<Node> _owner;
    std::vector<Ref<Text>> _explicitLabels;
    std::optional<std::vector<Ref<Text>>> _labels;
};

} // namespace qv
