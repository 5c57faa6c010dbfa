/*
 * Shows floating texts, moves them and recycles them. ShowDamageText takes a text from the free
 * list, lets spreadOut choose the curve set with the clearest resting place, and drops the text if
 * even that is too crowded; buryUnder then ends older texts that it hides. Update poses the texts
 * in use and releases finished ones. A style's index in styles_ is its font type, and a lower
 * index draws above a higher one.
 */
#include "game/battle/damage_text/damage_text_manager.h"

#include "engine/render/camera.h"
#include "game/battle/damage_text/damage_text_animation.h"
#include "game/battle/damage_text/damage_text_mesh.h"

namespace qv {
namespace {

// The top right corner that texts keep within: the right edge, and the foot of the header. Leaves room for an
// outline.
Vec2 cornerOf(const Camera& camera) {
    constexpr float margin = 0.4f;
    const Rect view = camera.worldRect();
    const DamageTextAnimationSetting* setting = DamageTextAnimationSetting::instance.get();
    const float header = setting ? clamp01(setting->headerShare) * view.size().y : 0;
    return {view.max.x - margin, view.max.y - header - margin};
}

// Where a text holds still to be read, in the world.
Rect restingPlace(const DamageTextObject& text, DamageTextAnimationCurve* curve, Vec2 corner) {
    constexpr float restingTime = 0.5f;
    const auto pose = curve ? curve->poseAt(restingTime) : DamageTextAnimationCurve::Pose{};
    const float unit = pose.scale * DamageTextObject::OFFSET_SCALE;
    const Vec2 size = Vec2(text.width, text.height) * unit;
    // The base is the middle of the text's lower edge. Against a corner at x = 5, a text 2 wide
    // has its base held at 4 or less.
    Vec2 base = text.worldPosition + pose.movement * DamageTextObject::OFFSET_SCALE;
    base.x = std::min(base.x, corner.x - size.x / 2);
    base.y = std::min(base.y, corner.y - size.y);
    return {base - Vec2(size.x / 2, 0), base + Vec2(size.x / 2, size.y)};
}

float area(const Rect& rect) {
    return rect.empty() ? 0 : rect.size().x * rect.size().y;
}

} // namespace

REGISTER_COMPONENT(DamageTextAnimationSetting)

DamageTextManager& DamageTextManager::Instance() {
    static DamageTextManager manager;
    return manager;
}

void DamageTextManager::Init(const std::vector<Ref<DamageTextAnimation>>& settings) {
    // Live texts hold indices into styles_, so they are released before the list is replaced.
    Destroy();
    styles_ = settings;
    for (int fontType = 0; fontType < std::ssize(styles_); ++fontType)
        if (const std::string& key = styles_[fontType]->key; !keyToFontType_.emplace(key, fontType).second)
            fail("two floating text styles have the key '{}'", key);
}

void DamageTextManager::Destroy() {
    ReleaseAllDamageTextObject();
    freeList_.clear();
    styles_.clear();
    keyToFontType_.clear();
}

void DamageTextManager::Update() {
    const Camera* camera = Camera::main();
    if (usingList_.empty() || !camera) return;
    const Vec2 corner = cornerOf(*camera);
    // Releasing moves the pointer out and leaves a null in the list. The nulls go after the loop,
    // which would otherwise erase from the list it walks.
    for (auto& text : usingList_)
        if (DoAnimation(*text, Time::time(), corner)) ReleaseDamageTextObject(std::move(text));
    std::erase(usingList_, nullptr);
}

void DamageTextManager::ShowDamageText(std::string_view key, std::string_view content, Vec2 position) {
    const auto found = keyToFontType_.find(key);
    if (found == keyToFontType_.end())
        return logError("[DamageTextManager](ShowDamageText)Invalid key:[{}]", key);
    ShowDamageText(found->second, content, position);
}

void DamageTextManager::ShowDamageText(int fontType, std::string_view content, Vec2 position) {
    const Camera* camera = Camera::main();
    if (hidden_ || !camera) return;
    const DamageTextAnimation& style = *styles_.at(fontType);
    // The reference stays good while the list changes, since the list holds pointers. buryUnder
    // cannot release this text, because it skips styles with the same index.
    DamageTextObject& text = RequestHudNumber();
    text.target = position;
    text.fontType = fontType;
    style.InitDamageTextAnimation(text, Time::time());
    text.worldPosition = DamageTextMeshManager::CalWorldPosition(text, style);
    text.InitSprites(style, content);
    const Vec2 corner = cornerOf(*camera);
    // Where it could not be read, it is not shown.
    if (spreadOut(text, style, corner) > style.maxCover) {
        // RequestHudNumber appended the text and nothing was added since, so it is still the last
        // one.
        ReleaseDamageTextObject(std::move(usingList_.back()));
        usingList_.pop_back();
        return;
    }
    buryUnder(text, corner);
    // Poses the text at the start of its life now, instead of leaving it unposed until the next
    // Update.
    DoAnimation(text, Time::time(), corner);
}

void DamageTextManager::buryUnder(const DamageTextObject& text, Vec2 corner) {
    const Rect place = restingPlace(text, text.animationCurve.get(), corner);
    for (auto& other : usingList_) {
        // A later style draws below.
        if (!other || other->fontType <= text.fontType) continue;
        const Rect there = restingPlace(*other, other->animationCurve.get(), corner);
        // With a maxCover of 0.5 and an area of 2, an overlap of 1.2 ends the other text. Only the
        // new text's overlap counts, not what others already cover. The default of infinity never
        // ends one.
        if (area(there) > 0 &&
            area(there.intersection(place)) > styles_[other->fontType]->maxCover * area(there))
            ReleaseDamageTextObject(std::move(other));
    }
    std::erase(usingList_, nullptr);
}

// Returns the covered share at the best resting place and leaves that curve set on the text.
// Overlaps are summed, so two neighbours over the same spot count twice and the share can pass 1.
float DamageTextManager::spreadOut(DamageTextObject& text, const DamageTextAnimation& style,
                                   Vec2 corner) const {
    const auto& sets = style.curves();
    // From the one drawn at random, so that where there is room the choice stays random.
    const auto drawn = std::ranges::find(sets, text.animationCurve);
    const size_t first = drawn == sets.end() ? 0 : static_cast<size_t>(drawn - sets.begin());
    float leastCovered = std::numeric_limits<float>::infinity();
    // Stops at the first set with a free place. A style without sets still gets one pass, with no
    // curve, so that its crowding is measured too.
    for (size_t k = 0; k < std::max<size_t>(sets.size(), 1) && leastCovered > 0; ++k) {
        DamageTextAnimationCurve* set = sets.empty() ? nullptr : sets[(first + k) % sets.size()].get();
        const Rect place = restingPlace(text, set, corner);
        float crowd = 0;
        // Only what draws above it or beside it hides it: it buries what draws below.
        for (const auto& other : usingList_)
            if (other && other.get() != &text && other->fontType <= text.fontType)
                crowd += area(place.intersection(restingPlace(*other, other->animationCurve.get(), corner)));
        const float covered = area(place) > 0 ? crowd / area(place) : 0;
        // Strictly less, so among equals the set nearest after the drawn one wins.
        if (covered < leastCovered) {
            leastCovered = covered;
            text.animationCurve = set;
        }
    }
    return leastCovered;
}

bool DamageTextManager::DoAnimation(DamageTextObject& text, double now, Vec2 corner) {
    // Subtracts in double and narrows afterwards, so that the short elapsed time stays exact when
    // the clock is large.
    const auto elapsed = static_cast<float>(now - text.startTime);
    const bool finished = elapsed >= text.duration;
    if (text.animationCurve) {
        // A finished text takes the end pose without the division, which also covers a duration of
        // 0.
        const auto pose = text.animationCurve->poseAt(finished ? 1 : elapsed / text.duration);
        text.movement = pose.movement;
        text.scale = pose.scale;
        text.alpha = static_cast<std::uint8_t>(roundToInt(pose.alpha * 255));
    }
    text.ApplyAnimation(corner);
    return finished;
}

DamageTextObject& DamageTextManager::RequestHudNumber() {
    if (freeList_.empty()) freeList_.push_back(std::make_unique<DamageTextObject>());
    DamageTextObject& text = *usingList_.emplace_back(std::move(freeList_.back()));
    freeList_.pop_back();
    // A recycled text still carries its last use.
    text.Reset();
    return text;
}

void DamageTextManager::ReleaseDamageTextObject(std::unique_ptr<DamageTextObject> text) {
    text->ReleaseSprites();
    freeList_.push_back(std::move(text));
}

// Hiding ends the texts on screen and makes ShowDamageText ignore new ones. Showing again does not
// bring the old ones back.
void DamageTextManager::HideAllDamageText(bool hide) {
    hidden_ = hide;
    if (hide) ReleaseAllDamageTextObject();
}

void DamageTextManager::ReleaseAllDamageTextObject() {
    for (auto& text : usingList_) ReleaseDamageTextObject(std::move(text));
    usingList_.clear();
}

void DamageTextAnimationSetting::onStart() {
    const auto styleCount = static_cast<int>(settings.size());
    DamageTextMeshManager::Instance().Init(styleCount, minSortingOrder);
    DamageTextManager::Instance().Init(settings);
    DamageTextSpriteManager::Instance().Init(styleCount);
}

void DamageTextAnimationSetting::onUpdate() {
    // Texts move before the mesh is updated, so that the mesh can take this frame's poses.
    DamageTextManager::Instance().Update();
    DamageTextMeshManager::Instance().UpdateMesh();
}

void DamageTextAnimationSetting::onDestroy() {
    // The managers are shared, so a setting that is not the current instance must not tear them
    // down.
    if (instance != this) return;
    DamageTextManager::Instance().Destroy();
    DamageTextMeshManager::Instance().Destroy();
}

} // namespace qv
