/*
 * Keeps four size limits, where 0 means no limit, and clamps widths and heights to them. Each
 * setter goes through Set, which ignores an unchanged value, keeps every minimum at or below its
 * maximum and then fires OnChange. Assign fires OnChange once after copying all four limits.
 */
#include "platform/SizeConstraints.h"

#include <algorithm>

namespace kelvane {

int TSizeConstraints::Clamp(int v, TConstraintSize min, TConstraintSize max) {
    // The max is skipped when it is 0 and the min is applied last. With min 50 and max 100, a
    // width of 120 gives 100 and a width of 10 gives 50.
    if (max > 0)
        v = std::min(v, max);
    return std::max(v, min);
}

void TSizeConstraints::Set(TConstraintSize& field, TConstraintSize v, TConstraintSize& min,
                           TConstraintSize& max, bool isMax) {
    v = std::max(v, 0);
    if (v == field)
        return;
    field = v;
    // Keep min <= max (a max of 0 is no limit): the value just set wins.
    if (max > 0 && min > max) {
        if (isMax)
            min = max;
        else
            max = min;
    }
    Changed();
}

void TSizeConstraints::SetMinWidth(TConstraintSize v) { Set(minWidth_, v, minWidth_, maxWidth_, false); }
void TSizeConstraints::SetMinHeight(TConstraintSize v) { Set(minHeight_, v, minHeight_, maxHeight_, false); }
void TSizeConstraints::SetMaxWidth(TConstraintSize v) { Set(maxWidth_, v, minWidth_, maxWidth_, true); }
void TSizeConstraints::SetMaxHeight(TConstraintSize v) { Set(maxHeight_, v, minHeight_, maxHeight_, true); }

void TSizeConstraints::Assign(const TSizeConstraints& other) {
    if (&other == this)
        return;
    minWidth_ = other.minWidth_;
    minHeight_ = other.minHeight_;
    maxWidth_ = other.maxWidth_;
    maxHeight_ = other.maxHeight_;
    Changed();
}

void TSizeConstraints::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace kelvane
