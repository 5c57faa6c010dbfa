#pragma once

#include <functional>
#include <string>

namespace qv {

class Files;
struct InternalRootDataModel;

// Takes an envelope into use, or throws Error when one of its modules is damaged.
using AdoptSave = std::function<void(InternalRootDataModel)>;

// Tries the cloud copy, the save (or, without one, an interrupted write), then the previous save. The last
// envelope given to `adopt` is the one to play on: an empty one when no file has a readable envelope.
// Rejected files are renamed aside, so that no later save rotates them over a good one.
// When nothing is usable and a module is damaged or a read failed, throws Error and touches no file.
void loadBestSave(Files& files, const std::string& savePath, const std::string& cloudCopyPath,
                  const AdoptSave& adopt);

} // namespace qv
