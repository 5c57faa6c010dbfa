#pragma once

#include "game/online/rank_system.h"
#include "game/ui/ui_base.h"

namespace qv {

class ScrollView;
class User_Info_UI;

// The stage board: the top 30 or the 30 around the player, with the player's own row apart.
class PopupRank final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRank";

    enum class ViewMode { Top30, AroundMe };

    static bool IsPanelOpen();
    void ReloadTop30() { reload(ViewMode::Top30); }
    void ReloadAroundMe() { reload(ViewMode::AroundMe); }
    void OnClick_ChangeNickname();

    ViewMode currentMode() const { return _currentMode; }
    int myIndex() const { return _myIndex; }

private:
    void onEnable() override;
    void reload(ViewMode mode);
    void countIn();
    void showList();
    Step snap();
    Step closeSoon();

    Ref<User_Info_UI> My_Info;
    std::vector<Ref<User_Info_UI>> User_Info_list;
    Ref<Node> Loading_obj;
    // Says that the board is empty, once both answers are in and the list shows nobody.
    Ref<Node> Empty_obj;
    Ref<ScrollView> Scroll_Rect;
    Ref<Node> Top30_Enable_obj, Top30_Disable_obj, AroundMe_Enable_obj, AroundMe_Disable_obj;
    FIELDS_WITH(CommonUIBase, My_Info, User_Info_list, Loading_obj, Empty_obj, Scroll_Rect, Top30_Enable_obj,
                Top30_Disable_obj, AroundMe_Enable_obj, AroundMe_Disable_obj, ReloadTop30, ReloadAroundMe,
                OnClick_ChangeNickname)

    int _loadingCount = 0;
    ViewMode _currentMode = ViewMode::Top30;
    int _myIndex = -1;
    // Answers to an earlier reload are dropped: they belong to another tab.
    int request_ = 0;
    // The answers of the current reload.
    RankSystem::Entries list_;
    std::optional<RankSystem::Entry> mine_;
    StepHandle snap_;
};

} // namespace qv
