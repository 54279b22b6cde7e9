/*
 * Scans a WAYLAND_DEBUG log line by line and counts or collects the lines in which an object of a
 * given interface, written as interface@id, receives one of a set of events given as a
 * '|'-separated list.
 */
#include "support/ProtocolLog.h"

#include <cctype>
#include <sstream>

namespace {

// Whether `line` tells an event named one of `events` ("enter|motion") of an
// object of `interface`: "... interface@12.enter(...".
bool tells(const std::string& line, const std::string& interface, const std::string& events) {
    const std::string object = interface + "@";
    for (std::size_t at = line.find(object); at != std::string::npos; at = line.find(object, at + 1)) {
        std::size_t name = at + object.size();
        while (name < line.size() && std::isdigit(static_cast<unsigned char>(line[name]))) ++name;
        // At least one digit and then a dot must follow the '@'; otherwise the search resumes one
        // character further on.
        if (name == at + object.size() || name >= line.size() || line[name] != '.') continue;
        const std::size_t open = line.find('(', ++name);
        if (open == std::string::npos) continue;
        const std::string event = line.substr(name, open - name);
        // Wrapping both sides in '|' makes the match whole-name: with "enter|motion", the event
        // "enter" matches but "ent" does not.
        if (("|" + events + "|").find("|" + event + "|") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::size_t CountEvents(const std::string& log, const std::string& interface, const std::string& events) {
    std::istringstream lines(log);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += tells(line, interface, events) ? 1 : 0;
    return count;
}

std::string EventLines(const std::string& log, const std::string& interface, const std::string& events) {
    std::istringstream lines(log);
    std::string told;
    for (std::string line; std::getline(lines, line);)
        if (tells(line, interface, events)) told += line + "\n";
    return told;
}
