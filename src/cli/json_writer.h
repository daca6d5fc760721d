#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::cli {

// Writes one JSON document, indented by two spaces. A container opened with `oneLine` keeps
// all its contents on one line, so long lists of small records stay readable. The caller
// writes well-formed sequences (a Key before each member value); nothing is checked.
class JsonWriter {
  public:
    void BeginObject(bool oneLine = false);
    void EndObject();
    void BeginArray(bool oneLine = false);
    void EndArray();

    void Key(std::string_view name);  // ASCII member name
    void Unsigned(std::uint64_t value);
    void Null();
    void Bool(bool value);
    // UTF-16 text; a lone surrogate is written as a \u escape so that it reads back unchanged.
    void String(std::u16string_view text);
    void AsciiString(std::string_view text);

    // The document, ending with a line break.
    std::string Finish();

  private:
    struct Level {
        bool oneLine = false;
        std::size_t count = 0;
    };

    void BeforeValue();
    void Open(char bracket, bool oneLine);
    void Close(char bracket);
    void NewLine();
    void AppendQuotedAscii(std::string_view text);
    void AppendEscapedUnit(char16_t unit);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace tessarin::cli
