#pragma once

namespace qv {

class KsPlatformLoginProp {
public:
    void InitPlatformLogin() {}
    void Update() {}
};

} // namespace qv
