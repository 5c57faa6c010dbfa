#include "benchmarks.h"
#include "engine/assets/assets.h"
#include "engine/host/application.h"
#include "engine/render/painter.h"
#include "engine/scene/scene.h"
#include "game/shop/popup_step_up.h"
#include "game/ui/ui_system.h"
#include "late_game.h"
#include "measure.h"

#include <set>

namespace qv::bench {
namespace {

// Paints every frame, and knows which screens it has seen and which took the most draw calls.
class ScreenWatch {
public:
    explicit ScreenWatch(Player& player) : watching_(player.ticked.subscribe([this] { look(); })) {}

    bool saw(std::string_view address) const {
        return seen_.contains(address.substr(address.rfind('/') + 1));
    }

    int mostDrawCalls = 0;
    std::string dearest;

private:
    void look() {
        Application::paint(painter_);
        const UIBase* top = ui().GetLastOpenedUI();
        const std::string name = top ? top->node().name() : "";
        seen_.insert(name);
        if (painter_.batchCount() <= mostDrawCalls) return;
        mostDrawCalls = painter_.batchCount();
        dearest = name;
    }

    Painter painter_;
    std::set<std::string, std::less<>> seen_;
    Subscription watching_;
};

// The screens that fill themselves with the player's things, over the running battle.
void tour(Player& player) {
    const auto visit = [&](std::initializer_list<std::string_view> taps) {
        for (std::string_view target : taps) {
            player.tap(target);
            player.wait(1);
            // An offer can greet a screen as it opens; a player closes it first.
            while (ui().isOpen<PopupStepUp>()) {
                player.back();
                player.wait(1);
            }
        }
        player.lobby();
        player.wait(1);
    };
    for (std::string_view grid : {"Guns", "Pets", "Fish"})
        for (std::string_view part : {"Card_2", "DrawInfo"}) visit({grid, part});
    visit({"Guns", "Collection"});
    visit({"Skins", "SkinCard2"});
    visit({"Rebirth", "PlainRebirth"});
    for (std::string_view button : {"Daily", "Buffs", "Buttons/Settings"}) visit({button});
    visit({"Eco", "EcoPanel"});
    run(player, {"monkey 120", "lobby"});
}

// As their layouts stand, since only a rare event opens them.
void showUnseenPopups(Player& player, const ScreenWatch& watch) {
    for (const std::string& address : Assets::withLabel("ui/popup")) {
        if (watch.saw(address)) continue;
        const Ref<Node> popup = &instantiateInactive(address, *ui().mainParent());
        popup->setActive(true);
        player.wait(1);
        if (popup) popup->destroy();
    }
}

} // namespace

void screenDrawCalls() {
    const ScratchFolder folder;
    inChild([&] {
        Player player(playIn(folder.path()));
        player.boot();
        ScreenWatch watch(player);
        makeLateGame(player);
        tour(player);
        showUnseenPopups(player, watch);
        report({.name = "Draw calls on the dearest screen",
                .measured = watch.dearest,
                .result = static_cast<double>(watch.mostDrawCalls),
                .budget = 60});
    });
}

} // namespace qv::bench
