#pragma once

namespace qv {

class Node;
struct FxTemplate;

namespace FxPool {

inline constexpr int HardCapPerPrefab = 32, GrowStep = 4;

// An inactive instance for the caller to start. Null without a template, or when all of its are busy.
Node* Rent(const FxTemplate* effect);

} // namespace FxPool
} // namespace qv
