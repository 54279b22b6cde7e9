// The layouts are built into the program, but a reader that crashes on a
// damaged one would turn a build mistake into a mystery; the only failure it
// may have is an Exception that names the line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "forms/Exception.h"
#include "forms/Layout.h"

namespace {

constexpr std::string_view messageStart = "Error reading form layout at line ";

void CheckMessage(const Exception& error, std::string_view text) {
    const std::string message = error.Message();
    FuzzCheck(message.starts_with(messageStart), "a layout error does not say where it is");
    const long line = std::strtol(message.c_str() + messageStart.size(), nullptr, 10);
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    FuzzCheck(line >= 1 && line <= lines, "a layout error names a line the text does not have");
}

// The forms read every value through these; each must give the value or an
// Exception for a value of another kind.
void ReadEveryWay(const LayoutValue& value, std::string_view text) {
    const auto attempts = {
        +[](const LayoutValue& v) { (void)v.asInteger(); },    +[](const LayoutValue& v) { (void)v.asString(); },
        +[](const LayoutValue& v) { (void)v.asIdentifier(); }, +[](const LayoutValue& v) { (void)v.asBoolean(); },
        +[](const LayoutValue& v) { (void)v.asSet(); },        +[](const LayoutValue& v) { (void)v.asBinary(); },
    };
    for (auto attempt : attempts) {
        try {
            attempt(value);
        } catch (const Exception& error) {
            CheckMessage(error, text);
        }
    }
}

void ReadObject(const LayoutObject& object, std::string_view text) {
    for (const LayoutProperty& property : object.properties) ReadEveryWay(property.value, text);
    for (const LayoutObject& child : object.children) ReadObject(child, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ReadObject(ParseLayout(text), text);
    } catch (const Exception& error) {
        CheckMessage(error, text);
    }
    return 0;
}
