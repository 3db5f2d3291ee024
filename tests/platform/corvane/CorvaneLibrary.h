#pragma once
// The built libcorvane.so, loaded by path as the host loads it by name, with its exports looked up.

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/corvane/Exports.h"

namespace quillon::corvane::testing {

class CorvaneLibrary {
 public:
  static CorvaneLibrary& Get() {
    static CorvaneLibrary library;
    return library;
  }

  /// The export `name`, typed as the declaration `F` in the export table.
  template <auto& F>
  auto Export(const char* name) const {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<std::remove_reference_t<decltype(F)>*>(symbol);
  }

 private:
  CorvaneLibrary() : handle_(dlopen(CORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw std::runtime_error(dlerror());
  }
  void* handle_;
};

/// Calls the library's export of the same name as the declaration.
#define CV(name) (CorvaneLibrary::Get().Export<name>(#name))

}  // namespace quillon::corvane::testing
