#include "content/files/MiscExtensions.h"

#include "base/Error.h"
#include "content/files/FileTool.h"

namespace quillon::MiscExtensions {

void AddFileField(const Ref<engine::WebForm>& form, const std::string& name, const std::string& filePath,
                  const NullableString& fileName, const NullableString& mimeType) {
  if (!form) throw NullReferenceError("The form is null");
  if (std::optional<std::string> bytes = FileTool::ReadAllBytesSafe(filePath)) {
    form->AddBinaryData(name, std::move(*bytes), fileName, mimeType);
  }
}

}  // namespace quillon::MiscExtensions
