/*
 * Reads and edits INI text in memory. LineReader cuts the text into lines, SectionName and
 * ParseKeyLine classify them, and the lookup, the line visitor and the editor share these helpers,
 * so a change in how a line is judged reaches all three. Returned views point into the caller's
 * text, which must outlive them. WithIniValue first locates the place to change and then copies
 * the text around it, which keeps the other lines as they were.
 */
#include "formats/ini/ini_text.h"

#include <algorithm>

namespace tessarin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Bytes outside 'A' to 'Z' pass unchanged, so multi-byte UTF-8 characters stay intact and the
// locale has no say.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// One line of the file: its text without the line end, and where the next line starts.
struct Line {
    std::string_view text;
    // The offsets count from the start of the content: for "a=1\r\n" at 0, textEnd is 3 and end is
    // 5.
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
};

class LineReader {
  public:
    explicit LineReader(std::string_view content) : content_(content) {}

    std::optional<Line> Next() {
        if (position_ >= content_.size()) {
            return std::nullopt;
        }
        Line line;
        line.begin = position_;
        std::size_t stop = position_;
        while (stop < content_.size() && content_[stop] != '\n' && content_[stop] != '\r') {
            ++stop;
        }
        line.textEnd = stop;
        line.end = line.textEnd;
        if (line.end < content_.size()) {
            // A CR as the very last byte compares unequal to "\r\n" and so counts as a line end of
            // one byte.
            line.end += content_.compare(line.end, 2, "\r\n") == 0 ? 2 : 1;
        }
        line.text = content_.substr(line.begin, line.textEnd - line.begin);
        position_ = line.end;
        return line;
    }

  private:
    std::string_view content_;
    std::size_t position_ = 0;
};

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view lineText) {
    std::string_view text = Trim(lineText);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Taking the last ']' gives the name "a]b" for "[a]b] x"; with no ']' the rest of the line is
    // the name.
    std::size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
        text = text.substr(0, close);
    }
    return Trim(text);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view lineText) {
    std::size_t equals = lineText.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{Trim(lineText.substr(0, equals)), Trim(lineText.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    // The size test keeps a lone quote, which is both front and back, from being stripped.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string_view WithoutByteOrderMark(std::string_view content) {
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    return content;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Where a section's lines are: its header line, the end of its last non-blank line, and
// the key's line when the section holds the key.
struct SectionPlace {
    bool found = false;
    std::size_t lastContentEnd = 0;     // end (with line end) of the last non-blank line
    bool lastContentHasLineEnd = true;  // whether that line ends with a line break
    std::optional<Line> keyLine;
    std::string_view fileKey;
};

// Expects trimmed names and a body without the byte order mark, which would otherwise hide a '['
// at the start of the first line.
SectionPlace LocateSection(std::string_view body, std::string_view section, std::string_view key) {
    SectionPlace place;
    LineReader reader(body);
    bool inside = false;
    while (auto line = reader.Next()) {
        if (auto name = SectionName(line->text)) {
            // The next header ends the section, even one with the same name, so a later duplicate
            // is left alone.
            if (inside) {
                break;
            }
            inside = SameName(*name, section);
        } else if (!inside) {
            continue;
        } else if (auto keyLine = ParseKeyLine(line->text);
                   keyLine && !place.keyLine && SameName(keyLine->key, key)) {
            place.keyLine = line;
            place.fileKey = keyLine->key;
        }
        if (inside) {
            // The header sets the first end, and blank lines after the content do not move it. In
            // "[a]\nx=1\n\n[b]\n" the end for section a stays at 8, so a new key lands before the
            // blank line.
            if (!place.found || !Trim(line->text).empty()) {
                place.lastContentEnd = line->end;
                place.lastContentHasLineEnd = line->end > line->textEnd;
            }
            place.found = true;
        }
    }
    return place;
}

// The first line break decides the style of added lines; a text without breaks, or with a lone CR
// first, gets LF.
std::string_view LineEndOf(std::string_view body) {
    std::size_t stop = body.find_first_of("\r\n");
    if (stop != std::string_view::npos && body.compare(stop, 2, "\r\n") == 0) {
        return "\r\n";
    }
    return "\n";
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view content, std::string_view section,
                                             std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    LineReader reader(WithoutByteOrderMark(content));
    bool inside = false;
    bool seen = false;
    while (auto line = reader.Next()) {
        if (auto name = SectionName(line->text)) {
            // A header after the matching section ends the search, so a second section of the same
            // name is not looked into.
            if (seen) {
                return std::nullopt;
            }
            inside = seen = SameName(*name, section);
            continue;
        }
        if (!inside) {
            continue;
        }
        if (auto keyLine = ParseKeyLine(line->text); keyLine && SameName(keyLine->key, key)) {
            return Unquote(keyLine->value);
        }
    }
    return std::nullopt;
}

void ForEachIniLine(std::string_view content, const std::function<void(const IniLine&)>& visit) {
    LineReader reader(WithoutByteOrderMark(content));
    while (auto line = reader.Next()) {
        // The header test comes first, so "[a=b" is a header and not a key line. FindIniValue and
        // LocateSection judge in the same order.
        if (auto name = SectionName(line->text)) {
            visit({.isSection = true, .name = *name, .value = {}});
        } else if (auto keyLine = ParseKeyLine(line->text)) {
            visit({.isSection = false, .name = keyLine->key, .value = Unquote(keyLine->value)});
        }
    }
}

// Trimmed names get equal keys exactly when SameName holds for them, which lets a hash map stand
// in for a scan.
std::string IniNameKey(std::string_view name) {
    std::string key(Trim(name));
    for (char& c : key) {
        c = AsciiLower(c);
    }
    return key;
}

std::optional<std::string> WithIniValue(std::string_view content, std::string_view section,
                                        std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // These would not read back as written: the key "a=b" would be found as "a", and a line break
    // in the value would start another line.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.empty() ||
        key.find('=') != std::string_view::npos || key.front() == '[') {
        return std::nullopt;
    }
    const bool hasMark = content.starts_with(kByteOrderMark);
    std::string_view body = WithoutByteOrderMark(content);
    std::string_view lineEnd = LineEndOf(body);
    SectionPlace place = LocateSection(body, section, key);

    std::string out(hasMark ? kByteOrderMark : std::string_view());
    out.reserve(content.size() + section.size() + key.size() + value.size() + 8);
    if (place.keyLine) {
        out.append(body.substr(0, place.keyLine->begin));
        // The file's own spelling of the key is kept, so setting "name" to v turns "Name = x" into
        // "Name=v". Copying on from textEnd keeps the old line end, or its absence at the end of
        // the file.
        out.append(place.fileKey).append("=").append(value);
        out.append(body.substr(place.keyLine->textEnd));
    } else if (place.found) {
        out.append(body.substr(0, place.lastContentEnd));
        // The section's last line may end the file without a break; the new key would otherwise be
        // glued to it.
        if (!place.lastContentHasLineEnd) {
            out.append(lineEnd);
        }
        out.append(key).append("=").append(value).append(lineEnd);
        out.append(body.substr(place.lastContentEnd));
    } else {
        out.append(body);
        if (!body.empty() && !body.ends_with('\n') && !body.ends_with('\r')) {
            out.append(lineEnd);
        }
        out.append("[").append(section).append("]").append(lineEnd);
        out.append(key).append("=").append(value).append(lineEnd);
    }
    return out;
}

}  // namespace tessarin
