#pragma once

namespace qv {

// How often this thread has called operator new.
long allocationCount();

} // namespace qv
