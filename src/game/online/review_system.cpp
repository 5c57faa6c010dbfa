/*
 * Prompts for a store review through a flag in the saved system data, and opens the store page
 * from a configured address.
 */
#include "game/online/review_system.h"

#include "base/format.h"
#include "game/boot/game_root.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/service_config.h"
#include "game/online/popup_review.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/ui_system.h"

namespace qv {

bool ReviewSystem::IsReviewed() {
    return GameRoot::LoadComplete() && UserDataSystem::Get<SystemDataModel>().IsReviewed;
}

void ReviewSystem::SetReviewed(bool reviewed) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<SystemDataModel>().IsReviewed = reviewed;
}

void ReviewSystem::TryOpenPanel() {
    // IsReviewed also answers false before the boot has completed, so that is tested separately;
    // otherwise the popup would open without the flag being recorded.
    if (!GameRoot::LoadComplete() || IsReviewed()) return;
    // First, so that the prompt never returns, whatever happens to the popup.
    SetReviewed(true);
    ui().OpenUI<PopupReview>();
}

void ReviewSystem::OpenStoreReview() {
    KestrovaNative::OpenURL(googleStoreURL());
}

std::string ReviewSystem::googleStoreURL() {
    const ServiceConfig& config = ServiceConfig::get();
    // The configured page address is a pattern that takes the package id.
    return formatText(config.androidStorePageUrl, config.packageId);
}

} // namespace qv
