// A provider library that lacks the entry.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t SomethingElse() { return 1; }
