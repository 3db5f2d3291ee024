#include "core/markers/AuthoringMarkers.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& Comment::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Comment, engine::Behaviour>("Quillon.Comment").Field("comment", &Comment::comment).Build();
  return type;
}

const TypeInfo& VarScripts::StaticType() {
  static const TypeInfo type = ClassBuilder<VarScripts, engine::Behaviour>("Quillon.VarScripts")
                                   .Field("euler", &VarScripts::euler)
                                   .Field("rowCount", &VarScripts::rowCount)
                                   .Field("columnCount", &VarScripts::columnCount)
                                   .Field("colorArr", &VarScripts::colorArr)
                                   .Build();
  return type;
}

const TypeInfo& RunInEditor::StaticType() {
  static const TypeInfo type = ClassBuilder<RunInEditor, engine::Behaviour>("Quillon.RunInEditor").Build();
  return type;
}

}  // namespace quillon
