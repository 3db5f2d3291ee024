#pragma once
/// A regular expression over UTF-16 text, in Unicode mode: word classes know every script, and "." also
/// matches a line break.

#include <cstddef>
#include <string_view>

namespace quillon {

/// Compiled once, used on the main thread only. Offsets count UTF-16 units.
class TextPattern {
 public:
  /// Throws ArgumentError when the pattern does not compile.
  explicit TextPattern(std::u16string_view pattern);
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  /// One match: group 0 is the whole match; a group that took no part starts at npos.
  class Match {
   public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t Start(int group) const { return offsets_[2 * group]; }
    size_t End(int group) const { return offsets_[2 * group + 1]; }
    bool Has(int group) const { return group < groups_ && Start(group) != npos; }
    /// The group's text, empty when it took no part.
    std::u16string_view Group(int group) const {
      return Has(group) ? subject_.substr(Start(group), End(group) - Start(group)) : std::u16string_view();
    }

   private:
    friend class TextPattern;
    Match(std::u16string_view subject, const size_t* offsets, int groups)
        : subject_(subject), offsets_(offsets), groups_(groups) {}
    std::u16string_view subject_;
    const size_t* offsets_;
    int groups_;
  };

  /// Calls `each(match)` for every match in order, left to right, without overlaps.
  template <class F>
  void ForEach(std::u16string_view subject, F&& each) const {
    Scan(
        subject, [](void* context, const Match& match) { (*static_cast<F*>(context))(match); }, &each);
  }

 private:
  void Scan(std::u16string_view subject, void (*each)(void*, const Match&), void* context) const;

  void* code_ = nullptr;
};

}  // namespace quillon
