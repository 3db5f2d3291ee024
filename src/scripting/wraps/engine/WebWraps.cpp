/*
 * Lets Lua scripts build web forms with text fields and binary parts, then read back the encoded
 * data and headers.
 */
#include "platform/engine/web/DownloadHandlerScript.h"
#include "platform/engine/web/WebForm.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::WebForm;

namespace {

Ref<WebForm> NewForm() { return MakeRef<WebForm>(); }
// The bytes travel in a std::string, which stores its length and so can hold zero bytes.
void AddBinary(WebForm& form, std::string name, std::string bytes) {
  form.AddBinaryData(name, std::move(bytes));
}
// NullableString can represent a missing file name as well as an empty one. The three forms are
// chosen by argument count: two, three or four.
void AddNamedBinary(WebForm& form, std::string name, std::string bytes, NullableString fileName) {
  form.AddBinaryData(name, std::move(bytes), fileName);
}
void AddTypedBinary(WebForm& form, std::string name, std::string bytes, NullableString fileName,
                    NullableString mimeType) {
  form.AddBinaryData(name, std::move(bytes), fileName, mimeType);
}

}  // namespace

void Engine_WebFormWrap::Register(lua::Binder& binder) {
  binder.Class<engine::DownloadHandlerScript>("DownloadHandlerScript").End();
  binder.Class<WebForm>("WebForm")
      .Function("New", &NewForm)
      .Method("AddField", &WebForm::AddField)
      .Method("AddBinaryData", &AddBinary, &AddNamedBinary, &AddTypedBinary)
      .Getter("data", &WebForm::Data)
      .Getter("headers", &WebForm::Headers)
      .End();
}

}  // namespace quillon::wraps
