// Help on every screen: F1 shows the keys of the screen in front.
//
// Each screen names its help for as long as it is shown (a HelpScope); the
// key reader sees F1 before the screen does and shows that help in a window
// over it. Any key closes the window and gives the screen back as it was;
// the screen never sees F1 or that key.
#pragma once

constexpr int key_f1 = 315, key_f2 = 316, key_f3 = 317;

class HelpScope {
public:
    // `text`: a title line, then one line per key, separated by '\n'.
    explicit HelpScope(const char* text);
    ~HelpScope();
    HelpScope(const HelpScope&) = delete;
    HelpScope& operator=(const HelpScope&) = delete;

private:
    const char* previous_;
};

// The help window itself; returns when a key closed it.
void show_help(const char* text);
