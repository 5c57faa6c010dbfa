/*
 * Shows the player's row climbing a board. Show waits for the loading page, arms the closing
 * callback and calls Play, which lays out provisional rows and starts two steps: AutoHide, and
 * Flow, which asks for the real entries, lays the rows out again and starts Climb. Layout writes
 * into _plan where each row starts and ends, and Climb animates from that plan. The player's row
 * is the last one in both the row set and the plan, and the two must stay equal in size. Row sets
 * are built once for each board and kept.
 */
#include "game/online/popup_rank_up_big.h"

#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/online/popup_rank_up.h"
#include "game/online/rank_rows.h"
#include "game/sound/sound_manager.h"
#include "game/ui/flourishes.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupRankUpBig)

PopupRankUpBig::Row PopupRankUpBig::Row::Wrap(RankRow* widget) {
    if (!widget) return {};
    return {&widget->node(), widget->rankText(), widget->valueText(), widget};
}

void PopupRankUpBig::Row::Set(int rank, std::string_view name, int value, bool hasValue, bool isMe) const {
    // Relaod takes a 0-based rank and writes the value text as well, so blanking an unknown value
    // has to come after it.
    if (RankRow* row = widget) row->Relaod(rank, name, value, isMe);
    if (Text* shown = valueTxt; shown && !hasValue) shown->setText("");
}

void PopupRankUpBig::Row::SetY(float y) const {
    if (Node* row = go) row->setPosition({row->position().x, y});
}

void PopupRankUpBig::Show(std::string board, int oldRank, int newRank, Callback onClosed) {
    // Each exit that shows no popup still runs onClosed, so a caller that waits for it can go on.
    if (!GameRoot::GetInstance()) {
        if (onClosed) onClosed();
        return;
    }
    RankUpPresenter::whenClear(0.3, [board, oldRank, newRank, onClosed] {
        if (!UISystem::exists()) {
            if (onClosed) onClosed();
            return;
        }
        const auto play = [=](PopupRankUpBig& popup) {
            popup.Arm(onClosed);
            popup.Play(board, oldRank, newRank);
        };
        if (PopupRankUpBig* shown = ui().GetUI<PopupRankUpBig>(); shown && shown->node().activeSelf())
            return play(*shown);
        ui().OpenUI<PopupRankUpBig>(play);
    });
}

void PopupRankUpBig::Arm(Callback onClosed) {
    // A new callback replaces the one still waiting; an empty one leaves it armed.
    if (onClosed) onClosed_ = std::move(onClosed);
}

void PopupRankUpBig::OnHideAfter() {
    CommonUIBase::OnHideAfter();
    runOnce(onClosed_);
}

void PopupRankUpBig::onCreate() {
    CommonUIBase::onCreate();
    CaptureSlots();
}

void PopupRankUpBig::CaptureSlots() {
    // The heights are read once, before Layout first moves the rows. Reading them again later
    // would take rows in mid-climb for slots.
    if (!_slotY.empty()) return;
    for (const auto& row : rows) _slotY.push_back(row ? row->node().position().y : 0.f);
}

void PopupRankUpBig::Play(const std::string& board, int oldRank, int newRank) {
    CaptureSlots();
    _board = board;
    _arrival = oldRank < 0;
    _fromRank = (_arrival ? newRank : oldRank) + 1;
    _toRank = newRank + 1;
    if (titleTxt) titleTxt->setText(RankUpPresenter::title(board, _arrival, "Rank_HighestStage"));

    _rowSet = GetRowSet(board);
    // The sets of different boards lie over the same slots, so the rows of the last board must go
    // before Layout shows its own.
    hideAllRows();
    // Ranks are known before the board answers, so the rows appear at once with "-" for the
    // others' names and blank values; Flow fills in the rest.
    Layout(std::nullopt, oldRank, newRank);

    _seq.kill();
    _seq = sequence(node());
    if (dim) {
        dim->color.a = 0;
        _seq.append(tweenMember(*dim, dim->color.a, dimAlpha, popDuration * 0.6f));
    }
    if (Node* box = panel) {
        box->setScale(0);
        // With the default values the panel grows to 1.1 in 0.3 s while the dim fades in, then
        // settles to 1 in about 0.1 s.
        _seq.join(tweenScale(*box, popOvershoot, popDuration).ease(Ease::OutBack));
        _seq.append(tweenScale(*box, 1, popDuration * 0.35f).ease(Ease::OutQuad));
    }
    _seq.unscaled();

    setActive(confetti, false);
    Sound_manager::PlaySfx(sfx);
    restart(_flow, Flow(board, oldRank, newRank));
    restart(_autoHide, AutoHide());
}

