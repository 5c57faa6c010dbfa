#pragma once

#include "engine/assets/sprite.h"

#include <memory>
#include <string>

namespace qv {

// What a window tells the program beyond the pointer, which goes straight to the UI.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void frame(double elapsedSeconds) = 0;
    // While it is true, and for a moment at most, frames follow one another and only the first picture is
    // drawn.
    virtual bool starting() const = 0;
    virtual void back() = 0;
    virtual void setInBackground(bool inBackground) = 0;
};

// A resizable portrait window. The mouse is the finger and Escape the back key.
class Window {
public:
    // Throws Error when there is no display, or no GLES2 on it.
    explicit Window(const std::string& title);
    ~Window();

    // Until the window is closed, the process is told to end, or the game quits.
    void run(WindowListener& listener);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Draws the current frame at the screen's pixel size, with no display. The context is made on first use.
Bitmap captureFrame();

// The folder of the running program, ending in a slash.
std::string programFolder();

} // namespace qv
