/*
 * Finds the price labels of a widget once, then writes a product's store price into them on each
 * Refresh. Named labels take precedence; the search by text is used only when none were given.
 */
#include "game/shop/product_price_binder.h"

#include "base/parse.h"
#include "base/utf8.h"
#include "engine/ui/text.h"
#include "game/shop/shop_system.h"

namespace qv {

ProductPriceBinder::ProductPriceBinder(const Node& owner, const std::vector<Ref<Text>>& explicitLabels)
    : _owner(const_cast<Node*>(&owner)) {
    // Null entries are dropped, so a list holding nothing else counts as empty and leads to the
    // search.
    for (const Ref<Text>& label : explicitLabels)
        if (label) _explicitLabels.push_back(label);
}

bool ProductPriceBinder::IsPriceLabel(std::string_view label) {
    // Decoded so that a multi-byte sign compares as one character. "$4.99" and "-" match;
    // "US$4.99" and "-5" do not.
    const std::u32string text = decodeUtf8(trim(label));
    if (text.empty()) return false;
    if (text == U"-") return true;
    return std::u32string_view(U"$\u00A5\u20A9\u20AC\u00A3").find(text.front()) != std::u32string_view::npos;
}

const std::vector<Ref<Text>>& ProductPriceBinder::labels() {
    // An empty result is kept too, so the warning appears once per binder and labels added later
    // are not found.
    if (_labels) return *_labels;
    _labels.emplace(_explicitLabels);
    if (_labels->empty() && _owner) {
        for (Text* text : _owner->allInChildren<Text>())
            if (IsPriceLabel(text->value())) _labels->emplace_back(text);
        if (_labels->empty())
            logWarning("[IAP] no label under '{}' starts with a currency symbol: assign its price labels",
                       _owner->name());
    }
    return *_labels;
}

void ProductPriceBinder::Refresh(int productIdx) {
    const std::vector<Ref<Text>>& found = labels();
    if (found.empty()) return;
    std::string price = ShopSystem::ProductPrice(productIdx);
    if (price.empty()) price = UnavailablePrice;
    for (const Ref<Text>& label : found) {
        if (!label) continue;
        // The store's text is drawn as it stands, never read as markup.
        label->literal = true;
        label->setText(price);
    }
}

} // namespace qv
