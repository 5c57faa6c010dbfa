#pragma once

#include "base/fields.h"
#include "engine/motion/step.h"
#include "engine/scene/ref.h"

#include <vector>

namespace qv {

class Node;
class PageMain;
class Upgrade_Ingame;

enum class TutorialStep { Upgrade, Challenge, GunOpen, GunBuy, GunMerge, Rebirth, UnitAdd, Done };
ENUM_NAMES(TutorialStep, Upgrade, Challenge, GunOpen, GunBuy, GunMerge, Rebirth, UnitAdd, Done)

// Guides a new player from the first upgrade to the first ruby upgrade that adds a cat. It scripts nothing:
// at every start it works out from the player's progress where the guide stands, points at the control to
// press and moves on when the game shows the action done. Until the rebirth, the lobby shows only the
// buttons the guide has reached. Only the fact that it was completed is saved.
class TutorialSystem {
public:
    static constexpr int PowerGuideLv = 3;
    // The first round won.
    static constexpr int StageValue_1_2 = 1;
    static constexpr int StartingGunCount = 1;
    // The ruby upgrade that adds cats.
    static constexpr int UnitCountAxis = 2;
    static constexpr double CheckInterval = 0.2;

    // Where a guide starts, from what the player has done.
    struct Progress {
        int powerLv = 0;
        bool challengeManager = false;
        int challengeStage = 0;
        // The grade of each slot of the owned guns, -1 for an empty one.
        std::vector<int> gunGrades;
        int rebirthCount = 0;
        // Absent without the rebirth system.
        std::optional<int> unitCountLv;
    };
    static TutorialStep ResolveStartStep(const Progress& progress);
    // The slots to drop on and to drag from: the first pair of the same grade.
    static std::optional<std::pair<int, int>> MergePair(const std::vector<int>& gunGrades);

    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;
    ~TutorialSystem();

    // Waits for the boot and the overlay, then begins wherever the player stands.
    void Init();
    // Kept in the system module; marked before the save has loaded, it is carried there by Init.
    bool IsCleared() const { return clearedInSave() || CurrentStep == TutorialStep::Done; }
    // Marks it completed; a guide under way ends at once.
    void SetCleared();
    TutorialStep currentStep() const { return CurrentStep; }
    bool begun() const { return _begun; }

    // The rebirth's effect hides the hands while it plays.
    static void SetGuidePaused(bool paused);
    // The daily check that greeted the launch has closed, so its button may show.
    static void RevealDailyCheckButton();
    // A device short of memory builds the lobby again at each open: it shows again only what the guide has
    // reached.
    static void LobbyBuilt(PageMain& page);

private:
    // A lobby button that the guide shows, and whether the player has seen it arrive.
    struct Reached {
        bool shown = false, presented = false;
    };

    static TutorialSystem* Sys();
    static Progress ReadProgress();

    Step gate();
    void begin(TutorialStep step);
    void showReached(PageMain& page);
    void reveal(Reached& reached, PageMain* page, Node* button);
    void SetStep(TutorialStep step);
    void complete();
    void stopRoutines();
    bool blocked() const;
    Step routineOf(TutorialStep step);

    Step upgradeStep();
    Step challengeStep();
    Step gunOpenStep();
    Step gunBuyStep();
    Step gunMergeStep();
    Step rebirthStep();
    Step unitAddStep();

    Upgrade_Ingame* powerButton();

    bool clearedInSave() const;
    void markCleared();

    TutorialStep CurrentStep = TutorialStep::Upgrade;
    bool _clearedBeforeLoad = false, _begun = false, _guidePaused = false, _dailyCheckRevealed = false;
    Reached challengeButton_, gunButton_;
    StepHandle _running;
    Ref<Upgrade_Ingame> _powerButton;
    Ref<Node> mergeFrom_, mergeInto_;
};

} // namespace qv
