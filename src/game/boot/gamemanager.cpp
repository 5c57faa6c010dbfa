/*
 * Decides when the save is written, keeps the play time, and passes hits and floating texts on to
 * HitRouting. A save request that finds the gate open either raises a flag, which
 * WriteRequestedSave later turns into one write, or is written at once. Both write paths lower the
 * flag and stamp the save before writing. The static functions that need the scene's own state
 * check the instance first, so they can be called without a game scene.
 */
#include "game/boot/gamemanager.h"

#include "base/vexnum.h"
#include "engine/host/application.h"
#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr int phoneFrameRate = 60;
constexpr double cleanupInterval = 5;

// What a save says of the moment it was made: the version that wrote it, and when the player left, which is
// the start of an absence that is still to be paid.
void stampSave(UserDataSystem& ud) {
    auto& system = ud.Get<SystemDataModel>();
    system.BundleCode = services().device->info().appVersion;
    std::optional<DateTime> unpaidAbsenceStart;
    if (const GameRoot* root = GameRoot::GetInstance())
        unpaidAbsenceStart = root->offlineProgressSystem().SaveTimeOverride();
    // With an absence unpaid since 08:00, a save at 09:00 still says 08:00, so the next launch
    // counts from there. startFromSave takes a save without this time for a new game.
    system.LastSaveTime = unpaidAbsenceStart.value_or(seenUtcNow());
}

} // namespace

REGISTER_COMPONENT(Gamemanager)

UserDataSystem& Gamemanager::UserData() {
    static UserDataSystem registry;
    return registry;
}

void Gamemanager::SaveGame() {
    // A request made while the gate is shut is dropped, not kept for when it opens.
    if (!saveAllowed_) return;
    // No frame ends while the game is in the background, where it may be ended without a word.
    if (Application::paused())
        SaveGameNow();
    else
        saveRequested_ = true;
}

bool Gamemanager::SaveGameNow() {
    if (!saveAllowed_) return false;
    // What was asked for goes with this write; a failed one is asked for again by the autosave.
    saveRequested_ = false;
    stampSave(UserData());
    // Only a warning: the player is told, and the autosave tries again.
    try {
        UserData().Save();
        return true;
    } catch (const std::exception& error) {
        logWarning("[Gamemanager] Save failed: {}", error.what());
        return false;
    }
}

void Gamemanager::SaveGameInBackground() {
    if (!saveAllowed_) return;
    saveRequested_ = false;
    // Stamped before the handover, so that the worker's copy carries the time of leaving.
    stampSave(UserData());
    UserData().saveInBackground();
}

void Gamemanager::WriteRequestedSave() {
    // SaveGameNow lowers the flag, so a second call writes nothing. If the gate has shut since the
    // request, the flag stays up and the write waits until it opens.
    if (saveRequested_) SaveGameNow();
}

void Gamemanager::PlayTime_SessionStart() {
    if (instance) instance->sessionStart_ = Time::realtime();
}

float Gamemanager::TotalPlayTime() {
    const SystemDataModel* system = UserDataSystem::find<SystemDataModel>();
    return system ? system->TotalPlayTime : 0;
}

// The order matters. With 100 s stored, a session begun at 20 and the clock at 50, 130 is stored
// and the session restarts at 50; without the restart those 30 s would be counted again.
void Gamemanager::PlayTime_Flush() {
    const float played = TotalPlayTime_Current();
    if (SystemDataModel* system = UserDataSystem::find<SystemDataModel>()) system->TotalPlayTime = played;
    PlayTime_SessionStart();
}

float Gamemanager::TotalPlayTime_Current() {
    // Subtracted as doubles and only then narrowed, so a short session keeps its precision late in
    // a long run.
    return instance ? TotalPlayTime() + static_cast<float>(Time::realtime() - SessionStart())
                    : TotalPlayTime();
}

bool Gamemanager::Damage_Tag(Collider& coll, const Vexnum& Damage) {
    return HitRouting::damage(coll, Damage);
}

bool Gamemanager::Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos,
                                  const std::string& str, bool is_Cri) {
    // The damage comes first, and its answer decides whether there is a text at all.
    if (!Damage_Tag(coll, Damage)) return false;
    if (instance) instance->hits_.hitText(instance->throttle(), is_Cri, BulletPos, [&] { return str; });
    return true;
}

bool Gamemanager::Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos, bool is_Cri) {
    if (!Damage_Tag(coll, Damage)) return false;
    // Passed as a callable, so the number is formatted only when hitText asks for it.
    if (instance)
        instance->hits_.hitText(instance->throttle(), is_Cri, BulletPos,
                                [&] { return Damage.Vexnum_change(); });
    return true;
}

void Gamemanager::Damage_Txt_Spawn(const std::string& str, Vec2 Pos) {
    if (instance) instance->hits_.hitText(instance->throttle(), false, Pos, [&] { return str; });
}

void Gamemanager::Critical_Txt_Spawn(const std::string& str, Vec2 Pos) {
    if (instance) instance->hits_.hitText(instance->throttle(), true, Pos, [&] { return str; });
}

void Gamemanager::Money_Txt_Spawn(const std::string& Money_str, Vec2 Pos) {
    if (instance) instance->hits_.moneyText(instance->throttle(), Money_str, Pos);
}

// Gem texts take no throttle and need no instance. A count of 5 shows as "+5".
void Gamemanager::Dia_Txt_Spawn(int Count, Vec2 Pos) {
    HitRouting::gemText(fmt::format("+{}", Count), Pos);
}

void Gamemanager::Dia_Devide_Txt_Spawn(const std::string& str, Vec2 Pos) {
    HitRouting::gemText(str, Pos);
}

bool Gamemanager::CanSpawnText(Vec2 worldPos, float cooldown) {
    return instance && instance->hits_.claim(instance->throttle(), worldPos, cooldown);
}

Step Gamemanager::CleanupTextCooldowns() {
    for (;;) {
        // Runs until its owner stops it. The instance is looked at again after each wait, as the
        // scene may have gone meanwhile.
        co_await seconds(cleanupInterval);
        if (instance) instance->hits_.sweep();
    }
}

void Gamemanager::onCreate() {
    instance = this;
    // On Platform::Other the engine's own frame rate is left alone.
    if (services().device->info().platform != Platform::Other)
        Application::setTargetFrameRate(phoneFrameRate);
}

} // namespace qv
