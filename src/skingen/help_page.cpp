/*
 * Supplies the help for the program's users as one complete HTML document. The text is fixed at
 * compile time in two raw string literals, the opening of the page and everything after it, and
 * HelpPage joins them into a new string on each call. Nothing is read from disk or filled in, so
 * the result is the same every time. Styling sits in the tags themselves, and the page refers to
 * no style sheet, script or picture, so the string works as a single file.
 */
#include "skingen/help_page.h"

namespace tessarin::skingen {
namespace {

// The literal starts right after the bracket, so the doctype is the very first thing in the page,
// with no blank line before it. The body and div tags opened here are closed at the end of kBody,
// so the two literals have to change together. In a raw string, quotes and line breaks count as
// written and need no escapes, but a closing bracket directly followed by a double quote would end
// the literal early.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Tessarin help</title>
</head>
<body style="margin:0;background:#15171c;color:#dce0e6;font-family:'DejaVu Sans',sans-serif;font-size:15px;line-height:1.55">
<div style="max-width:860px;margin:0 auto;padding:28px 32px 48px">
)";

// The text describes looks that are painted elsewhere and has to follow them by hand. The teal key
// with a small white dot, for example, is what PaintKeyCap draws for Shot::Disable, and the orange
// outline belongs to Shot::Over. Colours are written out here rather than taken from the palette,
// so a change there does not reach this page. New text must escape HTML's special characters, and
// anything outside ASCII must be stored as UTF-8, the charset the head declares.
constexpr const char* kBody =
    R"(<h1 style="color:#ff8200;font-size:28px;margin:0 0 4px">Tessarin</h1>
<p style="color:#8a909a;margin:0 0 24px">Help for the keyboard utility</p>

<p>Tessarin sets up your mechanical keyboard: what each key does, macros, the lighting and the
keyboard's three on-board profiles. It lives in the notification area (the tray). Closing the
window only hides it; the program keeps running until you choose <b>Exit</b>.</p>

<h2 style="color:#ff8200;font-size:20px;margin-top:32px">The main window</h2>

<h3 style="font-size:17px">Title bar</h3>
<ul>
<li><b>TESSARIN</b> (top left): opens the Tessarin web site in your browser. The small
<b>f</b> and <b>t</b> buttons open the Facebook and Twitter pages.</li>
<li>The number next to the name is the version of the program.</li>
<li><b>Menu</b> (three lines): back up the configuration to a file, or restore it from one.</li>
<li><b>Help</b> (question mark), or the F1 key anywhere in the window: opens this page.</li>
<li><b>Minimize</b>: puts the window on the taskbar.</li>
<li><b>Close</b> (cross): ends Tessarin. To only hide the window, use <b>Cancel</b>.</li>
<li>Drag the window by any empty part of it.</li>
</ul>

<h3 style="font-size:17px">Keyboard picture</h3>
<ul>
<li>Click a key to choose what it does: another key, a mouse button or wheel step, a
multimedia function, a keyboard function or a macro. The key settings window opens beside
the key. Changes are kept in the program until you press <b>Apply</b> or <b>OK</b>.</li>
<li>A key drawn in <span style="color:#1ba8b5"><b>teal</b></span> with a small white dot carries
an assignment of its own; rest the pointer on it to see what it does. A key under the
pointer is outlined in orange.</li>
<li><b>G1</b> to <b>G5</b> (left column) are the programmable G keys. The keyboard has two banks of
them, A and B; the <b>A&nbsp;B</b> indicator above the column shows the bank in use, and the
G keys show the assignments of that bank. Switch banks with the bank key on the keyboard.
G6 to G9 cannot be set here (G9 is set with the <b>Macros</b> button).</li>
<li>The four round buttons above the number pad are the keyboard's multimedia buttons
(media player, volume down, volume up, mute); they can be reassigned like any key.</li>
<li><b>Fn</b> has no assignment of its own.</li>
<li>The <b>F</b> and <b>D</b> buttons with the arrows above F1 to F4 switch which group of keys
at the top left can be set: the arrows point down while F1 to F4 are in use, and up while
the other group is.</li>
<li><b>Num</b>, <b>Caps</b> and <b>Scroll</b> above the number pad are the lock indicators.</li>
</ul>

<h3 style="font-size:17px">Lighting (right side)</h3>
<p>Every lighting change is written to the keyboard at once, for the profile chosen with the
profile buttons.</p>
<ul>
<li><b>Lighting</b> switch: shows or hides the lighting settings. While it is on, clicking keys
of the picture edits the selection of the per-key lighting mode instead of opening the key
settings.</li>
<li>The list below it chooses the lighting effect.</li>
<li><b>Brightness</b> and <b>Speed</b> sliders, and <b>Direction</b> (two arrows), where the
effect has them.</li>
<li>Per-key mode: the list picks one of the stored key selections; <b>Brush</b> chooses whether
clicked keys are added (white frame) or removed (black frame); <b>Select all</b> and
<b>Clear all</b> add or remove every key at once.</li>
<li><b>Disable media keys</b>: turns the keyboard's multimedia keys off or on.</li>
</ul>

<h3 style="font-size:17px">Bottom bar</h3>
<ul>
<li><b>Profile 1</b>, <b>Profile 2</b>, <b>Profile 3</b>: make that profile the keyboard's active
one. The active profile is framed in orange. If there are changes that are not applied yet,
you are asked first.</li>
<li><b>Defaults</b>: gives every key of the current profile its default function back (and, while
the lighting settings are shown, the default lighting).</li>
<li>The wide button with the slanted name shows the current profile file; click it to open the
profile manager, where you keep profile files and choose the active profile.</li>
<li><b>Macros</b>: opens the macro editor, where you record and edit macros (key presses,
mouse buttons, wheel steps and the delays between them).</li>
<li><b>Report rate</b>: how often the keyboard reports to the computer (125, 250, 500 or
1000 times a second). The chosen rate is filled in orange.</li>
<li>The small bar beside the report rate moves while the configuration is being written into
the keyboard.</li>
</ul>

<h3 style="font-size:17px">OK, Cancel, Apply</h3>
<ul>
<li><b>Apply</b>: writes the key assignments and macros into the keyboard. It can be pressed
only when something has changed.</li>
<li><b>OK</b>: applies, then hides the window.</li>
<li><b>Cancel</b>: hides the window; changes that are not applied stay in the program until
you apply them or switch profiles.</li>
</ul>

<h2 style="color:#ff8200;font-size:20px;margin-top:32px">The tray icon</h2>
<ul>
<li>The icon shows whether a keyboard is connected.</li>
<li>Double-click it to open the window.</li>
<li>Right-click it for the menu: <b>Open</b> shows the window, <b>About</b> shows the program's
version, <b>Exit</b> ends Tessarin.</li>
<li>When you connect the keyboard the window opens once by itself.</li>
</ul>

<h2 style="color:#ff8200;font-size:20px;margin-top:32px">Starting Tessarin again</h2>
<p>Only one Tessarin runs at a time. Starting it again while it runs brings the running
window to the front; the second start then ends.</p>

<h2 style="color:#ff8200;font-size:20px;margin-top:32px">Command line</h2>
<table style="border-collapse:collapse">
<tr><td style="padding:6px 18px 6px 0;vertical-align:top"><code style="color:#ffb870">tessarin /Start</code></td>
<td style="padding:6px 0">starts in the tray without opening the window, even when a keyboard
is connected (for starting with your desktop session).</td></tr>
<tr><td style="padding:6px 18px 6px 0;vertical-align:top"><code style="color:#ffb870">tessarin /Kill</code></td>
<td style="padding:6px 0">ends the running Tessarin, as <b>Exit</b> in the tray menu does, and
starts nothing.</td></tr>
</table>
</div>
</body>
</html>
)";

}  // namespace

// The first part is wrapped in std::string because two character pointers cannot be added; the
// second is then appended up to its terminating null. Nothing goes between them: the line break
// that ends kHead already puts the first heading on a line of its own. The caller gets its own
// copy and may change it without affecting later calls.
std::string HelpPage() {
    return std::string(kHead) + kBody;
}

}  // namespace tessarin::skingen
