#pragma once

#include "engine/scene/scene.h"
#include "game/online/rank_system.h"
#include "game/sound/sfx_type.h"
#include "game/ui/ui_base.h"

namespace qv {

class Image;
class RankRow;
class Text;
class UISparkles;
class User_BossRank_UI;
class User_Info_UI;
class User_MonsterRank_Info;

// A panel of five rows around the player, held until a side run ends: the player's row climbs past those it
// overtook while its rank rolls down to the new one.
class PopupRankUpBig final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupRankUpBig";
    static constexpr int RowCount = 5;
    // An arriving player's row rises this far into its slot.
    static constexpr float ArrivalRise = 60;
    static constexpr float ClonedRowWidth = 900, ClonedRowHeight = 76;

    struct Row {
        Ref<Node> go;
        Ref<Text> rankTxt, valueTxt;
        Ref<RankRow> widget;

        static Row Wrap(RankRow* widget);
        void Set(int rank, std::string_view name, int value, bool hasValue, bool isMe) const;
        void SetY(float y) const;
    };

    struct RowPlan {
        bool used = false;
        int slotFrom = 0, slotTo = 0;
        // 0-based.
        int rankFrom = 0, rankTo = 0;
        bool isMe = false;

        bool Passed() const { return slotFrom != slotTo && !isMe; }
    };

    // onClosed runs once the popup has hidden, or at once when it cannot show.
    static void Show(std::string board, int oldRank, int newRank, Callback onClosed);
    bool UseDefaultPopupTransition() const override { return false; }

    void Layout(const RankSystem::Entries& entries, int oldRank, int newRank);
    const std::vector<RowPlan>& plan() const { return _plan; }
    const std::vector<Row>& rowSet() const { return *_rowSet; }
    int meSlot() const { return _meSlot; }
    float slotY(int slot) const { return _slotY.at(slot); }

private:
    void Arm(Callback onClosed);
    void Play(const std::string& board, int oldRank, int newRank);
    void CaptureSlots();
    std::vector<Row>* GetRowSet(const std::string& board);
    // Layout shows the rows that the plan uses.
    void hideAllRows();
    std::vector<Row> CloneRows(const Prefab& rowTemplate);
    Step Flow(std::string board, int oldRank, int newRank);
    void Climb();
    Step AutoHide();

    void onCreate() override;
    void onDisable() override;
    void OnHideAfter() override;

    Ref<Image> dim;
    float dimAlpha = 0.5f;
    Ref<Node> panel;
    Ref<Text> titleTxt;
    std::vector<Ref<User_Info_UI>> rows;
    Prefab bossRowPrefab, huntRowPrefab;
    Ref<UISparkles> confetti;
    float autoHideSeconds = 3.6f, popDuration = 0.3f, popOvershoot = 1.1f, climbDelay = 0.45f,
          climbDuration = 1.0f;
    SfxType sfx = SfxType::Win;
    FIELDS_WITH(CommonUIBase, dim, dimAlpha, panel, titleTxt, rows, bossRowPrefab, huntRowPrefab, confetti,
                autoHideSeconds, popDuration, popOvershoot, climbDelay, climbDuration, sfx)

    std::string _board;
    int _fromRank = 0, _toRank = 0;
    bool _arrival = false;
    std::vector<float> _slotY;
    StepHandle _autoHide, _flow;
    Tween _seq, _numRoll;
    std::map<std::string, std::vector<Row>> _sets;
    std::vector<Row>* _rowSet = nullptr;
    int _meSlot = 0;
    std::vector<RowPlan> _plan;
    Callback onClosed_;
};

} // namespace qv
