/*
 * Answers the ad configuration request from a file in the data folder instead of a server. The
 * outcome from the fault service comes first; only a success reaches the file, which is created
 * from the built-in rules when absent. The result has the shape of an HTTP response, so failures
 * reach the caller as a status or an error text.
 */
#include "services/local/local_ad_optimization.h"

#include "services/ad_optimization.h"
#include "services/data_folder.h"
#include "services/service_faults.h"

namespace qv {
namespace {

// Edit the file in the data folder to try other rules.
constexpr char playableRules[] = R"({
  "segment": 0,
  "rule_version": "local",
  "reason": "local_provider",
  "freecash_stage_min": 99999,
  "freecash_stage_max_hud": 99999,
  "inter_stage_min": 5,
  "offerwall_stage_min": 99999,
  "inter_cooltime": 90,
  "inter_daily_cnt_rebirth": 6,
  "inter_daily_cnt_mine": 2,
  "inter_daily_cnt_challenge": 2,
  "inter_daily_cnt_boss": 2,
  "inter_daily_cnt_hunt": 2,
  "inter_daily_cnt_whole": 8,
  "weapon_01_ad_onoff": 0,
  "weapon_02_ad_onoff": 1
}
)";

class LocalAdOptimization final : public AdOptimization {
public:
    // Keeps references into the given services, so those must outlive this object.
    explicit LocalAdOptimization(const Services& others) : faults_(*others.faults), files_(*others.files) {}

    void getConfig(const std::string&, Http::OnResponse onResponse) override {
        faults_.answer("adConfig.get", [this, onResponse](Outcome outcome) {
            // A cancelled outcome is answered with 503 as well.
            if (outcome != Outcome::Succeeded) return onResponse({.status = 503});
            onResponse(answer());
        });
    }

private:
    HttpResponse answer() {
        try {
            // Written only when absent, so edits are kept. The file is read again for every
            // answer, so an edit takes effect at the next request.
            if (!files_.read(localAdConfigFile)) files_.write(localAdConfigFile, playableRules);
            return {.status = 200, .body = files_.read(localAdConfigFile).value_or("")};
        } catch (const std::exception& error) {
            // A file error becomes a response with an error text and does not escape into the
            // fault service's callback.
            return {.error = error.what()};
        }
    }

    ServiceFaults& faults_;
    DataFolder& files_;
};

} // namespace

std::shared_ptr<AdOptimization> makeLocalAdOptimization(const Services& others) {
    return std::make_shared<LocalAdOptimization>(others);
}

} // namespace qv
