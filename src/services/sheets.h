#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

// A plain full-screen card, which is how a local provider shows an ad or an account picker. Its texts are
// drawn literally.
struct Sheet {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> buttons;
    // Receives the index of the tapped button. The sheet stays up until it is closed.
    std::function<void(int)> onButton;
    // The button that the back key presses, or -1 for none.
    int backButton = -1;
    // Sends the game to the background while the sheet is up, as a full-screen ad does.
    bool pausesApp = false;
    // A strip of 320 x 50 density-independent pixels at the foot of the safe area, in place of a card. It
    // shows the title and the first line, has no buttons, and neither pauses the game nor takes the back key.
    bool banner = false;
};

class Sheets {
public:
    using Id = int;

    virtual ~Sheets() = default;

    // Over the game and over every earlier sheet. Ids start at 1.
    virtual Id show(Sheet sheet) = 0;
    // Both ignore a sheet that is no longer up.
    virtual void update(Id id, Sheet sheet) = 0;
    virtual void close(Id id) = 0;
};

} // namespace qv
