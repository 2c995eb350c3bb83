// Prints the system colours as the program resolves them on this display (from the
// desktop's palette), so the end-to-end tests know which pixels to expect.
#include "platform/Types.h"
#include "platform/qt/QtApplication.h"

#include <cstdio>

using namespace kelvane;

int main(int, char** argv) {
    qt::TQtApplication backend(argv[0]);
    const struct {
        const char* name;
        TColor color;
    } colors[] = {{"clBtnFace", clBtnFace},           {"clBtnShadow", clBtnShadow},
                  {"clBtnHighlight", clBtnHighlight}, {"clHighlight", clHighlight},
                  {"clWindowText", clWindowText},     {"cl3DDkShadow", cl3DDkShadow},
                  {"cl3DLight", cl3DLight}};
    for (const auto& c : colors)
        std::printf("%s %06X\n", c.name, backend.Colors().Resolve(c.color) & 0xFFFFFFu);
    return 0;
}
