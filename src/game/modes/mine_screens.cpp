/*
 * Shows the mine mode to the player: a bar with its percent and gem count, a page that polls the
 * round frame by frame, and a start popup with tickets and rewards. The slider is passive and
 * draws the numbers it is handed. The page's loop reads Mine_manager and Boulder_manager for
 * itself and copes with either being absent. The popup refreshes on purchases and hands the start
 * of a run to Mine_manager.
 */
#include "game/modes/mine_screens.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_manager.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/tables/localize.h"

#include <cmath>

namespace qv {

REGISTER_COMPONENT(Mine_Slider)
REGISTER_COMPONENT(PageMine)
REGISTER_COMPONENT(PopupMineStart)

std::string Mine_Slider::PercentText(float ratio) {
    // A ratio of 0.999 gives 99%, so a round that is not quite done does not read as 100%.
    return formatText("{0}%", static_cast<int>(std::floor(clamp01(ratio) * 100)));
}

void Mine_Slider::Progress_Reload(float ratio) {
    if (ProgressBar* fill = Value_Fill) fill->setFraction(clamp01(ratio));
    if (Text* label = Progress_txt) label->setText(PercentText(ratio));
}

void Mine_Slider::Dia_Reload(float count) {
    if (Text* label = Dia_txt) label->setText(formatText("{0:F1}", count));
}

void PageMine::onEnable() {
    CommonUIBase::onEnable();
    restart(watch_, watch());
}

// The stage title and the warning follow the round; the bar and the gems are fed by the mode.
Step PageMine::watch() {
    int shownStage = -1;
    for (;;) {
        const Mine_manager* mine = Mine_manager::instance();
        const Boulder_manager* road = Boulder_manager::instance;
        // While the manager or the label is absent, shownStage keeps its old value, so the title
        // is written as soon as both are there.
        if (mine && Stage_txt && mine->Stage_Num() != shownStage) {
            shownStage = mine->Stage_Num();
            Stage_txt->setText(localize("Mine_Stage", shownStage, mine->Stage_Count()));
        }
        const bool danger = mine && road && mine->Playing() && road->MineMode() &&
                            road->Challenge_DangerRatio() >= DangerCueAt;
        setActive(Danger_obj.get(), danger);
        co_await nextFrame();
    }
}

void PageMine::OnClick_Exit() {
    GameModeSystem::ExitToMain();
}

void PopupMineStart::onEnable() {
    CommonUIBase::onEnable();
    whileEnabled(ShopSystem::OnInAppPurchaseChanged.subscribe([this] { Reload(); }));
}

void PopupMineStart::Reload() {
    const Mine_manager* mine = Mine_manager::instance();
    if (!mine) return;
    const int used = Mine_manager::TicketUse_Count(), most = Mine_manager::Ticket_MaxCount_return();
    if (Text* tickets = TicketCount_txt) {
        // With a maximum of 3 and 1 used this reads 2/3 in white; with 3 used it reads 0/3 in
        // Color_Disable.
        tickets->setText(formatText("{0}/{1}", most - used, most));
        tickets->color = used < most ? Color::rgb(0xffffff) : Color_Disable;
    }
    if (Text* best = Best_txt)
        best->setText(std::to_string(
            GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().MineBestReward : 0));
    // Adding a half before the floor rounds to the nearest whole gem: 12.5 shows as 13.
    if (Text* reward = Reward_txt)
        reward->setText(std::to_string(static_cast<int>(std::floor(mine->Round_GemTotal() + 0.5f))));
    node().setActive(true);
}

void PopupMineStart::OnClick_Enter() {
    if (Mine_manager* mode = Mine_manager::instance()) mode->Game_Enter();
}

} // namespace qv
