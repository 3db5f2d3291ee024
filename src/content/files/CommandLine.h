#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

namespace quillon {

/// The tokens of a command line, walked lazily and as often as wanted: white space separates tokens, a
/// double quote between tokens opens a quoted token that runs to the next double quote (or the end) and
/// is produced without its quotes, also when empty; inside a token a double quote is an ordinary character.
class CommandLineTokens {
 public:
  explicit CommandLineTokens(std::string text) : text_(std::move(text)) {}

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    iterator() = default;
    const std::string& operator*() const { return *token_; }
    const std::string* operator->() const { return &*token_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(const iterator& other) const { return !token_ && !other.token_; }

   private:
    friend class CommandLineTokens;
    explicit iterator(const std::string* text) : text_(text) { Advance(); }
    void Advance();

    const std::string* text_ = nullptr;
    size_t position_ = 0;
    std::optional<std::string> token_;
  };

  iterator begin() const { return iterator(&text_); }
  iterator end() const { return iterator(); }

 private:
  std::string text_;
};

}  // namespace quillon
