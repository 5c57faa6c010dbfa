/*
 * Switches eco mode, which swaps the frame rate, turns the follow camera off and shows a panel on
 * the lobby page. EcoMode_Change flips the state and applies it, while showEcoMode paints the
 * current state onto a page.
 */
#include "engine/host/application.h"
#include "engine/ui/text.h"
#include "game/battle/game_slider.h"
#include "game/boot/follow.h"
#include "game/boot/game_root.h"
#include "game/lobby/page_main.h"
#include "game/settings/setting_system.h"
#include "game/skins/skin_system.h"
#include "game/ui/ui_order.h"

namespace qv {

void SettingSystem::EcoMode_Change() {
    is_eco = !is_eco;
    // Read before the eco rate is set below, so that leaving eco mode brings back the rate that
    // was in force.
    if (is_eco) _frameRateBeforeEco = Application::targetFrameRate();
    Application::setTargetFrameRate(is_eco ? EcoFrameRate : _frameRateBeforeEco);
    if (PageMain* page = PageMain::find()) showEcoMode(*page);
    // Without a camera nothing of the road is drawn.
    if (Follow::instance) setActive(Follow::instance->Camera_obj, !is_eco);
}

void SettingSystem::EcoMode_Set(bool on) {
    if (on != is_eco) EcoMode_Change();
}

void SettingSystem::showEcoMode(PageMain& page) {
    if (page.EcoMode_Btn_img)
        page.EcoMode_Btn_img->color = is_eco ? ExoMode_Color_Able : ExoMode_Color_Disable;
    setActive(page.EcoPanel_obj, is_eco);
    if (is_eco && page.EcoCat_img)
        page.EcoCat_img->sprite = SkinSystem::GetSkinSprite(GameRoot::Instance().skinSystem().Selected_num());
    ApplyEcoStageLabel(page, is_eco);
}

void SettingSystem::ApplyEcoStageLabel(PageMain& page, bool on) {
    if (!page.gameSlider || !page.gameSlider->Stage_txt) return;
    Node& label = *page.gameSlider->Stage_txt->node().parent();
    // A label that was never raised has nothing to undo, and gets no canvas just to be switched
    // off.
    if (!on && !label.get<Canvas>()) return;

    auto& canvas = label.getOrAdd<Canvas>();
    canvas.overrideSorting = on;
    // One step above the eco order keeps the stage label in front of the eco layer.
    if (on) canvas.sortingOrder = UIOrder::EcoMode + UIOrder::Step;
    label.getOrAdd<CanvasGroup>().blocksTouch = !on;
    if (auto* background = label.get<Image>()) background->setEnabled(!on);
}

} // namespace qv
