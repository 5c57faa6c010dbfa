/*
 * Shows each sheet as a scene node under the lasting root and keeps node and sheet together in a
 * map under a rising id. Opening a sheet creates the view, then fills it through the same path as
 * a later update. A button click or the back key comes back by id and ends in the sheet's own
 * handler. The owner is told through one callback after a sheet is shown, updated or closed.
 */
#include "app/sheet_stack.h"

#include "engine/host/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

class SheetView final : public Component {
public:
    void connect(const std::function<void(int)>& pressed) {
        // The listener copies both the callback and the index, so it does not depend on the
        // caller's temporary. The index is also the one that the sheet's handler receives.
        for (size_t i = 0; i < buttons.size(); ++i)
            keep(buttons[i]->clicked.subscribe([=] { pressed(static_cast<int>(i)); }));
    }

    void fill(const Sheet& sheet) {
        title->setText(sheet.title);
        std::string joined;
        for (const std::string& line : sheet.lines) joined.append(joined.empty() ? "" : "\n").append(line);
        body->setText(joined);
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Buttons the sheet does not use are hidden: with three in the view and two labels,
            // the third goes inactive.
            setActive(buttons[i], i < sheet.buttons.size());
            if (i < sheet.buttons.size())
                buttons[i]->node().findInChildren<Text>()->setText(sheet.buttons[i]);
        }
    }

private:
    Ref<Text> title, body;
    std::vector<Ref<Button>> buttons;
    FIELDS(title, body, buttons)
};

// Sized in density-independent pixels, as a phone's banner is, so it covers what the game reserves for it.
class BannerStrip final : public Component {
public:
    static constexpr Vec2 sizeDp{320, 50};

    void fill(const Sheet& sheet) {
        title->setText(sheet.title);
        body->setText(sheet.lines.empty() ? "" : sheet.lines.front());
    }

private:
    void onEnable() override {
        whileEnabled(Screen::resized().subscribe([this] { fit(); }));
        fit();
    }

    void fit() {
        const float dpi = hasServices() ? services().device->info().dpi : 0;
        const float pixelsPerDp = dpi > 0 ? dpi / 160 : 1;
        // At 320 dpi a dp is 2 pixels, so the 50 dp height is 100 pixels; on a screen 720 units
        // and 1440 pixels high that makes 50 units, and a strip laid out 100 high is scaled by
        // 0.5.
        const float unitsPerPixel = Screen::size().y / Screen::pixelSize().y;
        const Vec2 size = sizeDp * pixelsPerDp * unitsPerPixel;
        // Laid out at 640 x 100 and scaled, so that its texts keep their proportions.
        strip->setScale(size.y / strip->rect().size().y);
        strip->setPosition({0, Screen::rect().min.y + Screen::safeInsets().bottom + size.y / 2});
    }

    Ref<Node> strip;
    Ref<Text> title, body;
    FIELDS(strip, title, body)
};

REGISTER_COMPONENT(SheetView)
REGISTER_COMPONENT(BannerStrip)

} // namespace

Sheets::Id SheetStack::show(Sheet sheet) {
    const Id id = ++lastId_;
    if (sheet.banner) {
        open_[id].node = &instantiate<BannerStrip>("UI/LocalBanner", Scene::lastingRoot()).node();
    } else {
        auto& view = instantiate<SheetView>("UI/LocalSheet", Scene::lastingRoot());
        view.connect([this, id](int button) { press(id, button); });
        open_[id].node = &view.node();
    }
    // The node must be in the map by now, since update ignores an entry without one.
    update(id, std::move(sheet));
    return id;
}

void SheetStack::update(Id id, Sheet sheet) {
    const auto entry = open_.find(id);
    if (entry == open_.end() || !entry->second.node) return;
    // The banner flag chooses which component is looked up on the node, so it has to stay as it
    // was in show.
    if (sheet.banner)
        entry->second.node->require<BannerStrip>().fill(sheet);
    else
        entry->second.node->require<SheetView>().fill(sheet);
    entry->second.sheet = std::move(sheet);
    changed_();
}

void SheetStack::close(Id id) {
    // Taken out of the map before the callback runs, so that pausesApp no longer counts this
    // sheet. Closing an unknown id does nothing.
    const auto entry = open_.extract(id);
    if (!entry || !entry.mapped().node) return;
    entry.mapped().node->setActive(false);
    entry.mapped().node->destroy();
    changed_();
}

bool SheetStack::pausesApp() const {
    return std::ranges::any_of(open_, [](const auto& entry) { return entry.second.sheet.pausesApp; });
}

bool SheetStack::handleBack() {
    // Ids only rise, so walking backwards meets the newest sheet first. A sheet with a negative
    // backButton still takes the key but presses nothing. The loop must end after a press, because
    // the handler may close the sheet and invalidate the iterator.
    for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry) {
        const auto& [id, top] = *entry;
        if (top.sheet.banner) continue;
        if (top.sheet.backButton >= 0) press(id, top.sheet.backButton);
        return true;
    }
    return false;
}

void SheetStack::press(Id id, int button) {
    const auto entry = open_.find(id);
    if (entry == open_.end()) return;
    // A copy, since the handler usually closes its own sheet.
    if (const auto handler = entry->second.sheet.onButton) handler(button);
}

} // namespace qv
