#pragma once

#include "game/battle/damage_text/damage_text_object.h"

#include <memory>

namespace qv {

// Shows the floating numbers of the battle, on game time.
class DamageTextManager {
public:
    static DamageTextManager& Instance();

    // A style's place in the list is its font type. Throws Error when two share a key.
    void Init(const std::vector<Ref<DamageTextAnimation>>& settings);
    void Update();
    void Destroy();

    // An unknown key is logged as an error. Without a main camera nothing is shown.
    void ShowDamageText(std::string_view key, std::string_view content, Vec2 position);
    void ShowDamageText(int fontType, std::string_view content, Vec2 position);
    void ShowDamageText(const auto& keyOrFontType, std::string_view content, const Node& at) {
        ShowDamageText(keyOrFontType, content, at.worldPosition());
    }
    // Hiding also ends every live text.
    void HideAllDamageText(bool hide);
    void ReleaseAllDamageTextObject();

    // Oldest first.
    const std::vector<std::unique_ptr<DamageTextObject>>& liveTexts() const { return usingList_; }

private:
    DamageTextObject& RequestHudNumber();
    // Swaps the text's curve set for the one that rests it the most clear of the others. Returns the share of
    // it that they cover there.
    float spreadOut(DamageTextObject& text, const DamageTextAnimation& style, Vec2 corner) const;
    // Ends the texts drawn below this one that it would cover beyond their share.
    void buryUnder(const DamageTextObject& text, Vec2 corner);
    void ReleaseDamageTextObject(std::unique_ptr<DamageTextObject> text);
    // True once its time is up.
    static bool DoAnimation(DamageTextObject& text, double now, Vec2 corner);

    std::vector<std::unique_ptr<DamageTextObject>> usingList_, freeList_;
    std::vector<Ref<DamageTextAnimation>> styles_;
    std::map<std::string, int, std::less<>> keyToFontType_;
    bool hidden_ = false;
};

// Hands the scene's styles to the managers, and drives them.
class DamageTextAnimationSetting : public Component {
public:
    static inline Ref<DamageTextAnimationSetting> instance;

    std::vector<Ref<DamageTextAnimation>> settings;
    int minSortingOrder = 0;
    // The share of the view's height at its top that the header covers, and texts keep out of.
    float headerShare = 0;

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    FIELDS(settings, minSortingOrder, headerShare)
};

} // namespace qv
