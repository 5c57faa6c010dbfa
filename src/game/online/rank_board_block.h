#pragma once

#include "engine/scene/component.h"
#include "game/online/rank_system.h"

namespace qv {

class Text;

class RankRow;
class ScrollView;
class UICollapseSection;

// The small board of a side mode's start popup: the top five or the five around the player, shown only
// to a signed-in player once the leaderboards are open. A sign-in while it shows reloads it.
class RankBoardBlock final : public Component {
public:
    enum class ViewMode { Top5, AroundMe };

    void ReloadTop5();
    void ReloadAroundMe();
    // The current tab again.
    void Reload();
    void CenterOnMe();

    ViewMode currentMode() const { return _currentMode; }
    int myIndex() const { return _myIndex; }

private:
    void onEnable() override;
    void load(ViewMode mode);

    // "Boss" or "Hunt".
    std::string board = RankSystem::BOSS_TYPE;
    // Names the popup in the log when the board cannot show; empty to say nothing.
    std::string logTag;
    std::vector<Ref<RankRow>> user_rank_ui;
    Ref<Node> Rank_Loading_obj, Rank_Panel_obj;
    Ref<UICollapseSection> Rank_Collapse;
    Ref<ScrollView> Scroll_Rect;
    // Says, where the board would be, why it is not: the rankings still to open, or no account signed in.
    Ref<Text> NoBoard_txt;
    Ref<Node> Top5_Enable_obj, Top5_Disable_obj, AroundMe_Enable_obj, AroundMe_Disable_obj;
    FIELDS(board, logTag, user_rank_ui, Rank_Loading_obj, Rank_Panel_obj, Rank_Collapse, Scroll_Rect,
           NoBoard_txt, Top5_Enable_obj, Top5_Disable_obj, AroundMe_Enable_obj, AroundMe_Disable_obj,
           ReloadTop5, ReloadAroundMe)

    ViewMode _currentMode = ViewMode::AroundMe;
    int _myIndex = -1;
    int request_ = 0;
    StepHandle scroll_;
};

} // namespace qv
