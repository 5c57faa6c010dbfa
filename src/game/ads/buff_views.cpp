/*
 * Shows the time left of a buff in two widgets that share one base. The base polls BuffSystem on
 * each update, and only when the value has changed does it rewrite its text and pass the value on
 * to show(). There the button switches its on and off nodes, while the panel fills a bar and
 * offers the ad.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/admob.h"
#include "game/ads/buff_system.h"

namespace qv {
namespace {

// Follows the time left of one buff.
class BuffView : public Component {
public:
    AD_Type type = AD_Type::Money_Buff;
    Ref<Text> BuffTime_txt;
    std::string AlwaysText = "ON";
    FIELDS(type, BuffTime_txt, AlwaysText)

private:
    void onEnable() override { onUpdate(); }

    void onUpdate() override {
        const float remaining = BuffSystem::GetBuffRemainingTime(type);
        // The optional starts empty and so equals no number, which makes the first pass draw even
        // at 0.
        if (std::exchange(shown_, remaining) == remaining) return;
        // The fraction is dropped: 125.9 seconds become 125 and read 2:05.
        const int whole = static_cast<int>(remaining);
        if (BuffTime_txt)
            BuffTime_txt->setText(remaining < 0 ? AlwaysText
                                                : fmt::format("{}:{:02}", whole / 60, whole % 60));
        show(remaining);
    }

    // Negative for a permanent buff.
    virtual void show(float remaining) = 0;

    std::optional<float> shown_;
};

class Buff_Btn final : public BuffView {
    void show(float remaining) override {
        setActive(On_obj, remaining != 0);
        setActive(Off_obj, remaining == 0);
    }

    Ref<Node> On_obj, Off_obj;
    FIELDS_WITH(BuffView, On_obj, Off_obj)
};

class Buff_Panel final : public BuffView {
    void show(float remaining) override {
        const bool permanent = remaining < 0;
        // BuffMax is the full bar, so 300 of 900 seconds fill a third.
        if (Fill) Fill->setFraction(permanent ? 1 : remaining / BuffSystem::BuffMax);
        setActive(AD_Btn_obj, !permanent);
        setActive(Always_Btn_obj, permanent);
    }

    void AD_Watch() {
        if (Admob::instance) Admob::instance->ShowRewardAd(type);
    }

    Ref<ProgressBar> Fill;
    Ref<Node> AD_Btn_obj, Always_Btn_obj;
    FIELDS_WITH(BuffView, Fill, AD_Btn_obj, Always_Btn_obj, AD_Watch)
};

REGISTER_COMPONENT(Buff_Btn)
REGISTER_COMPONENT(Buff_Panel)

} // namespace

} // namespace qv
