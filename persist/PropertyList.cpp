/*
 * Chooses and orders the properties the text conversions walk. PropertyList keeps the published
 * properties whose kind passes KindTakesPart and sorts them stably with ComparePropertyNames, so
 * names that compare equal keep their table order.
 */
#include "persist/PropertyList.h"

#include <algorithm>

namespace kelvane {

bool KindTakesPart(TTypeKind kind) {
    switch (kind) {
    case tkArray:
    case tkRecord:
    case tkInterface:
    case tkInt64:
    case tkDynArray:
        return false;
    default:
        // Kinds after tkDynArray are excluded as well, which relies on the order of TTypeKind.
        return kind <= tkDynArray;
    }
}

int ComparePropertyNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // 'a' (0x61) becomes 0x41 like 'A', '0' (0x30) becomes 0x10, and '_' (0x5F) stays above
        // every letter.
        const int x = static_cast<unsigned char>(a[i]) & ~0x20;
        const int y = static_cast<unsigned char>(b[i]) & ~0x20;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<const TPropInfo*> PropertyList(const TObject& obj) {
    std::vector<const TPropInfo*> list;
    const TClassInfo* cls = ClassOf(obj);
    if (!cls)
        return list;
    for (const TPropInfo* p : PublishedProperties(*cls))
        if (KindTakesPart(p->Kind()))
            list.push_back(p);
    std::stable_sort(list.begin(), list.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return ComparePropertyNames(a->Name(), b->Name()) < 0;
    });
    return list;
}

} // namespace kelvane
