#pragma once

#include "game/progress/daily_check_system.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// One day of the cycle.
class DailyCheck_Reward final : public Component {
public:
    int Day() const { return Date; }
    void Reload(DailyCheck_status status, int dia);
    void Click();

private:
    int Date = 0;
    Ref<Node> Getable_obj, Geted_obj;
    Ref<Text> Value_txt, dayLabel;
    FIELDS(Date, Getable_obj, Geted_obj, Value_txt, dayLabel, Click)
};

class PopupDailyCheck final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupDailyCheck";

    // Closing then claims today's gems for a player who did not tap them.
    void SetForceClaimOnClose(bool on) { _forceClaimOnClose = on; }
    void Reload();
    void OnClickSlot(int day, Vec2 position);
    // A development build's test of the next day: the last check a day back, then the slots again.
    void OnClick_Test();

    void OnShowBefore() override;
    void Hide() override;

private:
    void onCreate() override;
    void claimSilently();

    std::vector<Ref<DailyCheck_Reward>> Reward_list;
    Ref<Text> hint;
    FIELDS_WITH(CommonUIBase, Reward_list, hint)

    bool _forceClaimOnClose = false;
};

} // namespace qv
