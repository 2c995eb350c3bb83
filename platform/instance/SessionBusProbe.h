// Whether the user's session bus answers at all, found out within a short time. Qt's
// bus connection waits up to 25 seconds for a bus that accepts but never answers (a
// stopped daemon); the program asks this first and, on no, goes without the bus.
#pragma once

#include <chrono>
#include <string>

namespace kelvane {

// The first unix-socket address of a D-Bus address list ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-x,guid=..."): the socket path, with a leading '\0' for an
// abstract one. Empty when the list has no unix address. An unset address means
// $XDG_RUNTIME_DIR/bus, the per-user bus, when that socket exists.
std::string SessionBusSocket(const char* address, const char* runtimeDir);

// Connects to the socket and performs the bus's authentication handshake; true when the
// bus said OK before the timeout.
bool SessionBusAnswers(const std::string& socket, std::chrono::milliseconds timeout);

} // namespace kelvane
