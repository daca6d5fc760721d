/*
 * Parses UTF-8 JSON text into a JsonValue by recursive descent. Document handles the outer frame,
 * Value chooses the parser by the first character, and Object and Array call Value again for their
 * contents. All of them share one cursor: a parser starts on the first character of its token and
 * on success leaves the cursor just after the last. On a fault, Fail records the message with the
 * cursor's position, and false is passed up through each caller without further parsing.
 */
#include "cli/json_reader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/text.h"

namespace tessarin::cli {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends one or two UTF-16 units. U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D
// and its lower ten bits 0x200 give 0xDE00. The value must not exceed 0x10FFFF, which Utf8Sequence
// ensures.
void AppendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// Good for one document, because the cursor and the counters are not reset. It refers to the text
// and the error string without owning them, so both must outlive it.
class Parser {
  public:
    Parser(std::string_view text, std::string& error) : text_(text), error_(error) {}

    bool Document(JsonValue& value) {
        // A UTF-8 byte order mark is accepted at the very start and nowhere else between tokens.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            pos_ = 3;
        }
        SkipWhiteSpace();
        if (!Value(value)) {
            return false;
        }
        SkipWhiteSpace();
        // Without this test "{} x" would pass as an empty object.
        if (pos_ != text_.size()) {
            return Fail("unexpected text after the JSON document");
        }
        return true;
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // '\0' at the end; the callers compare with characters other than '\0' only.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    bool Fail(std::string_view what) {
        std::size_t line = 1;
        std::size_t lineStart = 0;
        const std::size_t end = std::min(pos_, text_.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        error_ = "line " + std::to_string(line) + ", column " +
                 std::to_string(end - lineStart + 1) + ": " + std::string(what);
        return false;
    }

    bool FailUnexpected() {
        if (AtEnd()) {
            return Fail("unexpected end of the document");
        }
        const char c = Peek();
        // Only printable ASCII is quoted; a control character or a single byte of a longer UTF-8
        // sequence would garble the message.
        if (c >= 0x21 && c <= 0x7E) {
            return Fail(std::string("unexpected character '") + c + "'");
        }
        return Fail("unexpected character");
    }

