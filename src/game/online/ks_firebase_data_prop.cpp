/*
 * Moves the save between the disk and the signed-in player's cloud document. An upload reads the
 * save file and writes it with a date, user id and stage; the three read calls share readCopy and
 * differ in what they make of the snapshot. A download goes through keepForNextLaunch, which
 * checks the save before storing it at the backup path. Exceptions caught by attempt become a
 * false result, so callers hear of them through their callback.
 */
#include "game/online/ks_firebase_data_prop.h"

#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "services/crypto.h"
#include "services/data_folder.h"
#include "services/document_store.h"
#include "services/first_answer.h"
#include "services/services.h"

namespace qv {
namespace {

using Snapshot = DocumentStore::Snapshot;

// A failure here is one that the player is told of, so it is only a warning in the log.
bool attempt(std::string_view what, const Callback& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        logWarning("[Cloud] {} failed: {}", what, error.what());
        return false;
    }
}

// The save goes in twice, as raw bytes and as base64 text; saveIn reads the text first. The stage
// is widened to 64 bits because summaryOf looks it up as that type.
Document FirebaseUserData(const std::string& save) {
    return {{{"binary", Document::Bytes{save}},
             {"saveDate", TimeSystem::GetCurTime().ticks},
             {"userid", KsPlatformLoginProp::UserID()},
             {"binary_str", toBase64(save)},
             {"stage", std::int64_t{KsFirebaseDataProp::GetCurrentStageValue()}}}};
}

// An answered read with no document gives Ok true and Ticks 0, so HasData() is false: the store
// was reached but holds nothing. Fields that are not found keep their defaults.
CloudSaveInfo summaryOf(const Snapshot& snapshot) {
    CloudSaveInfo info{.Ok = snapshot.answered};
    if (!info.Ok || !snapshot.document) return info;
    if (const auto* ticks = snapshot.document->find<std::int64_t>("saveDate")) info.Ticks = *ticks;
    // A number outside the range of int leaves -1. Cast blindly to a 32-bit int, 4294967297 would
    // turn into stage 1.
    if (const auto* stage = snapshot.document->find<std::int64_t>("stage");
        stage && std::in_range<int>(*stage))
        info.StageValue = static_cast<int>(*stage);
    return info;
}

// Empty when the document holds none.
std::string saveIn(const Document& document) {
    // Text that is present but cannot be decoded gives an empty save; the bytes are used only when
    // the text is missing or empty.
    if (const auto* text = document.find<std::string>("binary_str"); text && !text->empty())
        return fromBase64(*text).value_or("");
    const auto* bytes = document.find<Document::Bytes>("binary");
    return bytes ? bytes->data : "";
}

bool keepForNextLaunch(const std::string& save) {
    // Checked before the write, so a copy that fails verification never reaches the backup path.
    if (!attempt("checking the copy", [&] { UserDataSystem::verify(save); })) return false;
    const std::string path = UserDataSystem::GetBackUpSaveFilePath();
    if (attempt("storing the copy", [&] { services().files->write(path, save); })) return true;
    // The write may have failed after its rename, and the player is about to play on.
    attempt("removing the copy", [&] { services().files->remove(path); });
    return false;
}

void readCopy(std::function<void(Snapshot)> onRead) {
    const auto answer = firstAnswer(std::move(onRead));
    const auto request = [&] { services().documents->read(KsFirebaseDataProp::DocPath(), answer); };
    // With no user, or when the request throws, the caller still gets an answer: an empty
    // snapshot.
    if (!KsFirebaseDataProp::IsReady() || !attempt("read", request)) answer({});
}

} // namespace

bool KsFirebaseDataProp::IsReady() {
    return KsPlatformLoginProp::fUser.has_value();
}

std::string KsFirebaseDataProp::DocPath() {
    // User "u1" gives "USERDATA/u1". With no user this is the bare prefix, so the callers test
    // IsReady first.
    return dbPath + KsPlatformLoginProp::UserID();
}

int KsFirebaseDataProp::GetCurrentStageValue() {
    const auto* progression =
        GameRoot::LoadComplete() ? UserDataSystem::find<ProgressionDataModel>() : nullptr;
    return progression ? progression->StageValueMax : -1;
}

void KsFirebaseDataProp::Init() {
    attempt("switching the cache off", [] { services().documents->setOfflineCache(false); });
}

void KsFirebaseDataProp::UpLoadData(std::function<void(bool)> OnEnd) {
    const auto answer = firstAnswer(std::move(OnEnd));
    const auto request = [&] {
        const std::string save = services().files->read(UserDataSystem::GetSaveFilePath()).value_or("");
        // A missing file and an empty one are treated alike. The failure comes before the write,
        // so the cloud copy is not replaced by an empty save.
        if (save.empty()) fail("there is no save file");
        services().documents->write(DocPath(), FirebaseUserData(save), answer);
    };
    if (!IsReady() || !attempt("upload", request)) answer(false);
}

void KsFirebaseDataProp::GetSaveInfo(std::function<void(CloudSaveInfo)> OnReturn) {
    readCopy([OnReturn](const Snapshot& snapshot) { OnReturn(summaryOf(snapshot)); });
}

void KsFirebaseDataProp::CheckCopy(std::function<void(CloudCopyCheck)> OnReturn) {
    readCopy([OnReturn](const Snapshot& snapshot) {
        CloudCopyCheck check{summaryOf(snapshot)};
        // The order matters: HasData() can be true only if summaryOf found a document, which makes
        // the dereference below valid.
        check.usable = check.info.HasData() && attempt("checking the copy", [&] {
                           UserDataSystem::verify(saveIn(*snapshot.document));
                       });
        OnReturn(check);
    });
}

void KsFirebaseDataProp::DownLoadData(std::function<void(bool)> OnEnd) {
    readCopy([OnEnd](const Snapshot& snapshot) {
        // True means that the copy was verified and stored, not that it has been loaded.
        OnEnd(snapshot.answered && snapshot.document && keepForNextLaunch(saveIn(*snapshot.document)));
    });
}

} // namespace qv
