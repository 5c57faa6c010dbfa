#pragma once

#include "playtest/player.h"

namespace qv {

class TutorialArrow_UI;
class TutorialHand_UI;

// A new player's way with the guide: press where its hand pokes, drag along its merge arrow.
namespace GuideFollower {

// The hand of that name, or any, while it points at something.
TutorialHand_UI* shownHand(std::string_view name = {});
// While it travels between two places.
TutorialArrow_UI* shownArrow();
// Whether a press where the hand pokes reaches what it points at.
bool handReaches(const TutorialHand_UI& hand);
bool arrowReaches(const TutorialArrow_UI& arrow);
void tapHand(Player& player, const TutorialHand_UI& hand);
void dragArrow(Player& player, const TutorialArrow_UI& arrow);
// Does what the guide shows when it can be done. False when it shows nothing that can.
bool follow(Player& player);

} // namespace GuideFollower
} // namespace qv
