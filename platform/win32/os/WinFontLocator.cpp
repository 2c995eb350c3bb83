// Fonts on Windows: files by name in the program's own folder first (a build or a test
// may ship the faces it expects there), then in the Windows fonts folder.
#include "platform/canvas/FontLocator.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

#include <cctype>

namespace kelvane {

namespace {

std::wstring FontsFolder() {
    wchar_t buffer[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) + L"\\Fonts\\" : std::wstring();
}

bool Exists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file names a family's face may have: "DejaVu Sans" bold is DejaVuSans-Bold.ttf,
// "Arial" bold is arialbd.ttf.
std::vector<std::string> FileNames(const std::string& family, bool bold, bool italic) {
    std::string joined;
    for (char c : family)
        if (c != ' ')
            joined += c;
    std::string lower;
    for (char c : joined)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    const std::string shortStyle = bold && italic ? "bi" : bold ? "bd" : italic ? "i" : "";
    std::vector<std::string> names{joined + style + ".ttf", lower + shortStyle + ".ttf"};
    if (!style.empty())
        names.push_back(joined + ".ttf"); // regular, emboldened by the engine
    return names;
}

class TFolderFontLocator : public IFontLocator {
public:
    std::optional<TFontFile> Find(const std::string& family, const std::string& fallback, bool bold,
                                  bool italic) override {
        const std::wstring folders[] = {win32::ProgramFolder(), FontsFolder()};
        for (const std::string& name : {family, fallback, std::string("Tahoma"), std::string("Arial")}) {
            if (name.empty() || name.find_first_of("\\/:") != std::string::npos)
                continue;
            for (const std::string& file : FileNames(name, bold, italic))
                for (const std::wstring& folder : folders)
                    if (!folder.empty() && Exists(folder + win32::Wide(file)))
                        return TFontFile{win32::Utf8(folder + win32::Wide(file)), 0};
        }
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<IFontLocator> MakeSystemFontLocator() { return std::make_unique<TFolderFontLocator>(); }

std::vector<std::string> SystemBitmapSansSerifPaths() {
    // Wine's face beside the program, then the system's own 8-point face.
    const std::string program = win32::Utf8(win32::ProgramFolder());
    const std::string fonts = win32::Utf8(FontsFolder());
    return {program + "ms_sans_serif.ttf", fonts + "sserife.fon", fonts + "ms_sans_serif.ttf"};
}

} // namespace kelvane