std::vector<PopupRankUpBig::Row>* PopupRankUpBig::GetRowSet(const std::string& board) {
    if (rows.empty()) return nullptr;
    if (const auto built = _sets.find(board); built != _sets.end()) return &built->second;
    std::vector<Row> set;
    if (board == RankSystem::BOSS_TYPE && bossRowPrefab) {
        set = CloneRows(bossRowPrefab);
    } else if (board == RankSystem::HUNT_TYPE && huntRowPrefab) {
        set = CloneRows(huntRowPrefab);
    } else {
        // The popup's own rows serve the stage board, and also a boss or hunt board whose prefab
        // is not set.
        for (const auto& row : rows) set.push_back(Row::Wrap(row.get()));
    }
    // _rowSet keeps this pointer across plays. A std::map does not move its elements on insertion,
    // so adding another board's set leaves it valid.
    return &(_sets[board] = std::move(set));
}

std::vector<PopupRankUpBig::Row> PopupRankUpBig::CloneRows(const Prefab& rowTemplate) {
    Node* parent = rows.front() ? rows.front()->node().parent() : &node();
    std::vector<Row> set;
    for (size_t i = 0; i < rows.size(); ++i) {
        Node& copy = instantiate(rowTemplate.address, *parent);
        copy.setName(fmt::format("{}_{}", copy.name(), i));
        float width = 0;
        if (const RankRow* slot = rows[i]) {
            const Node& place = slot->node();
            copy.setAnchors(place.anchorMin(), place.anchorMax());
            copy.setPivot(place.pivot());
            copy.setRotation(place.rotation());
            // A size near zero falls back to sizeDelta, and if that is near zero too the slot's
            // scale is used as it is. Otherwise the copy keeps its fixed width and is scaled to
            // fit: a slot 720 wide gives 720 / 900 = 0.8.
            width = std::abs(place.size().x) > 0.01f ? place.size().x : place.sizeDelta().x;
            copy.setScale(place.scale() * (width > 0.01f ? width / ClonedRowWidth : 1.f));
            copy.setPosition(place.position());
        }
        copy.setSizeDelta({ClonedRowWidth, ClonedRowHeight});
        set.push_back(Row::Wrap(copy.get<RankRow>()));
    }
    return set;
}

void PopupRankUpBig::hideAllRows() {
    for (const auto& row : rows) setActive(row.get(), false);
    for (const auto& [board, built] : _sets)
        for (const Row& row : built) setActive(row.go.get(), false);
}

void PopupRankUpBig::Layout(const RankSystem::Entries& entries, int oldRank, int newRank) {
    if (!_rowSet || _rowSet->empty()) return;
    const std::vector<Row>& set = *_rowSet;
    const int n = static_cast<int>(set.size());
    // A move left from an earlier climb would overwrite the heights set below.
    for (const Row& row : set)
        if (Node* go = row.go) killTweens(*go);

    int meIndex = -1;
    if (entries && !RankSystem::PlayFab_Id.empty())
        for (int i = 0; i < std::ssize(*entries) && meIndex < 0; ++i)
            if ((*entries)[i].PlayFabId == RankSystem::PlayFab_Id) meIndex = i;
    const bool found = meIndex >= 0;

    // The player ends in slot 0 when leading the board and otherwise in slot 1, with one rival
    // above. The next line lowers this if the entries hold nobody above the player.
    _meSlot = std::clamp(std::min(newRank, n - 1), 0, 1);
    if (found) _meSlot = std::min(_meSlot, meIndex);
    // At least one place is climbed, so the row moves even if the ranks do not differ. From
    // position 9 to 6 with five rows, climbed is 3, the end slot 1 and the start slot 4.
    const int climbed = _arrival ? 0 : std::max(oldRank - newRank, 1);
    const int start = _arrival ? _meSlot : std::min(n - 1, _meSlot + climbed);
    const auto slotY = [this](int slot) { return slot < std::ssize(_slotY) ? _slotY[slot] : 0.f; };

    _plan.assign(n, {});
    _plan[n - 1] = {true, start, _meSlot, _arrival ? newRank : oldRank, newRank, true};
    const Row& me = set[n - 1];
    const RankSystem::Entry* mine = found ? &(*entries)[meIndex] : nullptr;
    std::string myName =
        mine && !mine->DisplayName.empty() ? mine->DisplayName : RankSystem::PlayFab_DisplayName();
    if (myName.empty()) myName = "ME";
    me.Set(_plan[n - 1].rankFrom, myName, mine ? mine->StatValue : 0, found, true);
    // An arriving row starts below its own slot, and Climb's move to that slot makes it rise.
    me.SetY(slotY(start) - (_arrival ? ArrivalRise : 0));
    setActive(me.go.get(), true);

    int i = 0;
    // Here j walks the slots and i the rows: the player's slot is skipped, so the other rows fill
    // the remaining slots in order.
    for (int j = 0; j < n && i < n - 1; ++j) {
        if (j == _meSlot) continue;
        // Entries are matched by distance from the player: with the player at entry 3 and in slot
        // 1, slot 0 shows entry 2.
        const int at = meIndex + j - _meSlot;
        const RankSystem::Entry* entry =
            found && at >= 0 && at < std::ssize(*entries) ? &(*entries)[at] : nullptr;
        const bool passed = !_arrival && j - _meSlot > 0 && j - _meSlot <= climbed;
        const int position = entry ? entry->Position : newRank - _meSlot + j;
        RowPlan& planned = _plan[i];
        // An overtaken row starts one slot higher with a rank one better, and drops as the player
        // passes. Without the player's entry all rows are used with ranks counted from newRank;
        // with it, slots beyond the list stay hidden.
        planned = {entry || !found, passed ? j - 1 : j, j, passed ? position - 1 : position, position, false};
        const Row& row = set[i];
        row.Set(planned.rankFrom, entry && !entry->DisplayName.empty() ? entry->DisplayName : "-",
                entry ? entry->StatValue : 0, entry != nullptr, false);
        row.SetY(slotY(planned.slotFrom));
        setActive(row.go.get(), planned.used);
        ++i;
    }
}

