#pragma once

namespace qv {

// The game has no tutorial yet; this only carries a save's cleared mark through to the next save.
class TutorialSystem {
public:
    void Init() {}
    // Nothing waits for a tutorial that the game does not have yet.
    bool IsCleared() const { return true; }
    // The save's own mark, which a tutorial will read.
    bool ClearedMark() const { return cleared_; }
    void SetCleared() { cleared_ = true; }
    static void SetGuidePaused(bool) {}
    static void RevealDailyCheckButton() {}

private:
    bool cleared_ = false;
};

} // namespace qv
