// TSizeConstraints: the smallest and largest size a control may take. 0 means no limit.
// A control applies them whenever its bounds change, also when anchors resize it.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <cstdint>

namespace kelvane {

using TConstraintSize = std::int32_t; // 0 .. 2147483647

class TSizeConstraints : public TObject {
public:
    TSizeConstraints() = default;
    std::string ClassName() const override { return "TSizeConstraints"; }

    TConstraintSize MinWidth() const { return minWidth_; }
    TConstraintSize MinHeight() const { return minHeight_; }
    TConstraintSize MaxWidth() const { return maxWidth_; }
    TConstraintSize MaxHeight() const { return maxHeight_; }
    // A negative value counts as 0. When a minimum and its maximum cross, the one set
    // last wins and the other is moved to it.
    void SetMinWidth(TConstraintSize v);
    void SetMinHeight(TConstraintSize v);
    void SetMaxWidth(TConstraintSize v);
    void SetMaxHeight(TConstraintSize v);
    void Assign(const TSizeConstraints& other);

    // A width or height clamped to the limits.
    int ClampWidth(int width) const { return Clamp(width, minWidth_, maxWidth_); }
    int ClampHeight(int height) const { return Clamp(height, minHeight_, maxHeight_); }

    // Fired after any limit changed.
    TNotifyEvent OnChange;

private:
    static int Clamp(int v, TConstraintSize min, TConstraintSize max);
    void Set(TConstraintSize& field, TConstraintSize v, TConstraintSize& min, TConstraintSize& max,
             bool isMax);
    void Changed();

    TConstraintSize minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

} // namespace kelvane
