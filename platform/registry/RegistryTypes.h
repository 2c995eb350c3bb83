// Root keys, value types and typed values of the registry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// A root key. The values are those of the original platform's predefined handles.
enum HKEY : std::uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
    HKEY_PERFORMANCE_DATA = 0x80000004u,
    HKEY_CURRENT_CONFIG = 0x80000005u,
    HKEY_DYN_DATA = 0x80000006u,
};

// The spelled-out name of a root key ("HKEY_CURRENT_USER"); empty for an unknown value.
std::string_view RootKeyName(HKEY root);

// Value types, as numbered on the original platform.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_MULTI_SZ = 7;
constexpr std::uint32_t REG_QWORD = 11;

// One stored value: its type and its raw bytes (a REG_SZ includes its terminating NUL).
struct TRegValue {
    std::uint32_t Type = REG_NONE;
    std::string Data;

    // A REG_SZ holding text and one terminating NUL.
    static TRegValue String(std::string_view text);
    // A REG_DWORD: four bytes, least significant first.
    static TRegValue Dword(std::uint32_t value);

    friend bool operator==(const TRegValue&, const TRegValue&) = default;
};

} // namespace kelvane
