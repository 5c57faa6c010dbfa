/*
 * Fills and shows a panel about the cloud copy; agreeing hides the panel first and then starts the
 * save or load through SettingSystem.
 */
#include "game/settings/cloud_confirmation.h"

#include "engine/ui/text.h"
#include "game/settings/setting_system.h"

namespace qv {

REGISTER_COMPONENT(DataSave_UI)
REGISTER_COMPONENT(DataLoad_UI)

void CloudConfirmation::Reload(std::string_view saveDate, std::string_view stage) {
    saveDate_txt->setText(saveDate);
    if (Stage_txt) Stage_txt->setText(stage);
    node().setActive(true);
}

void DataSave_UI::Data_Save() {
    dismiss();
    SettingSystem::ForceCloudSave();
}

void DataLoad_UI::Data_Load() {
    dismiss();
    SettingSystem::ConfirmCloudLoad();
}

} // namespace qv
