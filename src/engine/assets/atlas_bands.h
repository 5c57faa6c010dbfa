#pragma once

#include "engine/assets/sprite.h"

#include <functional>

namespace qv {

using BandReceiver = std::function<void(const Bitmap& band, int firstRow, int pageHeight)>;

// Decodes a page from the top, a few rows at a time, so that it is never in memory whole.
void readAtlasBands(int page, int rowsPerBand, const BandReceiver& receive);
// The same at half the width and height, rounded up.
void readHalvedAtlasBands(int page, int rowsPerBand, const BandReceiver& receive);

} // namespace qv
