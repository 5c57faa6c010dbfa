#pragma once

#include "base/event.h"
#include "engine/scene/geometry.h"

namespace qv {

class Painter;

// The running program, as the game and its hosts see it.
namespace Application {

// Ends the run after this frame, the way closing the window does.
void quit();
bool quitRequested();

int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);

bool focused();
bool paused();
// Escape, or the phone's back button.
Event<>& backPressed();

// The rest is for hosts.
void cancelQuit();
void runFrame(double elapsedSeconds);
void paint(Painter& painter);
void setFocused(bool focused);
// Going to the background loses the focus first; coming back regains it last.
void setPaused(bool paused);
// Pauses, then destroys every node.
void shutDown();

} // namespace Application

// The screen in design units: 1080 x 1920, widened or lengthened to the display's shape, origin at its
// centre.
namespace Screen {

inline constexpr Vec2 referenceSize{1080, 1920};

Vec2 size();
Rect rect();
Vec2 pixelSize();
// What notches and system bars cover, in design units.
Insets safeInsets();
// Pixels count from the top left.
Vec2 fromPixels(Vec2 pixel);
Event<>& resized();

// For hosts.
void resize(Vec2 pixelSize, Insets safePixels = {});

} // namespace Screen
} // namespace qv
