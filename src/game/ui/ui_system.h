#pragma once

#include "game/ui/ui_base.h"

#include <map>

namespace qv {

// Loads, opens, sorts and closes the screens, each known by its class: ui().OpenUI<PopupGun>().
class UISystem {
public:
    ~UISystem();

    // Makes this the system that ui() gives.
    void Init();
    static bool exists();
    void SetMainUI(Node* parent);
    Node* mainParent() const { return mainParent_; }
    void SetWorldCanvas(Node* canvas) { worldCanvas_ = canvas; }
    Node* worldCanvas() const { return worldCanvas_; }

    // Off: a closed UI is destroyed instead of kept for the next open.
    bool cacheMode = true;
    void SetCacheType(bool cached) { cacheMode = cached; }

    // The UI appears in the next frame, filled in by OnLoad just before it shows. Does nothing while T is
    // open or opening.
    template <class T>
    void OpenUI(std::function<void(T&)> OnLoad = {}, Callback OnClose = {}) {
        open(
            kindOf<T>(), [OnLoad](UIBase& opened) { OnLoad ? OnLoad(static_cast<T&>(opened)) : void(); },
            std::move(OnClose));
    }
    // Also cancels an open that is still under way; its OnClose runs, its OnLoad does not.
    template <class T>
    void CloseUI() {
        if (UIBase* cached = find(T::UIPath)) cached->Hide();
    }
    // The loaded instance, open or closed.
    template <class T>
    T* GetUI() const {
        return static_cast<T*>(find(T::UIPath));
    }
    // Open, or opening.
    template <class T>
    bool isOpen() const {
        return isOpen(T::UIPath);
    }
    template <class T>
    static std::string_view GetUIPath() {
        return T::UIPath;
    }
    // Loads without opening, in place of any loaded instance. `onLoad` gets null when that fails.
    template <class T>
    void LoadUI(const std::function<void(UIBase*)>& onLoad = {}) {
        UIBase* loaded = load(kindOf<T>());
        if (onLoad) onLoad(loaded);
    }
    UIBase* GetLastOpenedUI() const;
    // Every UI that is open, of every layer.
    std::vector<UIBase*> openUIs() const;

    // Positive while an open is under way.
    int touchLockFlag() const { return _touchLockFlag; }
    void SetTouchlock(bool isLock);

    void AddLocalizeRefresh(ILocalizeRefresh* listener);
    void RemoveLocalizeRefresh(ILocalizeRefresh* listener);
    const std::vector<ILocalizeRefresh*>& localizeRefreshComponents() const { return localizeRefresh_; }

    // Opens that are under way are dropped with the rest.
    void UnLoadUIAll(bool keepWorldMap);
    void ClearDeActiveUI();

    // For work that outlasts the UI that began it.
    StepHandle start(Step step);

private:
    struct Kind {
        std::string_view path;
        UIBase* (*instanceOn)(Node& root);
    };
    struct Entry {
        Ref<UIBase> instance;
        bool open = false, holdsTouchLock = false;
        StepHandle opening;
    };

    template <class T>
    static Kind kindOf() {
        return {T::UIPath, [](Node& root) -> UIBase* { return root.get<T>(); }};
    }

    UIBase* find(std::string_view path) const;
    bool isOpen(std::string_view path) const;
    UIBase* load(Kind kind);
    void open(Kind kind, std::function<void(UIBase&)> onLoad, Callback onClose);
    Step present(Entry& entry, std::function<void(UIBase&)> onLoad);
    void releaseTouchLock(Entry& entry);
    void addToHistory(UIBase& opened);
    void sortLayer(UIBaseType layer);
    void finishClosing(Entry& entry);
    void DestroyUI(Entry& entry);

    Ref<Node> mainParent_;
    Ref<Node> worldCanvas_;
    Ref<Component> host_;
    int _touchLockFlag = 0;
    std::map<std::string_view, Entry> entries_;
    std::map<UIBaseType, std::vector<Ref<UIBase>>> openedUIGroup;
    std::vector<Ref<UIBase>> lastOpenedUI;
    std::vector<ILocalizeRefresh*> localizeRefresh_;
};

// Throws Error before the boot has set the system up.
UISystem& ui();

} // namespace qv
