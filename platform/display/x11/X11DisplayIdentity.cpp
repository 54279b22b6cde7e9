#include "display/x11/X11DisplayIdentity.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace display {

namespace {

struct ServerAddress {
    std::string protocol;
    std::string host;
    std::string number;  // decimal digits without leading zeros
};

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string withoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Splits the name as the X library does: the protocol before the last slash,
// the host before the last colon, then the display number and the screen.
std::optional<ServerAddress> parse(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string protocol = slash == std::string::npos ? "" : name.substr(0, slash);
    const std::string rest = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string after = rest.substr(colon + 1);
    const std::size_t dot = after.find('.');
    const std::string number = after.substr(0, dot);
    if (!allDigits(number) || (dot != std::string::npos && !allDigits(after.substr(dot + 1)))) return std::nullopt;
    return ServerAddress{protocol, rest.substr(0, colon), withoutLeadingZeros(number)};
}

bool isLoopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

// The host's lowest address, or "" when every address is a loopback one;
// nullopt when the host does not resolve.
std::optional<std::string> resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
    std::vector<std::string> remote;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        char text[NI_MAXHOST];
        if (isLoopback(a->ai_addr)) continue;
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            remote.emplace_back(text);
    }
    freeaddrinfo(found);
    return remote.empty() ? "" : *std::min_element(remote.begin(), remote.end());
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A loopback address reaches the server that also listens on this machine's
// local socket of the same number. (An ssh-forwarded display on a loopback
// port and a local server of the same number then share a name; the cost is
// that the second saver does not start, never that two run on one screen.)
std::string hostIdentity(const ServerAddress& address) {
    std::string host = address.host;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (address.protocol == "unix" || host.empty() || host == "unix") return "local";
    const std::optional<std::string> resolved = resolve(host);
    if (!resolved) return lowerCase(host);
    return resolved->empty() ? "local" : *resolved;
}

}  // namespace

std::string X11DisplayIdentity(const std::string& displayName) {
    const std::optional<ServerAddress> address = parse(displayName);
    if (!address) return "x11 name " + displayName;
    return "x11/" + hostIdentity(*address) + "/" + address->number;
}

}  // namespace display
