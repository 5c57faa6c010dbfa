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
        for (const Copy* copy : {&cloud_, &interrupted_, &save_, &previous_})
            if (copy->isRejected()) keepAside(*copy);
        if (chosen && chosen != &save_) logInfo("Continuing from {}", chosen->path);
        if (chosen == &cloud_ || chosen == &interrupted_) moveIntoPlace(*chosen);

        // A damaged interrupted write was never the player's save, so it does not count.
        report_.lost = !chosen && (save_.isRejected() || previous_.isRejected() || cloud_.isRejected());
        report_.cloudCopyRejected = chosen && cloud_.isRejected();
        if (report_.lost) logWarning("No copy of the save can be used: a new player starts");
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

    void keepAside(const Copy& copy) {
        const std::string aside = setAside(files_, copy.path);
        logWarning("{} cannot be used ({}); it is kept as {}", copy.path, copy.problem, aside);
        report_.keptAside.push_back(aside);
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

SaveLoadReport loadBestSave(Files& files, const std::string& savePath, const std::string& cloudCopyPath,
                            const AdoptSave& adopt) {
    return SaveLoader(files, savePath, cloudCopyPath, adopt).load();
}

} // namespace qv
