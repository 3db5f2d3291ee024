#pragma once
/// The UI image with a nine-region mode, whose centre and four border strips each tile or stretch, and a
/// sprite it can load by asset path when it is created.

#include <string>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

enum class TiledExType : int32_t { Tile = 0, Stretch = 1 };

/// With `enableCustomTile` the mesh is built from the sprite's nine regions whatever the image type; a
/// mesh holds at most 65000 vertices, so too many tiles grow the tile size, keeping the counts'
/// proportions. Tile sizes are in sprite pixels (the pixels-per-unit factor scales only the borders).
/// Property setters ask for a rebuild only on a real change. Main thread only.
class ImagePro final : public Extends<ImagePro, engine::Image> {
 public:
  static const TypeInfo& StaticType();

  bool enableCustomTile() const { return m_EnableCustomTile; }
  void setEnableCustomTile(bool value);
  TiledExType tileLeft() const { return m_TileLeft; }
  void setTileLeft(TiledExType value) { SetTile(m_TileLeft, value); }
  TiledExType tileRight() const { return m_TileRight; }
  void setTileRight(TiledExType value) { SetTile(m_TileRight, value); }
  TiledExType tileTop() const { return m_TileTop; }
  void setTileTop(TiledExType value) { SetTile(m_TileTop, value); }
  TiledExType tileBottom() const { return m_TileBottom; }
  void setTileBottom(TiledExType value) { SetTile(m_TileBottom, value); }
  TiledExType tileCenter() const { return m_TileCenter; }
  void setTileCenter(TiledExType value) { SetTile(m_TileCenter, value); }

  /// Load `spriteFilePath` through the bundle manager when created.
  bool enableLocale = false;
  /// After that load, take the sprite's native size.
  bool keepOriginalSize = false;
  std::string spriteFilePath;

  void Awake() override;
  void OnSpriteLoaded(const Ref<Object>& asset);

  /// Adds the quad posMin–posMax with UVs uvMin–uvMax, corners in the order lower left, upper left, upper
  /// right, lower right.
  static void AddQuad(engine::VertexHelper& mesh, engine::Vector2 posMin, engine::Vector2 posMax,
                      engine::Color32 color, engine::Vector2 uvMin, engine::Vector2 uvMax);
  /// The border (left, bottom, right, top) scaled to the adjusted rectangle and shrunk to fit it.
  engine::Vector4 GetAdjustedBorders(engine::Vector4 border, engine::Rect adjustedRect) const;
  void GenerateTiledExSprite(engine::VertexHelper& mesh);

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override;

 private:
  void SetTile(TiledExType& field, TiledExType value);

  bool m_EnableCustomTile = false;
  TiledExType m_TileLeft = TiledExType::Tile;
  TiledExType m_TileRight = TiledExType::Tile;
  TiledExType m_TileTop = TiledExType::Tile;
  TiledExType m_TileBottom = TiledExType::Tile;
  TiledExType m_TileCenter = TiledExType::Tile;
};

const TypeInfo& DescribeType(TypeTag<TiledExType>);

}  // namespace quillon
