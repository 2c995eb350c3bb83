// Marks the functions every poll tick runs. GCC and Clang put them together in the
// hot text section, so an idle tick, run cold twice a second, touches few code pages.
#pragma once

#if defined(__GNUC__)
#define KELVANE_TICK_PATH [[gnu::hot]]
#else
#define KELVANE_TICK_PATH
#endif