    void SkipWhiteSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++pos_;
        }
    }

    bool Expect(char c, std::string_view what) {
        if (Peek() != c) {
            // Running out of text is reported as such, since `what` would suggest a wrong
            // character.
            return AtEnd() ? Fail("unexpected end of the document") : Fail(what);
        }
        ++pos_;
        return true;
    }

    // White space must have been skipped already. `value` is assigned once its parser has
    // succeeded.
    bool Value(JsonValue& value) {
        // Counts values at all levels, containers included, which bounds the memory a document can
        // make the parser use. Member names are not counted.
        if (++values_ > kMaxJsonValues) {
            return Fail("more than " + std::to_string(kMaxJsonValues) + " values");
        }
        switch (Peek()) {
            case '{':
                return Object(value);
            case '[':
                return Array(value);
            case '"': {
                std::u16string text;
                if (!String(text)) {
                    return false;
                }
                value.data = std::move(text);
                return true;
            }
            case 't':
                return Literal("true", value, true);
            case 'f':
                return Literal("false", value, false);
            case 'n':
                return Literal("null", value, nullptr);
            default:
                if (Peek() == '-' || IsDigit(Peek())) {
                    return Number(value);
                }
                return FailUnexpected();
        }
    }

    template <typename T>
    bool Literal(std::string_view word, JsonValue& value, T literal) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. What
        // follows the word is left to the caller: in "truex" the x is refused as an unexpected
        // next token.
        if (text_.substr(pos_, word.size()) != word) {
            return FailUnexpected();
        }
        pos_ += word.size();
        value.data = literal;
        return true;
    }

    // Bounds the recursion through Value, Object and Array, and with it the stack. Object and
    // Array lower the depth again when they close, so "[[],[]]" reaches 2, not 3. After a fault it
    // stays raised, which does not matter because parsing ends.
    bool Enter() {
        if (++depth_ > kMaxJsonDepth) {
            return Fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        return true;
    }

    bool Object(JsonValue& value) {
        if (!Enter()) {
            return false;
        }
        ++pos_;
        JsonValue::Object members;
        // Runs parallel to `members`: the same index gives the offset of that member's opening
        // quote.
        std::vector<std::size_t> namePositions;
        SkipWhiteSpace();
        if (Peek() == '}') {
            ++pos_;
        } else {
            while (true) {
                // Also refuses a trailing comma: after "," a "}" is not a quote.
                if (Peek() != '"') {
                    return AtEnd() ? FailUnexpected() : Fail("expected a member name in quotes");
                }
                namePositions.push_back(pos_);
                std::u16string name;
                if (!String(name)) {
                    return false;
                }
                JsonMember member{Utf8FromUtf16(name), {}};
                SkipWhiteSpace();
                if (!Expect(':', "expected ':' after a member name")) {
                    return false;
                }
                SkipWhiteSpace();
                if (!Value(member.value)) {
                    return false;
                }
                members.push_back(std::move(member));
                SkipWhiteSpace();
                if (Peek() == ',') {
                    ++pos_;
                    SkipWhiteSpace();
                    continue;
                }
                if (!Expect('}', "expected ',' or '}'")) {
                    return false;
                }
                break;
            }
        }
        if (const std::size_t again = FirstRepeatedName(members); again < members.size()) {
            // The whole object has been read by now; going back makes the message point at the
            // repeated name instead of the closing brace.
            pos_ = namePositions[again];
            return Fail("duplicate member \"" + PrintableJsonName(members[again].name) + "\"");
        }
        --depth_;
        value.data = std::move(members);
        return true;
    }

    // The index of the first member whose name an earlier member has, or members.size().
    // Sorted, so that a hostile object with many members stays cheap.
    static std::size_t FirstRepeatedName(const JsonValue::Object& members) {
        std::vector<std::size_t> order(members.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Equal names become neighbours, with the earlier member first. For the names b, a, b, a
        // the order is 1, 3, 0, 2.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return members[a].name != members[b].name ? members[a].name < members[b].name : a < b;
        });
        std::size_t first = members.size();
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (members[order[i]].name == members[order[i - 1]].name) {
                // The minimum is needed because the sorted order goes by name, not by place: in
                // the example above index 3 is found first, then 2, and 2 is the first repeat in
                // the document.
                first = std::min(first, order[i]);
            }
        }
        return first;
    }

    bool Array(JsonValue& value) {
        if (!Enter()) {
            return false;
        }
        ++pos_;
        JsonValue::Array elements;
        SkipWhiteSpace();
        if (Peek() == ']') {
            ++pos_;
        } else {
            while (true) {
                // The element is parsed in place. Nested arrays fill vectors of their own, so the
                // reference stays valid during the call.
                elements.emplace_back();
                if (!Value(elements.back())) {
                    return false;
                }
                SkipWhiteSpace();
                if (Peek() == ',') {
                    // No test for "]" follows the comma, so in "[1,]" Value meets the bracket and
                    // refuses it.
                    ++pos_;
                    SkipWhiteSpace();
                    continue;
                }
                if (!Expect(']', "expected ',' or ']'")) {
                    return false;
                }
                break;
            }
        }
        --depth_;
        value.data = std::move(elements);
        return true;
    }

    // Checks the full JSON number syntax but keeps a value only for unsigned integers that fit 64
    // bits. Others, such as -1, 1.0, 1e2 and even -0, are valid JSON and parse with
    // isUnsignedInteger false and the value 0.
    bool Number(JsonValue& value) {
        JsonNumber number;
        bool integer = true;
        bool fits = true;
        std::uint64_t magnitude = 0;
        if (Peek() == '-') {
            integer = false;
            ++pos_;
        }
        if (!IsDigit(Peek())) {
            return Fail("expected a digit");
        }
        if (Peek() == '0') {
            ++pos_;
            // A zero must stand alone before the fraction or exponent: 0.5 passes, 05 does not.
            if (IsDigit(Peek())) {
                return Fail("a number must not have a leading zero");
            }
        } else {
            while (IsDigit(Peek())) {
                const auto digit = static_cast<std::uint64_t>(Peek() - '0');
                // Tests before multiplying, so the sum cannot wrap. With 1844674407370955161 read
                // so far, a next digit 5 gives exactly UINT64_MAX and is taken, while 6 is too
                // much. The flag stays false from then on, even if a later digit would pass the
                // test, and the magnitude is discarded.
                if (magnitude > (UINT64_MAX - digit) / 10) {
                    fits = false;
                } else {
                    magnitude = magnitude * 10 + digit;
                }
                ++pos_;
            }
        }
        if (Peek() == '.') {
            integer = false;
            ++pos_;
            if (!Digits()) {
                return false;
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integer = false;
            ++pos_;
            if (Peek() == '+' || Peek() == '-') {
                ++pos_;
            }
            if (!Digits()) {
                return false;
            }
        }
        number.isUnsignedInteger = integer && fits;
        number.unsignedValue = number.isUnsignedInteger ? magnitude : 0;
        value.data = number;
        return true;
    }

    // Takes one or more digits of a fraction or exponent. They are checked but not kept, as such a
    // number has no stored value.
    bool Digits() {
        if (!IsDigit(Peek())) {
            return Fail("expected a digit");
        }
        while (IsDigit(Peek())) {
            ++pos_;
        }
        return true;
    }

    // Decodes to UTF-16 up to the closing quote. On failure `out` may hold the part before the
    // fault, which the callers drop.
    bool String(std::u16string& out) {
        ++pos_;  // the opening quote
        while (true) {
            if (AtEnd()) {
                return Fail("unterminated string");
            }
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) {
                    return false;
                }
            } else if (c < 0x20) {
                // JSON forbids raw control characters below 0x20, so a string cannot run across a
                // line break.
                return Fail("control character in a string (write it as an escape)");
            } else if (c < 0x80) {
                out.push_back(static_cast<char16_t>(c));
                ++pos_;
            } else if (!Utf8Sequence(out)) {
                return false;
            }
        }
    }

    bool Escape(std::u16string& out) {
        ++pos_;
        if (AtEnd()) {
            return Fail("unterminated string");
        }
        // Steps past the letter at once; the default case steps back so that the reported column
        // is that of the bad letter.
        const char c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(static_cast<char16_t>(c));
                return true;
            case 'b':
                out.push_back(u'\b');
                return true;
            case 'f':
                out.push_back(u'\f');
                return true;
            case 'n':
                out.push_back(u'\n');
                return true;
            case 'r':
                out.push_back(u'\r');
                return true;
            case 't':
                out.push_back(u'\t');
                return true;
            case 'u': {
                // Kept as a code unit: a surrogate pair written as two escapes forms its
                // character, and a lone surrogate stays what it is.
                std::uint32_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = AtEnd() ? -1 : HexDigitValue(text_[pos_]);
                    if (digit < 0) {
                        return Fail("expected four hexadecimal digits after \\u");
                    }
                    unit = unit * 16 + static_cast<std::uint32_t>(digit);
                    ++pos_;
                }
                out.push_back(static_cast<char16_t>(unit));
                return true;
            }
            default:
                --pos_;
                return Fail("invalid escape in a string");
        }
    }

    // One multi-byte UTF-8 sequence; overlong forms, surrogates and values above U+10FFFF are
    // refused.
    bool Utf8Sequence(std::u16string& out) {
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // Bounds for the second byte alone; some lead bytes narrow them below.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII, and a
        // stray continuation byte, 0x80 to 0xBF, falls to the error as well.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
            // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F
            // would give a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return Fail("invalid UTF-8");
        }
        for (std::size_t i = 1; i < length; ++i) {
            // The text may end inside a sequence. The cursor has not moved yet, so the message
            // points at the lead byte.
            if (pos_ + i >= text_.size()) {
                return Fail("invalid UTF-8");
            }
            const auto next = static_cast<unsigned char>(text_[pos_ + i]);
            if (next < low || next > high) {
                return Fail("invalid UTF-8");
            }
            low = 0x80;
            high = 0xBF;
            // Adds six bits a byte: E2 82 AC starts with 0x2, becomes 0x82 and then 0x20AC, the
            // euro sign.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        pos_ += length;
        AppendCodePoint(out, codePoint);
        return true;
    }

    std::string_view text_;
    std::string& error_;
    std::size_t pos_ = 0;
    // Containers open at the cursor, whereas the count of values below only grows.
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

// Use `value` only after true: text after the document is noticed when it has already been filled.
bool ParseJson(std::string_view text, JsonValue& value, std::string& error) {
    Parser parser(text, error);
    return parser.Document(value);
}

std::string PrintableJsonName(std::string_view name) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, a byte from 0x80 up would be negative and would pass the test for
        // less than 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tessarin::cli
