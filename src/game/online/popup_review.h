#pragma once

#include "game/ui/ui_base.h"

namespace qv {

// Every star leads to the store, where the rating is really given.
class PopupReview final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupReview";

    void OnClick_Star(int starCount);
    void OnClick_Review();

private:
    void OnClick_Star1() { OnClick_Star(1); }
    void OnClick_Star2() { OnClick_Star(2); }
    void OnClick_Star3() { OnClick_Star(3); }
    void OnClick_Star4() { OnClick_Star(4); }
    void OnClick_Star5() { OnClick_Star(5); }
    FIELDS_WITH(CommonUIBase, OnClick_Star1, OnClick_Star2, OnClick_Star3, OnClick_Star4, OnClick_Star5,
                OnClick_Review)
};

} // namespace qv
