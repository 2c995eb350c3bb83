/*
 * Names the root keys and builds two typed values, a NUL-terminated REG_SZ and a little-endian
 * REG_DWORD.
 */
#include "platform/registry/RegistryTypes.h"

namespace kelvane {

std::string_view RootKeyName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
        return "HKEY_USERS";
    case HKEY_PERFORMANCE_DATA:
        return "HKEY_PERFORMANCE_DATA";
    case HKEY_CURRENT_CONFIG:
        return "HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA:
        return "HKEY_DYN_DATA";
    }
    // A value outside the seven enumerators falls through the switch to an empty name.
    return {};
}

TRegValue TRegValue::String(std::string_view text) {
    TRegValue v{REG_SZ, std::string(text)};
    v.Data.push_back('\0');
    return v;
}

TRegValue TRegValue::Dword(std::uint32_t value) {
    // Byte i holds bits 8i to 8i+7, so 0x12345678 gives the bytes 78 56 34 12.
    TRegValue v{REG_DWORD, std::string(4, '\0')};
    for (int i = 0; i < 4; ++i)
        v.Data[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return v;
}

} // namespace kelvane
