/*
 * Writes the version through versionTextFormat, so that the default turns 1.2.0 into v1.2.0, and
 * passes the update click on to AppUpdateSystem.
 */
#include "game/ui/popup_update.h"

#include "base/format.h"
#include "game/online/app_update_system.h"

namespace qv {

REGISTER_COMPONENT(PopupUpdateForced)
REGISTER_COMPONENT(PopupUpdateRecommend)

void PopupUpdate::Set(std::string_view newVersion) {
    if (versionText) versionText->setText(formatText(versionTextFormat, newVersion));
}

void PopupUpdate::OnClick_Update() {
    AppUpdateSystem::OnClickGoToStore();
}

} // namespace qv
