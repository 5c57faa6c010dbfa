/*
 * Keeps an entry for a screen path and takes it through loading, opening, closing and destruction.
 * open() reuses the cached instance or loads one, takes a touch lock and starts present(), which
 * waits for the next frame before it activates, lists, sorts, fills and shows the screen. Closing
 * comes back through the OnUIHideAfter hook into finishClosing(). SetMainUI() must come before the
 * first load, since instances go under its node and steps start on its host.
 */
#include "game/ui/ui_system.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/sound/sound_player.h"
#include "game/ui/ui_order.h"

namespace qv {
namespace {

UISystem* current = nullptr;

// The lowest sorting order of a layer; a value outside the listed cases also ends up with
// Background.
int baseOrder(UIBaseType layer) {
    switch (layer) {
    case UIBaseType::Page: return UIOrder::Page;
    case UIBaseType::Popup: return UIOrder::Popup;
    case UIBaseType::NavBottom: return UIOrder::NavBottom;
    case UIBaseType::HudTop: return UIOrder::HudTop;
    case UIBaseType::Background: break;
    }
    return UIOrder::Background;
}

// Sweeps out refs whose screen is gone along with the one asked for.
void remove(std::vector<Ref<UIBase>>& list, const UIBase* gone) {
    std::erase_if(list, [gone](const UIBase* listed) { return !listed || listed == gone; });
}

} // namespace

UISystem& ui() {
    if (!current) fail("the UI system is not set up");
    return *current;
}

UISystem::~UISystem() {
    // A system that is destroyed after another one's Init() must not unset that newer one.
    if (current == this) current = nullptr;
}

void UISystem::Init() {
    current = this;
}

bool UISystem::exists() {
    return current;
}

void UISystem::SetMainUI(Node* parent) {
    mainParent_ = parent;
    host_ = &mainParent_->add<Component>();
}

UIBase* UISystem::GetLastOpenedUI() const {
    return lastOpenedUI.empty() ? nullptr : lastOpenedUI.back().get();
}

void UISystem::SetTouchlock(bool isLock) {
    // Locks are counted, and a surplus unlock stops at zero: from 1, two unlocks give 0 and 0, so
    // the next lock still gives 1.
    _touchLockFlag = std::max(_touchLockFlag + (isLock ? 1 : -1), 0);
}

void UISystem::AddLocalizeRefresh(ILocalizeRefresh* listener) {
    if (std::ranges::find(localizeRefresh_, listener) == localizeRefresh_.end())
        localizeRefresh_.push_back(listener);
}

void UISystem::RemoveLocalizeRefresh(ILocalizeRefresh* listener) {
    std::erase(localizeRefresh_, listener);
}

StepHandle UISystem::start(Step step) {
    return host_ ? host_->start(std::move(step)) : StepHandle();
}

UIBase* UISystem::find(std::string_view path) const {
    const auto entry = entries_.find(path);
    return entry == entries_.end() ? nullptr : entry->second.instance.get();
}

bool UISystem::isOpen(std::string_view path) const {
    // find() goes first, so at() cannot throw and an entry whose instance has vanished counts as
    // closed.
    return find(path) && entries_.at(path).open;
}

UIBase* UISystem::load(Kind kind) {
    Entry& entry = entries_[kind.path];
    DestroyUI(entry);
    guarded(fmt::format("[UISystem] cannot load {}", kind.path), [&] {
        Node& root = instantiateInactive(kind.path, *mainParent_);
        entry.instance = kind.instanceOn(root);
        if (!entry.instance) {
            // Otherwise the node would stay under the main parent with no entry leading to it.
            root.destroy();
            fail("its root lacks the screen's component");
        }
        root.getOrAdd<Canvas>().overrideSorting = true;
        // Created now, so that it can be used while it waits to open.
        root.setActive(true);
        root.setActive(false);
    });
    return entry.instance;
}

void UISystem::open(Kind kind, std::function<void(UIBase&)> onLoad, Callback onClose) {
    if (isOpen(kind.path) || (!find(kind.path) && !load(kind))) return;
    // The hooks and the step hold this reference across frames, which works because a map's
    // entries stay in place when others are added.
    Entry& entry = entries_[kind.path];
    entry.open = entry.holdsTouchLock = true;
    SetTouchlock(true);
    entry.instance->OnUIShowBefore = [this, &entry] { releaseTouchLock(entry); };
    entry.instance->OnUIHideAfter = [this, &entry, onClose] {
        finishClosing(entry);
        if (onClose) onClose();
    };
    entry.opening = start(present(entry, std::move(onLoad)));
}

Step UISystem::present(Entry& entry, std::function<void(UIBase&)> onLoad) {
    co_await endOfFrame();
    co_await nextFrame();
    // Copied after the waits, when open() has stored the handle. If a stage closes and reopens
    // this screen, entry.opening becomes another handle, while this one still tells that the old
    // step was stopped.
    const StepHandle self = entry.opening;
    if (UIBase* opened = entry.instance) {
        // Any of these may close the UI again, which stops this step.
        const auto stage = [&](const Callback& action) {
            if (self.running()) guarded(fmt::format("[UISystem] opening {}", opened->node().name()), action);
        };
        // Activation comes first, since sortLayer() drops inactive screens from the layer's list.
        stage([&] { opened->node().setActive(true); });
        stage([&] {
            remove(openedUIGroup[opened->uiType], opened);
            openedUIGroup[opened->uiType].emplace_back(opened);
            sortLayer(opened->uiType);
            addToHistory(*opened);
        });
        stage([&] { onLoad(*opened); });
        stage([&] { opened->Show(); });
    }
    // Covers a Show() that threw or never reached OnUIShowBefore; a stopped step had its lock
    // released by whatever stopped it.
    if (self.running()) releaseTouchLock(entry);
}

void UISystem::releaseTouchLock(Entry& entry) {
    // Several paths end here for the same open, and the exchange lets just the first of them lower
    // the count.
    if (std::exchange(entry.holdsTouchLock, false)) SetTouchlock(false);
}

void UISystem::addToHistory(UIBase& opened) {
    if (!opened.UpdateCurrency) return;
    remove(lastOpenedUI, &opened);
    // Read after the removal, so a screen that is opened again never loses focus to itself.
    UIBase* previous = GetLastOpenedUI();
    lastOpenedUI.emplace_back(&opened);
    if (previous) previous->OnUILoseFocus();
    opened.OnUIGainFocus();
}

std::vector<UIBase*> UISystem::openUIs() const {
    std::vector<UIBase*> open;
    for (const auto& [layer, listed] : openedUIGroup)
        for (UIBase* opened : listed)
            if (opened && opened->node().activeSelf()) open.push_back(opened);
    return open;
}

void UISystem::sortLayer(UIBaseType layer) {
    auto& listed = openedUIGroup[layer];
    std::erase_if(listed, [](const UIBase* opened) { return !opened || !opened->node().activeSelf(); });
    // Later screens in the list lie higher: three popups get Popup, Popup + Step and Popup + 2 *
    // Step.
    int order = baseOrder(layer);
    for (const UIBase* opened : listed) {
        opened->node().require<Canvas>().sortingOrder = order;
        order += UIOrder::Step;
    }
}

void UISystem::finishClosing(Entry& entry) {
    UIBase& closed = *entry.instance;
    entry.opening.stop();
    releaseTouchLock(entry);
    remove(openedUIGroup[closed.uiType], &closed);
    remove(lastOpenedUI, &closed);
    // The closed screen has already left the history, so this is the one beneath it, or the same
    // top as before if a lower one closed. Guarded, so that a failing focus handler does not leave
    // the closing half done.
    if (UIBase* top = GetLastOpenedUI()) guarded("[UISystem] focus", [top] { top->OnUIGainFocus(); });
    sortLayer(closed.uiType);
    entry.open = false;
    closed.node().setActive(false);
    if (!cacheMode) DestroyUI(entry);
}

void UISystem::DestroyUI(Entry& entry) {
    entry.opening.stop();
    releaseTouchLock(entry);
    entry.open = false;
    UIBase* gone = std::exchange(entry.instance, nullptr);
    if (!gone) return;
    // Cleared before the node goes, because finishClosing() dereferences entry.instance, which is
    // null by now.
    gone->OnUIShowBefore = gone->OnUIHideAfter = nullptr;
    remove(openedUIGroup[gone->uiType], gone);
    remove(lastOpenedUI, gone);
    gone->node().destroy();
}

void UISystem::ClearDeActiveUI() {
    for (auto& [path, entry] : entries_)
        if (!entry.open) DestroyUI(entry);
}

void UISystem::UnLoadUIAll(bool keepWorldMap) {
    for (auto& [path, entry] : entries_) {
        const bool isWorldMap =
            entry.instance && entry.instance->node().name().find("PageStageWorldMap") != std::string::npos;
        if (!(keepWorldMap && isWorldMap)) DestroyUI(entry);
    }
    localizeRefresh_.clear();
    _touchLockFlag = 0;
    if (SoundPlayer* player = SoundPlayer::Instance()) player->SetBGMVolume(-1);
}

} // namespace qv
