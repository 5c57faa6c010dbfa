/*
 * Refreshes the upgrade buttons when money or an upgrade level changes, and shows or hides the
 * tray. A money change only sets a flag, which the end of the frame turns into one refresh; an
 * upgrade reloads the buttons at once.
 */
#include "game/economy/ingame_hud_ui.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_ingame.h"
#include "game/settings/setting_system.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(Upgrade_list)
REGISTER_COMPONENT(IngameHud_UI)

void Upgrade_list::onCreate() {
    for (Upgrade_Ingame* button : node().allInChildren<Upgrade_Ingame>()) upgrade_list.emplace_back(button);
}

void Upgrade_list::onEnable() {
    // Subscribing calls the listener straight away, so enabling the list also makes a refresh due.
    whileEnabled(CurrencySystem::MoneyRx.subscribe([this](const Vexnum&) { refreshDue_ = true; }));
    whileEnabled(UpgradeSystem::OnUpgraded().subscribe([this](int) { Reload(); }));
}

// A burst of kills is one refresh.
void Upgrade_list::onEndOfFrame() {
    // The load test comes first, so the flag is not used up before loading is complete. It is
    // cleared before Refresh, so money that changes during the refresh makes another one due.
    if (GameRoot::LoadComplete() && std::exchange(refreshDue_, false)) Refresh();
}

void Upgrade_list::Refresh() {
    if (SettingSystem::IsAutoUpgradeActive()) AutoUpgrade();
    Reload();
}

void Upgrade_list::Reload() {
    for (Upgrade_Ingame* button : upgrade_list) button->Reload();
}

void Upgrade_list::AutoUpgrade() {
    std::optional<std::pair<int, Upgrade_type>> lowest;
    // Levels change with each purchase, so the choice is made afresh every round. The loop also
    // ends when Upgrade returns false, as it would otherwise pick the same type for ever.
    do {
        lowest.reset();
        for (const Upgrade_Ingame* button : upgrade_list) {
            // Pairs compare by level and then by type: among affordable levels 3, 3 and 5, the
            // level 3 with the smaller type value is bought.
            const std::pair candidate{UpgradeSystem::Lv_return(button->type), button->type};
            if (UpgradeSystem::canAfford(button->type) && (!lowest || candidate < *lowest))
                lowest = candidate;
        }
    } while (lowest && UpgradeSystem::Upgrade(lowest->second));
}

void IngameHud_UI::SetShown(bool show) {
    if (!UISystem::exists()) return;
    if (show)
        ui().OpenUI<IngameHud_UI>();
    else if (ui().isOpen<IngameHud_UI>())
        ui().CloseUI<IngameHud_UI>();
}

} // namespace qv
