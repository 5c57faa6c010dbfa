#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

class Files;
struct InternalRootDataModel;

// Takes an envelope into use, or throws Error when one of its modules is damaged.
using AdoptSave = std::function<void(InternalRootDataModel)>;

// What a load found, for the player to be told.
struct SaveLoadReport {
    // No copy of the player's save could be used, so a new player starts.
    bool lost = false;
    // A downloaded cloud copy could not be used, and the save on the device was taken instead.
    bool cloudCopyRejected = false;
    // The rejected files still in place: those of a lost save, until the player has answered.
    std::vector<std::string> rejected;
    // The names under which the rejected files are kept.
    std::vector<std::string> keptAside;
};

// Renames the rejected files aside. Throws Error when one cannot be.
void setAsideRejected(Files& files, SaveLoadReport& report);

// Tries the cloud copy, the save (or, without one, an interrupted write), then the previous save. The last
// envelope given to `adopt` is the one to play on: an empty one when no copy is usable. Rejected files are
// renamed aside and never deleted, so that no later save rotates them over a good one; when the save is lost
// that waits for setAsideRejected, once the player has been asked. Throws Error only when a rejected file
// cannot be set aside.
SaveLoadReport loadBestSave(Files& files, const std::string& savePath, const std::string& cloudCopyPath,
                            const AdoptSave& adopt);

} // namespace qv
