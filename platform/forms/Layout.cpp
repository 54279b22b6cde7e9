/*
 * Parses layout text into a tree of LayoutObject values by recursive descent, one Parser per call
 * walking a string_view with a byte position and a line counter. Each object reads its header,
 * then loops over properties and nested objects until "end". Each value is typed by its first
 * character. Any error throws an Exception naming the current line. The LayoutValue accessors
 * later check a value's kind and range and throw with the line recorded when the value was read.
 */
#include "forms/Layout.h"

#include <cctype>
#include <limits>

#include "forms/Exception.h"
#include "forms/SysUtils.h"

namespace {

// The casts to unsigned char keep bytes above 127 from reaching the ctype functions as negative
// values.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The root object is read at depth 0, and afterwards only blanks may follow its "end".
    LayoutObject document() {
        LayoutObject root = object(0);
        skipBlanks();
        if (!atEnd()) fail("text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw Exception("Error reading form layout at line " + std::to_string(line_) + ": " + what);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // Returning '\0' at the end lets callers compare the next character without checking the
    // length first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // This is the only place line_ advances, since strings may not span lines.
    void skipBlanks() {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) {
            if (peek() == '\n') ++line_;
            ++pos_;
        }
    }

    void expect(char c) {
        skipBlanks();
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    // A name, possibly dotted (Font.Height).
    std::string name() {
        skipBlanks();
        if (!isNameStart(peek())) fail("expected a name");
        std::size_t start = pos_;
        // A dot belongs to the name only when a name character that may start a name follows it,
        // so "Font.Height" is one name while "a." stops before the dot.
        while (!atEnd() &&
               (isNameChar(peek()) || (peek() == '.' && pos_ + 1 < text_.size() && isNameStart(text_[pos_ + 1]))))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Forms nest a few levels deep; the limit keeps a damaged layout from
    // exhausting the stack, one level of recursion per object.
    static constexpr int maxDepth = 100;

    LayoutObject object(int depth) {
        if (depth > maxDepth) fail("objects nested too deeply");
        skipBlanks();
        LayoutObject result;
        // Taken after skipping blanks, so it is the line of the "object" keyword.
        result.line = line_;
        if (name() != "object") fail("expected 'object'");
        result.name = name();
        expect(':');
        result.className = name();
        for (;;) {
            skipBlanks();
            if (atEnd()) fail("missing 'end'");
            // A property named "end" or "object" cannot be written, because either word is taken
            // as a keyword here.
            std::size_t mark = pos_;
            int markLine = line_;
            std::string word = name();
            if (word == "end") return result;
            if (word == "object") {
                // Rewinds so that the child's object() reads its own "object" keyword.
                pos_ = mark;
                line_ = markLine;
                result.children.push_back(object(depth + 1));
                continue;
            }
            expect('=');
            // Properties keep their order in the text, and a repeated name is kept twice.
            result.properties.push_back(LayoutProperty{word, value()});
        }
    }

    LayoutValue value() {
        skipBlanks();
        LayoutValue v;
        v.line = line_;
        char c = peek();
        // A sign must be followed directly by digits; "- 5" fails in integer().
        if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) return integer(v);
        if (c == '\'' || c == '#') return string(v);
        if (c == '[') return set(v);
        if (c == '{') return binary(v);
        if (isNameStart(c)) {
            v.kind = LayoutValue::Kind::Identifier;
            v.text = name();
            return v;
        }
        // fail() never returns, so the function needs no return after it.
        fail("expected a value");
    }

    LayoutValue integer(LayoutValue v) {
        v.kind = LayoutValue::Kind::Integer;
        bool negative = peek() == '-';
        if (peek() == '-' || peek() == '+') ++pos_;
        if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("expected digits");
        std::int64_t n = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            n = n * 10 + (peek() - '0');
            // The magnitude is capped at 4294967295 so that the int64 holds either sign, and
            // "4294967296" fails on its last digit. Narrower ranges are left to asInteger.
            if (n > std::numeric_limits<std::uint32_t>::max()) fail("number out of range");
            ++pos_;
        }
        v.integer = negative ? -n : n;
        return v;
    }

    // A string is a run of quoted pieces and #codes with nothing between them, so 'ab''c'#nn'd'
    // gives ab'c, then the byte nn, then d.
    LayoutValue string(LayoutValue v) {
        v.kind = LayoutValue::Kind::String;
        while (peek() == '\'' || peek() == '#') {
            if (peek() == '#') {
                ++pos_;
                int code = 0;
                if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("expected a character code");
                while (std::isdigit(static_cast<unsigned char>(peek()))) {
                    code = code * 10 + (peek() - '0');
                    if (code > 255) fail("character code out of range");
                    ++pos_;
                }
                // Each code becomes a single byte of the text.
                v.text += static_cast<char>(code);
                continue;
            }
            ++pos_;
            for (;;) {
                // Stopping at a newline keeps line_ right and reports the line where the string
                // started.
                if (atEnd() || peek() == '\n') fail("unterminated string");
                char ch = text_[pos_++];
                if (ch != '\'') {
                    v.text += ch;
                } else if (peek() == '\'') {
                    v.text += '\'';
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        return v;
    }

    // Members are names separated by commas. An empty [] is allowed. A trailing comma fails
    // because a name must follow it. Repeated members are kept.
    LayoutValue set(LayoutValue v) {
        v.kind = LayoutValue::Kind::Set;
        ++pos_;
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return v;
        }
        for (;;) {
            v.items.push_back(name());
            skipBlanks();
            if (peek() == ']') {
                ++pos_;
                return v;
            }
            expect(',');
        }
    }

    LayoutValue binary(LayoutValue v) {
        v.kind = LayoutValue::Kind::Binary;
        ++pos_;
        int high = -1;
        for (;;) {
            // Blanks, newlines included, may fall anywhere, even between the two digits of one
            // byte: "{0 A}" gives the single byte 0x0A.
            skipBlanks();
            if (atEnd()) fail("unterminated binary data");
            char c = text_[pos_++];
            if (c == '}') break;
            int digit = HexDigitValue(c);
            if (digit < 0) fail("bad hex digit in binary data");
            if (high < 0) {
                high = digit;
            } else {
                v.bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        if (high >= 0) fail("odd number of hex digits in binary data");
        return v;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Uses the line stored in the value, because parsing has ended by the time the accessors run.
[[noreturn]] void wrongKind(const LayoutValue& v, const char* wanted) {
    throw Exception("Error reading form layout at line " + std::to_string(v.line) + ": expected " + wanted);
}

}  // namespace

// The parser only views the text during this call; the returned tree holds its own copies of
// strings.
LayoutObject ParseLayout(std::string_view text) { return Parser(text).document(); }

std::int32_t LayoutValue::asInteger() const {
    // The value must be an Integer and within int32 range, so 3000000000 parses but is rejected
    // here.
    if (kind != Kind::Integer || integer < std::numeric_limits<std::int32_t>::min() ||
        integer > std::numeric_limits<std::int32_t>::max())
        wrongKind(*this, "a whole number");
    return static_cast<std::int32_t>(integer);
}

const std::string& LayoutValue::asString() const {
    if (kind != Kind::String) wrongKind(*this, "a string");
    return text;
}

const std::string& LayoutValue::asIdentifier() const {
    if (kind != Kind::Identifier) wrongKind(*this, "an identifier");
    return text;
}

bool LayoutValue::asBoolean() const {
    // The match is case-sensitive: "true" is rejected.
    if (kind == Kind::Identifier && text == "True") return true;
    if (kind == Kind::Identifier && text == "False") return false;
    wrongKind(*this, "True or False");
}

const std::vector<std::string>& LayoutValue::asSet() const {
    if (kind != Kind::Set) wrongKind(*this, "a set");
    return items;
}

const std::vector<std::uint8_t>& LayoutValue::asBinary() const {
    if (kind != Kind::Binary) wrongKind(*this, "binary data");
    return bytes;
}

void LayoutValue::invalid(const std::string& name, std::string_view what) {
    // Unlike the other errors, this one names no line. With an empty `what` it gives only the
    // property's name.
    throw Exception("Invalid property value: " + name + (what.empty() ? "" : " is not " + std::string(what)));
}
