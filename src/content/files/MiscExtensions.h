#pragma once
/// A file's bytes added to a web form, for scripts that post files.

#include <string>

#include "base/Text.h"
#include "platform/engine/web/WebForm.h"

/// Main thread only.
namespace quillon::MiscExtensions {

/// Reads the whole file and adds it as the binary field `name` with the file name and content type
/// given (either may be null). A file that cannot be read leaves the form as it was; the read has logged
/// its warning.
void AddFileField(const Ref<engine::WebForm>& form, const std::string& name, const std::string& filePath,
                  const NullableString& fileName = std::nullopt,
                  const NullableString& mimeType = std::nullopt);

}  // namespace quillon::MiscExtensions
