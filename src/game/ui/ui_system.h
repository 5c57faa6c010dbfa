#pragma once

namespace qv {

class Node;

class UISystem {
public:
    bool cacheMode = true;

    void Init() {}
    void SetMainUI(Node*) {}
    void SetWorldCanvas(Node*) {}
};

} // namespace qv
