#include "game/battle/damage_text/damage_text_manager.h"

#include "engine/render/camera.h"
#include "game/battle/damage_text/damage_text_mesh.h"

namespace qv {

REGISTER_COMPONENT(DamageTextAnimationSetting)

DamageTextManager& DamageTextManager::Instance() {
    static DamageTextManager manager;
    return manager;
}

void DamageTextManager::Init(const std::vector<Ref<DamageTextAnimation>>& settings, int minSortingOrder) {
    styles_.clear();
    int order = minSortingOrder + static_cast<int>(settings.size());
    for (DamageTextAnimation* animation : settings) {
        DamageTextMesh& mesh = animation->node().getOrAdd<DamageTextMesh>();
        mesh.order = order--;
        styles_.push_back({animation, &mesh});
    }
}

void DamageTextManager::Update() {
    for (const Style& style : styles_) style.mesh->releaseFinished();
}

void DamageTextManager::ShowDamageText(std::string_view key, std::string_view content, Vec2 position) {
    for (int fontType = 0; fontType < std::ssize(styles_); ++fontType)
        if (styles_[fontType].animation->key == key) return ShowDamageText(fontType, content, position);
    logError("[DamageTextManager](ShowDamageText)Invalid key:[{}]", key);
}

void DamageTextManager::ShowDamageText(int fontType, std::string_view content, Vec2 position) {
    const Camera* camera = Camera::main();
    if (hidden_ || !camera) return;
    const auto& [animation, mesh] = styles_.at(fontType);
    if (animation->screenSpace) position = camera->worldRect().at({animation->offsetX, animation->offsetY});
    mesh->add(content, position);
}

void DamageTextManager::HideAllDamageText(bool hide) {
    hidden_ = hide;
    if (hide) ReleaseAllDamageTextObject();
}

void DamageTextManager::ReleaseAllDamageTextObject() {
    for (const Style& style : styles_) style.mesh->Clear();
}

int DamageTextManager::liveCount() const {
    size_t count = 0;
    for (const Style& style : styles_) count += style.mesh->texts().size();
    return static_cast<int>(count);
}

void DamageTextAnimationSetting::onDestroy() {
    if (instance == this) DamageTextManager::Instance().Destroy();
}

} // namespace qv
