/*
 * Two update popups share one base for their text and click, and differ in layout path and in the
 * IBackBlocked interface, which only the forced one carries.
 */
#pragma once

#include "engine/ui/text.h"
#include "game/ui/ui_base.h"

namespace qv {

// Names a newer version and sends the player to the store.
class PopupUpdate : public CommonUIBase {
public:
    void Set(std::string_view newVersion);
    void OnClick_Update();

private:
    // May be unset, in which case Set does nothing.
    Ref<Text> versionText;
    std::string versionTextFormat = "v{0}";
    FIELDS_WITH(CommonUIBase, versionText, versionTextFormat, OnClick_Update)
};

class PopupUpdateForced final : public PopupUpdate, public IBackBlocked {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupUpdateForced";
};

class PopupUpdateRecommend final : public PopupUpdate {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupUpdateRecommend";
};

} // namespace qv
