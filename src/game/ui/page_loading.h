#pragma once

#include "engine/ui/canvas.h"
#include "game/ui/localize_string.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// A cover for a wait. Its owner shows and hides it directly, outside the UI system.
class Loading : public UIBase, public ILocalizeRefresh {
public:
    using UIBase::Hide;
    using UIBase::Show;

    // With worldTranslate the whole screen is covered; without, only a spinner shows.
    void Show(bool worldTranslate);
    // `action` is kept for OnHideAfter.
    void Hide(bool Immediately, Callback action);
    void SetProgressText(std::string_view text);

    void RefreshText() override;
    void OnHideAfter() override;

protected:
    void onCreate() override;
    void onDestroy() override;

    Ref<CanvasGroup> group;
    Ref<Node> FullScreen, Spinner;
    Ref<Text> TipText;
    std::vector<Ref<LocalizeString>> refreshStringList;
    FIELDS_WITH(UIBase, group, FullScreen, Spinner, TipText, refreshStringList)

private:
    Callback HideCallback;
};

// The root object's cover for changes of stage and mode.
class PageLoading final : public Loading {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageLoading";

    // Hides the overload, since layouts bind Hide by its name.
    using UIBase::Hide;

    static void ShowGlobal();
    static void HideGlobal();
};

} // namespace qv
