/*
 * Sends a star tap, whatever its count, and the review button down one path: open the store, show
 * an alert, hide.
 */
#include "game/online/popup_review.h"

#include "game/online/review_system.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

namespace qv {

REGISTER_COMPONENT(PopupReview)

void PopupReview::OnClick_Star(int) {
    OnClick_Review();
}

void PopupReview::OnClick_Review() {
    ReviewSystem::OpenStoreReview();
    PopupToast::Alert(localize("Alarm_ReviewSuccess"));
    Hide();
}

} // namespace qv
