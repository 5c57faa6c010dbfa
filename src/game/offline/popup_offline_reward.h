/*
 * Declares the popup that sets the state before an absence beside the state after it, with Reload
 * as the one call that writes both into the bound texts.
 */
#pragma once

#include "game/offline/offline_result.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// What the time away changed, before and after.
class PopupOfflineReward final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupOfflineReward";

    // Reads both arguments only during the call and keeps no reference to them.
    void Reload(const OfflineInput& before, const OfflineResult& after);
    // Level 0 for an index that is missing.
    static std::string LvText(const std::vector<int>& levels, int index);

private:
    // Reload uses these references without a null check, so they must be bound before it runs.
    Ref<Text> Time_txt;
    Ref<Node> MaxStage_obj;
    Ref<Text> Stage_Before_txt, Money_Before_txt, PowerLv_Before_txt, MoneyLv_Before_txt,
        AtkSpeedLv_Before_txt;
    Ref<Text> Stage_After_txt, Money_After_txt, PowerLv_After_txt, MoneyLv_After_txt, AtkSpeedLv_After_txt;
    FIELDS_WITH(CommonUIBase, Time_txt, MaxStage_obj, Stage_Before_txt, Money_Before_txt, PowerLv_Before_txt,
                MoneyLv_Before_txt, AtkSpeedLv_Before_txt, Stage_After_txt, Money_After_txt,
                PowerLv_After_txt, MoneyLv_After_txt, AtkSpeedLv_After_txt)
};

} // namespace qv
