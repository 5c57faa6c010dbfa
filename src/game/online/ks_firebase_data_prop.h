#pragma once

namespace qv {

class KsFirebaseDataProp {
public:
    void Init() {}
};

} // namespace qv
