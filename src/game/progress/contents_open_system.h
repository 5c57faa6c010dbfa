#pragma once

#include "base/fields.h"

namespace qv {

class Vexnum;

enum class ContentsOpenType { Rebirth = 1, Mine, Fish, Boss, Pet, Monster, Adventure, Skin, Rank };
ENUM_NAMES(ContentsOpenType, Rebirth, Mine, Fish, Boss, Pet, Monster, Adventure, Skin, Rank)

// Which contents the player's best stage has opened. One without a row in the table never opens.
class ContentsOpenSystem {
public:
    using ContentsOpenType = qv::ContentsOpenType;

    // Rebirth waits for a lost round, but no longer than this.
    static constexpr int RebirthGraceRounds = 2;

    static void RefreshFromTable();
    // Whatever is open now will not be reported as newly opened.
    static void Reset();

    // A stage value: stage * 10 + level, both from 0.
    static int OpenValue(ContentsOpenType type);
    static int GetOpenStage(ContentsOpenType type) { return OpenValue(type); }
    // From 1; 0 without a row.
    static int GetOpenDisplayStage(ContentsOpenType type);
    static int GetOpenDisplayLevel(ContentsOpenType type);
    // "5", "5-3", or "-" without a row.
    static std::string GetOpenDisplayName(ContentsOpenType type);

    static bool ContentsOpenCheck(ContentsOpenType type) { return CheckContentsOpen(type, OpenValue(type)); }
    static bool CheckContentsOpen(ContentsOpenType type, int openStage);
    // True once, when a content that was closed has opened.
    static bool OneTimeContentsOpenCheck(ContentsOpenType type);
    static bool HasFailedOnce();
    static int RebirthCount();
    static bool TryGetOpenStageHealth(ContentsOpenType type, Vexnum& health, int stageOffset = 0);
};

} // namespace qv
