#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class TextField;

// Asks for a new name for the leaderboards, at most once a day.
class PopupNicknameChange final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupNicknameChange";

    static constexpr size_t ShortestName = 3, LongestName = 25;
    // Marks on one glyph: enough for every script, too few to pile over the names around it.
    static constexpr int MostMarks = 4;

    // What is typed, without white space at either end and without the characters that draw nothing.
    static std::string nameOf(std::string_view typed);
    // The first local rule that the name breaks, as a text key; empty when it keeps them all.
    static std::string_view brokenRule(std::string_view typed);
    void Nickname_Change();

private:
    void onEnable() override;

    Ref<TextField> inputField;
    FIELDS_WITH(CommonUIBase, inputField, Nickname_Change)
};

} // namespace qv
