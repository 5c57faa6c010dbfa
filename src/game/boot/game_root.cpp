/*
 * Creates the single lasting root and runs the boot on it, then serves what outlasts a scene: boot
 * state, cover, loading page, language and delayed callbacks. LoadGameRoot builds the node, its
 * onStart starts runBoot, and gameSceneStarted starts the scene's own part once loading is
 * complete. The static queries go through GetInstance and cope with a missing root, while Instance
 * throws.
 */
#include "game/boot/game_root.h"

#include "engine/ui/canvas.h"
#include "game/boot/boot_sequence.h"
#include "game/boot/font_fallback_replacer.h"
#include "game/boot/gamemanager.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/project_utility.h"
#include "game/tables/language.h"
#include "game/ui/page_loading.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"

namespace qv {

using ProjectEnums::Language;

namespace {

constexpr char bootCoverAddress[] = "UI/Loading/CatArt";

// The callback is taken by value, so the suspended step owns it through the wait. An empty one is
// allowed.
Step atEndOfFrame(Callback callback) {
    co_await endOfFrame();
    if (callback) callback();
}

// A code that is itself an enum name wins. Codes with a hyphen cannot be enum names and are mapped
// by hand, so "pt-BR" gives ptbr; a code that matches nothing gives English.
Language languageOfCode(std::string_view code) {
    if (const auto named = parseEnum<Language>(code)) return *named;
    if (code == "pt-BR") return Language::ptbr;
    if (code == "zh-TW") return Language::tw;
    return code.ends_with("zh-Cn") ? Language::cn : Language::en;
}

} // namespace

REGISTER_COMPONENT(GameRoot)

void GameRoot::LoadGameRoot(bool chainToGameScene) {
    if (InitTry()) return;
    // Made inactive so that the instance and the chain flag are set before setActive lets the
    // components run; onStart reads the flag.
    Node& node = instantiateInactive(nodeName, Scene::lastingRoot());
    GameRoot& root = node.require<GameRoot>();
    Scene::setSingle(&root);
    root.chainToGameSceneRequested_ = chainToGameScene;
    node.setName(nodeName);
    node.setActive(true);
}

GameRoot& GameRoot::Instance() {
    GameRoot* root = GetInstance();
    if (!root) fail("GameRoot.Instance is null");
    return *root;
}

const std::string& GameRoot::BootStage() {
    // Static, because the function returns a reference and must have something to refer to when
    // there is no root.
    static const std::string start = "Start";
    const GameRoot* root = GetInstance();
    return root ? root->bootStage_ : start;
}

void GameRoot::SetBootStage(std::string stage) {
    if (GameRoot* root = GetInstance()) root->bootStage_ = std::move(stage);
}

void GameRoot::ResetStatics() {
    GameRoot* root = GetInstance();
    if (!root) return;
    root->chainToGameSceneRequested_ = root->bootFinished_ = false;
    root->bootStage_ = "Start";
}

void GameRoot::onCreate() {
    // The override replaces the base's version, so that one has to be called explicitly.
    Singleton::onCreate();
    Time::setScale(1);
}

void GameRoot::onStart() {
    // The handle is kept for stopBoot.
    boot_ = start(runBoot(Instance(), chainToGameSceneRequested_));
}

void GameRoot::gameSceneStarted(Gamemanager& scene) {
    gameScene_ = &scene;
    // Before the load is complete the scene is only remembered, for gameScene() to return.
    // Afterwards boot_ holds the scene's part, so stopBoot ends that one.
    if (loadComplete_) boot_ = start(scene.boot());
}

Language GameRoot::CurrentLanguage() {
    return LocalizeLanguage::Current();
}

void GameRoot::setCurrentLanguage(Language language) {
    // The order matters: the language is set first, since the fonts are chosen by
    // CurrentLanguage(), and the texts refresh last, with the new fallbacks in place. Without a
    // root, language and fonts still change and only the refresh is left out.
    LocalizeLanguage::setCurrent(supportedOrEnglish(language));
    if (auto* fonts = FontFallbackReplacer::Instance()) fonts->Apply(CurrentLanguage());
    const GameRoot* root = GetInstance();
    if (!root) return;
    // By position, since a refresh may register or remove a listener.
    const auto& listeners = root->uiSystem().localizeRefreshComponents();
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->RefreshText();
}

void GameRoot::CheckNativeLanguage() {
    setCurrentLanguage(languageOfCode(KestrovaNative::getLocaleCode()));
}

Canvas& GameRoot::GetMainCanvas() const {
    return MainCanvas->require<Canvas>();
}

Node& GameRoot::showBootCover() {
    if (!bootCover_) bootCover_ = &instantiate(bootCoverAddress, *MainUITrans);
    bootCover_->moveToFront();
    return *bootCover_;
}

void GameRoot::HideBootCover() {
    // Set even when no cover exists, as with loading screens off, because watchBoot waits for this
    // flag.
    bootFinished_ = true;
    // The member is emptied before the node is destroyed, so a second call finds nothing to
    // destroy.
    if (Node* cover = std::exchange(bootCover_, nullptr)) cover->destroy();
}

void GameRoot::ShowInGameLoading() {
    // A request made under the boot cover is dropped, not kept for later: the page does not appear
    // when the cover goes.
    if (IsBootCovered()) return;
    loadingDesiredVisible_ = true;
    if (!loadingPage_) {
        loadingPage_ = &instantiate(UISystem::GetUIPath<PageLoading>(), *MainUITrans);
        // Sorted once, when the page is made; later calls show the same page again.
        loadingPage_->getOrAdd<Canvas>().sortAt(UIOrder::Loading);
    }
    loadingPage_->require<Loading>().Show(true);
}

void GameRoot::HideInGameLoading() {
    // The flag records what was asked for, so it changes at once, whatever the page itself still
    // shows.
    loadingDesiredVisible_ = false;
    if (loadingPage_) loadingPage_->require<Loading>().Hide(true, {});
}

StepHandle GameRoot::WaitTimeAndCallback(float seconds, Callback callback) {
    return ProjectUtility::Delay(*this, seconds, std::move(callback), false);
}

StepHandle GameRoot::WaitRealTimeAndCallback(float seconds, Callback callback) {
    // The final true selects real time; WaitTimeAndCallback passes false for game time.
    return ProjectUtility::Delay(*this, seconds, std::move(callback), true);
}

StepHandle GameRoot::WaitEndFrameCallback(Callback callback) {
    return start(atEndOfFrame(std::move(callback)));
}

} // namespace qv
