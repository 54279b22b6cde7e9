#include "support/ProtocolLog.h"

#include <iterator>
#include <regex>

namespace {

std::regex eventLine(const std::string& interface, const std::string& event) {
    return std::regex("[^\\n]*" + interface + "@[0-9]+\\.(" + event + ")\\([^\\n]*");
}

}  // namespace

std::size_t CountEvents(const std::string& log, const std::string& interface, const std::string& event) {
    const std::regex line = eventLine(interface, event);
    return static_cast<std::size_t>(std::distance(std::sregex_iterator(log.begin(), log.end(), line), {}));
}

std::string EventLines(const std::string& log, const std::string& interface, const std::string& event) {
    const std::regex line = eventLine(interface, event);
    std::string lines;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        lines += it->str() + "\n";
    return lines;
}
