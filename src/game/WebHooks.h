#pragma once

namespace Norq {

class Engine;

// What the page's script may ask the browser build about the running game: the scene, the balance,
// the bet, the times of the first frames and where the buttons a player taps are. The browser test
// drives the game through real touches at those places; nothing here changes the game.
class WebHooks {
public:
    // Starts watching the engine's frames (for the first-frame times).
    static void Attach(Engine& engine);
    // The state as one JSON text; valid until the next call.
    static const char* StateJson();
};

}  // namespace Norq
