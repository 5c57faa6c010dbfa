#pragma once

#include "engine/scene/component.h"
#include "game/battle/hit_routing.h"

namespace qv {

class Collider;
class UserDataSystem;
class Vexnum;

// The root script of the game scene: finishes the boot, and holds the save registry and its gate.
class Gamemanager : public Component {
public:
    static inline Ref<Gamemanager> instance;
    // A road round or a side-mode run is being played.
    static inline bool is_gaming = false;

    // How floating texts are thinned out: in each square of the world, of this edge in world units, at most
    // one text in each cooldown (game seconds). A shorter critical cooldown lets a big hit through sooner.
    // While the road's round engine runs, money texts wait only for one another, and by default not at all.
    float TextBucketSize = 1.5f;
    float DamageTextCooldown = 0.12f, CriticalTextCooldown = 0.12f, MoneyTextCooldown = 0.2f;
    float RoadMoneyTextCooldown = 0;
    FIELDS(TextBucketSize, DamageTextCooldown, CriticalTextCooldown, MoneyTextCooldown, RoadMoneyTextCooldown)

    static UserDataSystem& UserData();

    // Shut until the save has reached the live game, so that a half-started game never overwrites it.
    static bool SaveAllowed() { return saveAllowed_; }
    static void AllowSave() { saveAllowed_ = true; }
    static void DisallowSave() { saveAllowed_ = false; }
    // Asks for a save: however many a frame asks for, the save is written once, at its end, or at once
    // while the game is in the background. Does nothing while the gate is shut.
    static void SaveGame();
    // Writes at once, for what must be on disk before the game goes on, and answers whether it is. False
    // while the gate is shut. A failed write is logged and told to the player, never thrown into the middle
    // of the change that asked for it.
    static bool SaveGameNow();
    // Takes the save now and writes it on a worker, for a game going to the background.
    static void SaveGameInBackground();
    // The end of the frame: writes the save that was asked for, if any.
    static void WriteRequestedSave();
    static bool SaveRequested() { return saveRequested_; }

    // The loaded save has reached the game: its round runs and saving is allowed.
    static bool SaveDistributed() { return saveDistributed_; }

    // Seconds, up to the last flush, as the system module keeps them; 0 before the save has loaded.
    static float TotalPlayTime();
    static void PlayTime_SessionStart();
    static void PlayTime_Flush();
    static float TotalPlayTime_Current();
    static double SessionStart() { return instance->sessionStart_; }

    // Every hit goes through these (HitRouting). True when the collider is a target's, even a dead one's.
    // The form without a text formats the damage itself. Texts show only while the game scene is there.
    static bool Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos, const std::string& str,
                                bool is_Cri);
    static bool Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos, bool is_Cri);
    static bool Damage_Tag(Collider& coll, const Vexnum& Damage);

    static void Damage_Txt_Spawn(const std::string& str, Vec2 Pos);
    static void Critical_Txt_Spawn(const std::string& str, Vec2 Pos);
    static void Money_Txt_Spawn(const std::string& Money_str, Vec2 Pos);
    static void Dia_Txt_Spawn(int Count, Vec2 Pos);
    static void Dia_Devide_Txt_Spawn(const std::string& str, Vec2 Pos);
    // Claims the place for a text, unless one appeared near it within the cooldown.
    static bool CanSpawnText(Vec2 worldPos, float cooldown);
    static Step CleanupTextCooldowns();

    // The boot's part in the game scene, from the balance refresh to the lobby. The root runs it.
    Step boot();

private:
    void onCreate() override;
    void onStart() override;

    void openLobby();
    void failLoad(const std::exception& error);
    // Starts the game on the loaded save. A long absence is paid over several frames, so success and failure
    // may both come after the return.
    void startFromSave();
    static void continueFromSave();
    static void startNewGame();
    static void finishStart();
    // Once the player has answered for a lost save. False when the launch has failed.
    bool setAsideLostSave();

    static inline bool saveAllowed_ = false;
    static inline bool saveRequested_ = false;
    static inline bool saveDistributed_ = false;

    HitRouting::Throttle throttle() const {
        return {TextBucketSize, DamageTextCooldown, CriticalTextCooldown, MoneyTextCooldown,
                RoadMoneyTextCooldown};
    }

    HitRouting hits_;
    bool loadFailed_ = false;
    double sessionStart_ = 0;
};

} // namespace qv
