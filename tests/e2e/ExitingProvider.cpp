// A resource provider for the end-to-end tests that ends the whole process from inside a
// sample, as a faulty library might: once the file named by KELVANE_TEST_EXIT_FLAG
// exists, the next sample calls exit(7).
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) std::int32_t
MyGetFreeSystemResources32(std::int32_t kind) {
    const char* flag = std::getenv("KELVANE_TEST_EXIT_FLAG");
    if (flag && ::access(flag, F_OK) == 0)
        std::exit(7);
    return kind == 1 ? 40 : 60;
}
