#pragma once

#include <string_view>

namespace tessarin::skingen {

// A control's rectangle in its dialog's client area, in pixels.
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int Right() const { return x + w; }
    constexpr int Bottom() const { return y + h; }
};

// The four whole-window pictures a skinned button takes its states from.
enum class Shot { Normal, Over, Down, Disable };

// How a control is drawn in the four pictures.
enum class Look {
    None,            // placed only; the program draws it (labels, lists, sliders, pictures)
    KeyCap,          // disable picture: the assigned look
    KeyCapDisabled,  // the same dimmed cap in every picture
    MediaKey,        // round cap with a glyph; disable picture: the assigned look
    TextButton,      // caption drawn by the program; disable picture: dimmed
    Tile,            // glyph on top, caption by the program below; disable picture: selected
    NameTile,        // the profile name, drawn rotated by the program
    Chip,            // small button with its legend; disable picture: selected
    WindowButton,    // title bar glyph button
    Link,            // disable picture: pressed (the program shows it while pressed)
    LockLed,         // over picture: lit
    BankLed,         // normal picture: bank A lit; over picture: bank B lit
    Plate,           // a static legend plate, the same in every picture
    Version,         // the version text, the same in every picture
    Tab,             // page tab, caption by the program; disable picture: dimmed
    IconButton,      // glyph button; disable picture: dimmed
    RecordButton,    // caption by the program beside a record mark; disable picture: dimmed
    PagePanel,       // the page's background, marked with the page of its picture set
    TitleBadge,      // the dialog's title picture
};

enum class Glyph {
    None,
    Brand,
    Facebook,
    Twitter,
    Menu,
    Help,
    Minimise,
    Close,
    Profile,
    Defaults,
    Macro,
    Player,
    VolumeDown,
    VolumeUp,
    Mute,
    Keyboard,
    Media,
    Function,
    Eraser,
    OnScreenKeyboard,
    Plus,
    Minus,
    Record,
    Trash,
    Sweep,
    Top,
    Up,
    Down,
    Bottom,
    Folder,
    NewFile,
    Check,
    Cross,
    Apply,
};

// One placed control: its skin key, rectangle and look.
struct Control {
    std::string_view key;
    Box box;
    Look look = Look::None;
    Glyph glyph = Glyph::None;
    std::string_view legend = {};
};

}  // namespace tessarin::skingen