Step PopupRankUpBig::Flow(std::string board, int oldRank, int newRank) {
    // Shared, as the answer may come after this step has been stopped.
    const auto answer = std::make_shared<std::optional<RankSystem::Entries>>();
    if (GameRoot::GetInstance())
        RankSystem::LoadAroundMe(board, 7,
                                 [answer](RankSystem::Entries entries) { *answer = std::move(entries); });
    const double start = Time::unscaledTime();
    // The climb waits at most 1.2 s. After that, or when the request fails, the rows keep their
    // placeholders and the climb still plays.
    const auto answeredOrLate = [answer, start] {
        return answer->has_value() || Time::unscaledTime() - start >= 1.2;
    };
    co_await until(answeredOrLate);
    Layout(answer->value_or(std::nullopt), oldRank, newRank);
    Climb();
}

void PopupRankUpBig::Climb() {
    if (!_rowSet || _plan.empty() || _rowSet->size() != _plan.size()) return;
    const std::vector<Row>& set = *_rowSet;
    const Row& me = set.back();
    if (!me.go) return;
    // Finishes the opening animation before _seq is replaced, so that the panel does not stop half
    // grown.
    _seq.complete();

    const auto moveTo = [this](const Row& row, int slot) {
        Node& go = *row.go;
        return tweenValue<float>(
                   go, [&go] { return go.position().y; }, [row](float y) { row.SetY(y); },
                   slot < std::ssize(_slotY) ? _slotY[slot] : 0.f, climbDuration)
            .ease(Ease::InOutCubic);
    };
    _seq = sequence(node()).appendInterval(climbDelay).append(moveTo(me, _plan.back().slotTo));
    for (size_t i = 0; i + 1 < set.size(); ++i)
        if (_plan[i].used && _plan[i].slotFrom != _plan[i].slotTo && set[i].go)
            _seq.join(moveTo(set[i], _plan[i].slotTo));
    _seq.unscaled().onComplete([this] {
        if (confetti) {
            confetti->node().setActive(false);
            confetti->node().setActive(true);
            confetti->emit(24);
        }
        if (Node* go = _rowSet ? _rowSet->back().go.get() : nullptr) {
            go->setScale(1);
            punchScale(*go, Vec2(0.12f), 0.3f, 1, 0.6f).unscaled();
        }
    });

    _numRoll.kill();
    // The getter and the setter share this unrounded value, and their copies of the pointer keep
    // it alive as long as the tween.
    auto shown = std::make_shared<float>(static_cast<float>(_fromRank));
    _numRoll = tweenValue<float>(
                   node(), [shown] { return *shown; },
                   [this, shown](float value) {
                       *shown = value;
                       const int rolled = static_cast<int>(std::lround(value));
                       const std::vector<Row>& rolling = *_rowSet;
                       if (Text* rank = rolling.back().rankTxt) rank->setText(std::to_string(rolled));
                       for (size_t i = 0; i + 1 < rolling.size(); ++i) {
                           const RowPlan& planned = _plan[i];
                           if (!planned.used || planned.slotFrom == planned.slotTo) continue;
                           // An overtaken row changes its number when the player reaches its old
                           // rank. With rankTo 7 it reads 7 while the player's number is above 7,
                           // and 8 once that number is 7 or less.
                           if (Text* rank = rolling[i].rankTxt)
                               rank->setText(std::to_string(rolled <= planned.rankTo ? planned.rankTo + 1
                                                                                     : planned.rankTo));
                       }
                   },
                   static_cast<float>(_toRank), climbDuration)
                   .delay(climbDelay)
                   .ease(Ease::InOutCubic)
                   .unscaled();
}

Step PopupRankUpBig::AutoHide() {
    // Counted from Play, not from the climb. With the default values the longest wait of 1.2 s,
    // the 0.45 s delay and the 1 s climb end at 2.65 s, within the 3.6 s.
    co_await realSeconds(autoHideSeconds);
    Hide();
}

void PopupRankUpBig::onDisable() {
    _autoHide.stop();
    // Stopped so that a late layout cannot start a climb on a hidden popup.
    _flow.stop();
    _seq.kill();
    _numRoll.kill();
    for (const auto& [board, set] : _sets)
        for (const Row& row : set)
            if (Node* go = row.go) killTweens(*go);
    killTweens(node());
    setActive(confetti, false);
    // The popup may close while the panel is still growing.
    if (Node* box = panel) box->setScale(1);
    CommonUIBase::onDisable();
}

} // namespace qv
