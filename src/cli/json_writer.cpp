/*
 * Builds the JSON text in one string, with a stack of open containers that decides commas, line
 * breaks and indentation. Every key and value first passes through BeforeValue, which places the
 * separator. A key sets afterKey_, so the value after it skips that step and the pair counts as
 * one element. Finish comes last, because it moves the text out.
 */
#include "cli/json_writer.h"

#include <utility>

namespace tessarin::cli {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// For example, 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

void JsonWriter::BeginObject(bool oneLine) {
    Open('{', oneLine);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray(bool oneLine) {
    Open('[', oneLine);
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuotedAscii(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::String(std::u16string_view text) {
    BeforeValue();
    out_.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out_, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                                 (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendEscapedUnit(unit);
        }
    }
    out_.push_back('"');
}

void JsonWriter::AsciiString(std::string_view text) {
    BeforeValue();
    AppendQuotedAscii(text);
}

void JsonWriter::AppendQuotedAscii(std::string_view text) {
    out_.push_back('"');
    for (const char c : text) {
        // The step through unsigned char prevents sign extension: where char is signed, byte 0xE9
        // would otherwise become unit 0xFFE9.
        AppendEscapedUnit(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    out_.push_back('"');
}

std::string JsonWriter::Finish() {
    out_.push_back('\n');
    return std::move(out_);
}

void JsonWriter::AppendEscapedUnit(char16_t unit) {
    switch (unit) {
        case u'"':
            out_ += "\\\"";
            return;
        case u'\\':
            out_ += "\\\\";
            return;
        case u'\n':
            out_ += "\\n";
            return;
        case u'\r':
            out_ += "\\r";
            return;
        case u'\t':
            out_ += "\\t";
            return;
        default:
            break;
    }
    if (unit < 0x20 || IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
        out_ += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out_.push_back(kHexDigits[(unit >> shift) & 0xF]);
        }
        return;
    }
    AppendUtf8(out_, unit);
}

void JsonWriter::BeforeValue() {
    // The key has already placed the comma and line break for this member.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    // The count is tested before it grows, so the first element gets no comma.
    if (level.count++ > 0) {
        out_.push_back(',');
        if (level.oneLine) {
            out_.push_back(' ');
        }
    }
    if (!level.oneLine) {
        NewLine();
    }
}

void JsonWriter::Open(char bracket, bool oneLine) {
    // Must run before the push, so that the new container counts as an element of its parent and
    // not of itself.
    BeforeValue();
    out_.push_back(bracket);
    // A container inside a one-line container is one line too.
    levels_.push_back({oneLine || (!levels_.empty() && levels_.back().oneLine), 0});
}

void JsonWriter::Close(char bracket) {
    // Needs an open container. The level is copied and popped first, so that the bracket is
    // indented like the line that opened it; an empty container stays together as {} or [].
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.oneLine && level.count > 0) {
        NewLine();
    }
    out_.push_back(bracket);
}

void JsonWriter::NewLine() {
    out_.push_back('\n');
    out_.append(2 * levels_.size(), ' ');
}

}  // namespace tessarin::cli
