#include "app/sheet_stack.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

class SheetView final : public Component {
public:
    void connect(const std::function<void(int)>& pressed) {
        for (size_t i = 0; i < buttons.size(); ++i)
            keep(buttons[i]->clicked.subscribe([=] { pressed(static_cast<int>(i)); }));
    }

    void fill(const Sheet& sheet) {
        title->setText(sheet.title);
        std::string joined;
        for (const std::string& line : sheet.lines) joined.append(joined.empty() ? "" : "\n").append(line);
        body->setText(joined);
        for (size_t i = 0; i < buttons.size(); ++i) {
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

REGISTER_COMPONENT(SheetView)

} // namespace

Sheets::Id SheetStack::show(Sheet sheet) {
    const Id id = ++lastId_;
    auto& view = instantiate<SheetView>("UI/LocalSheet", Scene::lastingRoot());
    view.connect([this, id](int button) { press(id, button); });
    open_[id].node = &view.node();
    update(id, std::move(sheet));
    return id;
}

void SheetStack::update(Id id, Sheet sheet) {
    const auto entry = open_.find(id);
    if (entry == open_.end() || !entry->second.node) return;
    entry->second.node->require<SheetView>().fill(sheet);
    entry->second.sheet = std::move(sheet);
    changed_();
}

void SheetStack::close(Id id) {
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
    if (open_.empty()) return false;
    const auto& [id, top] = *open_.rbegin();
    if (top.sheet.backButton >= 0) press(id, top.sheet.backButton);
    return true;
}

void SheetStack::press(Id id, int button) {
    const auto entry = open_.find(id);
    if (entry == open_.end()) return;
    // A copy, since the handler usually closes its own sheet.
    if (const auto handler = entry->second.sheet.onButton) handler(button);
}

} // namespace qv
