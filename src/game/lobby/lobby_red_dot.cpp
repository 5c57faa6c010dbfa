/*
 * Keeps the lobby dots in step with their features. An enabled dot registers itself in _instances,
 * listens to its feature's events and also polls, and all these paths end in Reload. Reload asks
 * shouldAlert for the answer, but keeps the dot hidden while a rebirth effect or an unlock cue
 * plays.
 */
#include "game/lobby/lobby_red_dot.h"

#include "game/adventure/adventure_system.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/lobby/page_main.h"
#include "game/modes/mine_manager.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_fx.h"
#include "game/rebirth/rebirth_system.h"

namespace qv {

REGISTER_COMPONENT(LobbyRedDot)

namespace {

using Target = LobbyRedDot::RedDotTarget;

bool presentationPlaying() {
    const PageMain* page = PageMain::find();
    return Rebirth_FX::IsPlaying() || (page && page->IsUnlockCuePlaying());
}

// Every target but Mission must have its content open before its system is asked.
bool shouldAlert(Target target) {
    using Content = ContentsOpenType;
    const auto isOpen = ContentsOpenSystem::ContentsOpenCheck;
    const GameRoot& root = GameRoot::Instance();
    switch (target) {
    case Target::Mission: return MissionSystem::HasClaimable_return();
    case Target::Adventure: return isOpen(Content::Adventure) && AdventureSystem::ShouldAlert_return();
    case Target::Rebirth: return isOpen(Content::Rebirth) && root.rebirthSystem().ShouldAlert_return();
    case Target::Mine: return isOpen(Content::Mine) && Mine_manager::ShouldAlert_return();
    case Target::Fish: return isOpen(Content::Fish) && root.fishSystem().ShouldAlert_return();
    case Target::Pet: return isOpen(Content::Pet) && root.petSystem().ShouldAlert_return();
    }
    // Reached only by a value outside the enum.
    return false;
}

} // namespace

void LobbyRedDot::ReloadAll() {
    // Walks a copy, because a reload switches nodes on and off, and a dot enabled or disabled by
    // that changes _instances.
    for (LobbyRedDot* dot : std::vector(_instances.rbegin(), _instances.rend()))
        if (dot) dot->Reload();
}

void LobbyRedDot::Reload() {
    // Before loading completes the dot stays as it is; a later poll, event or ReloadAll sets it.
    if (GameRoot::LoadComplete()) setActive(RedDot_obj, !presentationPlaying() && shouldAlert(target));
}

void LobbyRedDot::onEnable() {
    _instances.emplace_back(this);
    followTarget();
    Reload();
    // An interval of 0 leaves the dot to its events and ReloadAll.
    if (pollInterval > 0) restart(poll_, poll());
}

void LobbyRedDot::onDisable() {
    std::erase(_instances, this);
    poll_.stop();
}

void LobbyRedDot::followTarget() {
    // The handler takes any arguments and ignores them, so events with different payloads can
    // share it. whileEnabled ties the subscription to the time the dot is enabled, and onEnable
    // subscribes again.
    const auto follow = [this](auto& event) {
        whileEnabled(event.subscribe([this](const auto&...) { Reload(); }));
    };
    // Mine has no event here, so its dot depends on polling and ReloadAll.
    if (target == Target::Mission) {
        follow(MissionSystem::OnMissionChanged());
    } else if (target == Target::Adventure) {
        follow(AdventureSystem::OnCoreChanged());
        follow(AdventureSystem::OnAdventureChanged());
    } else if (target == Target::Rebirth) {
        follow(RebirthSystem::OnRebirthChanged());
    } else if (target == Target::Fish) {
        follow(FishSystem::OnInventoryChanged());
    } else if (target == Target::Pet) {
        follow(PetSystem::OnPetChanged);
        follow(CurrencySystem::PetCoinRx);
    }
}

Step LobbyRedDot::poll() {
    for (;;) {
        // Waits first, since onEnable has just reloaded the dot.
        co_await seconds(pollInterval);
        Reload();
    }
}

} // namespace qv
