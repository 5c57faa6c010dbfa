#include "game/save/save_loader.h"

#include "base/files.h"
#include "base/log.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/save_writer.h"

namespace qv {
namespace {

enum class Verdict { Missing, Good, ReadError, UnreadableEnvelope, DamagedModule };

struct Copy {
    std::string path;
    Verdict verdict = Verdict::Missing;
    std::string problem;

    bool isGood() const { return verdict == Verdict::Good; }
    bool isRejected() const { return verdict != Verdict::Missing && !isGood(); }
};

class SaveLoader {
public:
    SaveLoader(Files& files, const std::string& savePath, const std::string& cloudCopyPath,
               const AdoptSave& adopt)
        : files_(files), adopt_(adopt), cloud_{cloudCopyPath}, save_{savePath},
          interrupted_{savePath + SaveWriter::temporarySuffix}, previous_{savePath +
                                                                          SaveWriter::previousSuffix} {}

    SaveLoadReport load() {
        const Copy* chosen = choose();
        if (!chosen) adopt_({});
        // A damaged interrupted write was never the player's save, so it does not count.
        report_.lost = !chosen && (save_.isRejected() || previous_.isRejected() || cloud_.isRejected());
        report_.cloudCopyRejected = chosen && cloud_.isRejected();
        for (const Copy* copy : {&cloud_, &interrupted_, &save_, &previous_})
            if (copy->isRejected()) {
                logWarning("{} cannot be used ({})", copy->path, copy->problem);
                report_.rejected.push_back(copy->path);
            }
        if (report_.lost) {
            // Until the player has answered, the files stay where they are, so that a launch that ends
            // before the answer asks again instead of starting a new player in silence.
            logWarning("No copy of the save can be used: the player is asked");
            return report_;
        }
        setAsideRejected(files_, report_);
        if (chosen && chosen != &save_) logInfo("Continuing from {}", chosen->path);
        if (chosen == &cloud_ || chosen == &interrupted_) moveIntoPlace(*chosen);
        return report_;
    }

private:
    const Copy* choose() {
        // Even when the cloud copy wins, only a good save may become the previous one.
        const bool saveIsGood = examine(save_);
        if (examine(cloud_)) return &cloud_;
        // A damaged cloud copy may have been half adopted over the save.
        if (saveIsGood && (!cloud_.isRejected() || examine(save_))) return &save_;
        if (save_.verdict == Verdict::Missing && examine(interrupted_)) return &interrupted_;
        return examine(previous_) ? &previous_ : nullptr;
    }

    // The verdict is that of the step that throws. Running out of memory is one more way to be damaged.
    bool examine(Copy& copy) {
        try {
            copy.verdict = Verdict::ReadError;
            const auto bytes = files_.read(copy.path);
            copy.verdict = bytes ? Verdict::UnreadableEnvelope : Verdict::Missing;
            if (!bytes) return false;
            InternalRootDataModel envelope;
            envelope.DeserializeFromBytes(*bytes);
            if (envelope.Modules.empty()) fail("the save holds no module");
            copy.verdict = Verdict::DamagedModule;
            adopt_(std::move(envelope));
            copy.verdict = Verdict::Good;
        } catch (const std::exception& error) {
            copy.problem = error.what();
        }
        return copy.isGood();
    }

    void moveIntoPlace(const Copy& copy) {
        files_.sync(copy.path);
        if (save_.isGood()) files_.move(save_.path, previous_.path);
        files_.move(copy.path, save_.path);
        files_.syncFolderOf(save_.path);
    }

    Files& files_;
    const AdoptSave& adopt_;
    Copy cloud_, save_, interrupted_, previous_;
    SaveLoadReport report_;
};

} // namespace

void setAsideRejected(Files& files, SaveLoadReport& report) {
    while (!report.rejected.empty()) {
        const std::string& path = report.rejected.front();
        const std::string aside = setAside(files, path);
        logWarning("{} is kept as {}", path, aside);
        report.keptAside.push_back(aside);
        report.rejected.erase(report.rejected.begin());
    }
}

SaveLoadReport loadBestSave(Files& files, const std::string& savePath, const std::string& cloudCopyPath,
                            const AdoptSave& adopt) {
    return SaveLoader(files, savePath, cloudCopyPath, adopt).load();
}

} // namespace qv
