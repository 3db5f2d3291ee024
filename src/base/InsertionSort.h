#pragma once
/// A stable sort that allocates nothing, for the short lists a frame sorts (canvases, pointer hits), where
/// the standard stable sort's temporary buffer would be the frame's only allocation.

#include <iterator>
#include <utility>

namespace quillon {

/// Sorts [first, last) by `less`, keeping equal elements in their order. Quadratic: for short lists.
template <class Iterator, class Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator next = std::next(first); next != last; ++next) {
    auto value = std::move(*next);
    Iterator hole = next;
    for (Iterator before = std::prev(hole); less(value, *before); --before) {
      *hole = std::move(*before);
      hole = before;
      if (before == first) break;
    }
    *hole = std::move(value);
  }
}

}  // namespace quillon
