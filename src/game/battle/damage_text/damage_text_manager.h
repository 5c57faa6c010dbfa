#pragma once

#include "engine/scene/component.h"

namespace qv {

class DamageTextAnimation;
class DamageTextMesh;

// Shows the floating numbers of the battle. Texts are ASCII, and run on game time.
class DamageTextManager {
public:
    static DamageTextManager& Instance();

    // The first style draws above the others.
    void Init(const std::vector<Ref<DamageTextAnimation>>& settings, int minSortingOrder);
    void Update();
    void Destroy() { styles_.clear(); }

    // An unknown key is logged as an error.
    void ShowDamageText(std::string_view key, std::string_view content, Vec2 position);
    void ShowDamageText(int fontType, std::string_view content, Vec2 position);
    // Hiding also ends every live text.
    void HideAllDamageText(bool hide);
    void ReleaseAllDamageTextObject();
    int liveCount() const;

private:
    struct Style {
        Ref<DamageTextAnimation> animation;
        Ref<DamageTextMesh> mesh;
    };

    std::vector<Style> styles_;
    bool hidden_ = false;
};

// Hands the scene's styles to the manager, and drives it.
class DamageTextAnimationSetting : public Component {
public:
    static inline Ref<DamageTextAnimationSetting> instance;

    std::vector<Ref<DamageTextAnimation>> settings;
    int minSortingOrder = 0;

private:
    void onCreate() override { instance = this; }
    void onStart() override { DamageTextManager::Instance().Init(settings, minSortingOrder); }
    void onUpdate() override { DamageTextManager::Instance().Update(); }
    void onDestroy() override;

    FIELDS(settings, minSortingOrder)
};

} // namespace qv
