// A resource provider for tests: fixed free percentages per kind code.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t
MyGetFreeSystemResources32(std::int32_t kind) {
    switch (kind) {
    case 0: return 71; // system
    case 1: return 52; // GDI
    case 2: return 33; // user
    default: return -1;
    }
}
