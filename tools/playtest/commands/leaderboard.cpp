/*
 * Stages leaderboard situations: rivals, scores, errors, delayed reads and the popups for a climb.
 * Commands that alter the boards themselves go through the local leaderboard service and fail if
 * another one is in use; the rest call the ranking code or the popups directly. Board words are
 * checked against the three known boards before use.
 */
#include "base/log.h"
#include "game/battle/boulder_manager.h"
#include "game/online/popup_rank_up.h"
#include "game/online/popup_rank_up_big.h"
#include "game/online/rank_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "playtest/command.h"
#include "services/local/local_leaderboard.h"
#include "services/services.h"

namespace qv {
namespace {

LocalLeaderboard& boards() {
    // The cast gives null when the service is of another type, and also when there is none.
    auto* local = dynamic_cast<LocalLeaderboard*>(services().leaderboard.get());
    if (!local) fail("the leaderboards are not the local ones");
    // Only an empty title is filled in; one that was set before stays.
    if (local->titleId().empty()) local->setTitleId(RankSystem::PLAYFAB_TITLE_ID());
    return *local;
}

std::string boardOf(std::string_view word) {
    for (std::string_view board : {RankSystem::STAGE_TYPE, RankSystem::BOSS_TYPE, RankSystem::HUNT_TYPE})
        if (word == board) return std::string(board);
    // Reached only when no board matched. It does not return, so no value is needed after it.
    fail("'{}' is not Stage, Boss or Hunt", word);
}

// The service knows a board by its statistic name, while the popups and the score command take the
// plain word from boardOf.
std::string boardName(std::string_view word) {
    return RankSystem::GetStatName(boardOf(word));
}

// The words after the first `count`, as written.
std::string_view after(const Arguments& args, size_t count) {
    // Each pass drops the spaces and then one word: from "Stage 120 Big Cat" with a count of 2,
    // "Big Cat" is left. A search that finds nothing gives a huge position, so each one is capped
    // at the length; otherwise the cut would run past the end.
    std::string_view rest = args.rest();
    for (size_t word = 0; word < count; ++word) {
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        rest.remove_prefix(std::min(rest.find(' '), rest.size()));
    }
    return rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
}

const Command commands[] = {
    {"rival BOARD VALUE NAME...", "puts another player with that score on a local board (Stage, Boss, Hunt)",
     [](Player&, const Arguments& args) {
         // Taken from the raw text, so that a name may contain spaces.
         const std::string_view name = after(args, 2);
         if (name.empty()) fail("a rival needs a name");
         boards().seedPlayer(std::string(name), boardName(args.word(0)), args.integer(1));
     }},
    {"rank-up BOARD OLD NEW",
     "celebrates a climb from position OLD to NEW (0-based; -1 for none): small on Stage",
     [](Player&, const Arguments& args) {
         const std::string board = boardOf(args.word(0));
         // Only the Stage board has the small popup; Boss and Hunt share the big one.
         if (board == RankSystem::STAGE_TYPE)
             PopupRankUp::Show(board, args.integer(1), args.integer(2));
         else
             PopupRankUpBig::Show(board, args.integer(1), args.integer(2), {});
     }},
    {"score BOARD VALUE", "sends the signed-in player's score to a board, as a run would",
     [](Player&, const Arguments& args) { RankSystem::SubmitRaw(boardOf(args.word(0)), args.integer(1)); }},
    {"board-error CALL CODE", "the next such call of the local leaderboard answers that error code",
     [](Player&, const Arguments& args) {
         // The service's calls carry this prefix, so CALL is typed without it.
         boards().failNext("leaderboard." + std::string(args.word(0)), args.integer(1));
     }},
    {"hidden-reads N", "new scores show on the local boards after N reads",
     [](Player&, const Arguments& args) { boards().setHiddenReads(args.integer(0)); }},
    {"rebirths COUNT", "sets how many rebirths the player has made",
     [](Player&, const Arguments& args) {
         // Checked before the write; the content locks are then reloaded, as they are after a jump
         // to another round.
         if (args.integer(0) < 0) fail("a count is not negative");
         UserDataSystem::Get<ProgressionDataModel>().RebirthCount = args.integer(0);
         Boulder_manager::Contents_Lock_Reload();
     }},
};

} // namespace
} // namespace qv
