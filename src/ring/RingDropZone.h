#pragma once

// Where an angle falls within one cell's arc while something is dragged over the ring. A cell
// that accepts a drop has a middle half that targets it, with a quarter on each side that opens
// the insertion gap; a cell that refuses has two halves, each opening the gap on its side.
// Zone borders belong to no zone.
namespace RingDropZone {

enum class Kind { None, GapBefore, Target, GapAfter };

// The zone of angle within the arc from arc to arc + width. Inline: it runs for every cell
// passed over on every drag event.
inline Kind of(double angle, double arc, double width, bool accepting)
{
    const auto between = [angle](double low, double high) { return low < angle && angle < high; };
    if (accepting) {
        if (between(arc, arc + width / 4))
            return Kind::GapBefore;
        if (between(arc + width / 4, arc + 3 * width / 4))
            return Kind::Target;
        if (between(arc + 3 * width / 4, arc + width))
            return Kind::GapAfter;
        return Kind::None;
    }
    if (between(arc, arc + width / 2))
        return Kind::GapBefore;
    if (between(arc + width / 2, arc + width))
        return Kind::GapAfter;
    return Kind::None;
}

} // namespace RingDropZone
