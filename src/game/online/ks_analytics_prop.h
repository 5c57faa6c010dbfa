#pragma once

namespace qv {

class KsAnalyticsProp {};

} // namespace qv
