/*
 * Lets scripts load asset bundles, take assets out of them and work with text assets and textures.
 * A bundle comes from a file or from bytes, either at once or through a request object that the
 * script reads later. Lists of assets or names are wrapped in a HostArray before they reach Lua,
 * and a requested type passes through RequireType first. The texture functions forward to the
 * engine object and keep nothing here.
 */
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Asset;
using engine::AssetBundle;
using engine::AssetBundleCreateRequest;
using engine::AssetBundleRequest;
using engine::TextAsset;
using engine::Texture;
using engine::Texture2D;
using AssetArray = lua::HostArray<Ref<Asset>>;

namespace {

Ref<AssetBundle> LoadFromFile(std::string path) { return AssetBundle::LoadFromFile(path); }
Ref<AssetBundleCreateRequest> LoadFromFileAsync(std::string path) {
  return AssetBundle::LoadFromFileAsync(path);
}
// The string is built from an iterator pair, so its length is exact and zero bytes survive: the
// bytes 41 00 42 give a string of size 3, where a C string would end after 1. Write lua::Bytes in
// full in this file, since plain Bytes is a function below.
Ref<AssetBundle> LoadFromMemory(lua::Bytes bytes) {
  return AssetBundle::LoadFromMemory(std::string(bytes.begin(), bytes.end()));
}
Ref<Asset> LoadAsset(AssetBundle& bundle, std::string name) { return bundle.LoadAsset(name); }
// RequireType yields a reference, so the pointer handed to LoadAsset is never null. Passing the
// script's pointer straight on would lose that guarantee.
Ref<Asset> LoadAssetOfType(AssetBundle& bundle, std::string name, const TypeInfo* type) {
  return bundle.LoadAsset(name, &RequireType(type));
}
// Builds a new array at each call, so a script that loops over the assets should keep the result.
Ref<AssetArray> LoadAllAssets(AssetBundle& bundle) { return MakeRef<AssetArray>(bundle.LoadAllAssets()); }
Ref<AssetArray> LoadAllAssetsOfType(AssetBundle& bundle, const TypeInfo* type) {
  return MakeRef<AssetArray>(bundle.LoadAllAssets(&RequireType(type)));
}
Ref<AssetBundleRequest> LoadAssetAsync(AssetBundle& bundle, std::string name) {
  return bundle.LoadAssetAsync(name);
}
Ref<AssetBundleRequest> LoadAssetAsyncOfType(AssetBundle& bundle, std::string name, const TypeInfo* type) {
  return bundle.LoadAssetAsync(name, &RequireType(type));
}
bool Contains(AssetBundle& bundle, std::string name) { return bundle.Contains(name); }
Ref<lua::HostArray<std::string>> AssetNames(AssetBundle& bundle) {
  return MakeRef<lua::HostArray<std::string>>(bundle.GetAllAssetNames());
}
// Read as a property, yet each read makes another array; two reads of allAssets give two distinct
// array objects.
Ref<AssetArray> AllAssets(const AssetBundleRequest& request) {
  return MakeRef<AssetArray>(request.allAssets());
}

// Scripts call this as TextAsset.New(text); no constructor is registered for the class.
Ref<TextAsset> NewText(std::string text) { return MakeRef<TextAsset>(std::move(text)); }
// The result is an owned string, so it does not depend on the asset staying alive.
std::string Text(const TextAsset& asset) { return std::string(asset.text()); }
std::string Bytes(const TextAsset& asset) { return asset.bytes(); }

int32_t Width(const Texture& texture) { return texture.width(); }
int32_t Height(const Texture& texture) { return texture.height(); }
// The mode is a plain field of the texture, read and written directly by this pair.
engine::FilterMode FilterOf(const Texture& texture) { return texture.filterMode; }
void SetFilter(Texture& texture, engine::FilterMode mode) { texture.filterMode = mode; }
engine::TextureWrapMode WrapOf(const Texture& texture) { return texture.wrapMode; }
void SetWrap(Texture& texture, engine::TextureWrapMode mode) { texture.wrapMode = mode; }
void ApplyChanges(Texture2D& texture) { texture.Apply(); }
// Both flags are bool, so swapping them would still compile. Apply(false, true) passes false for
// updateMipmaps and true for makeNoLongerReadable.
void ApplyWith(Texture2D& texture, bool updateMipmaps, bool makeNoLongerReadable) {
  texture.Apply(updateMipmaps, makeNoLongerReadable);
}
lua::Bytes RawData(Texture2D& texture) { return texture.GetRawTextureData(); }
void LoadRawData(Texture2D& texture, lua::Bytes bytes) { texture.LoadRawTextureData(bytes); }

}  // namespace

void Engine_AssetWrap::Register(lua::Binder& binder) {
  // Parents come before their children in this function: Asset before TextAsset and Texture, and
  // Texture before Texture2D. Keep to that order when adding a type.
  binder.Class<Asset, engine::EngineObject>("Asset").End();
  binder.Class<AssetBundle, engine::EngineObject>("AssetBundle")
      .Function("LoadFromFile", &LoadFromFile)
      .Function("LoadFromFileAsync", &LoadFromFileAsync)
      .Function("LoadFromMemory", &LoadFromMemory)
      .Function("UnloadAllAssetBundles", &AssetBundle::UnloadAllAssetBundles)
      .Method("LoadAsset", &LoadAsset, &LoadAssetOfType)
      .Method("LoadAllAssets", &LoadAllAssets, &LoadAllAssetsOfType)
      .Method("LoadAssetAsync", &LoadAssetAsync, &LoadAssetAsyncOfType)
      .Method("Contains", &Contains)
      .Method("GetAllAssetNames", &AssetNames)
      .Method("Unload", &AssetBundle::Unload)
      .End();
  // The bundle is read from the request, whose waiting side comes from AsyncOperation.
  binder.Class<AssetBundleCreateRequest, engine::AsyncOperation>("AssetBundleCreateRequest")
      .Getter("assetBundle", &AssetBundleCreateRequest::assetBundle)
      .End();
  // asset can be bound directly, but allAssets goes through AllAssets to become a HostArray.
  binder.Class<AssetBundleRequest, engine::AsyncOperation>("AssetBundleRequest")
      .Getter("asset", &AssetBundleRequest::asset)
      .Getter("allAssets", &AllAssets)
      .End();
  binder.Class<TextAsset, Asset>("TextAsset")
      .Function("New", &NewText)
      .Getter("text", &Text)
      .Getter("bytes", &Bytes)
      .End();
  binder.Enum<engine::FilterMode>("FilterMode");
  binder.Enum<engine::TextureWrapMode>("TextureWrapMode");
  binder.Enum<engine::TextureFormat>("TextureFormat");
  binder.Class<Texture, Asset>("Texture")
      .Getter("width", &Width)
      .Getter("height", &Height)
      .Property("filterMode", &FilterOf, &SetFilter)
      .Property("wrapMode", &WrapOf, &SetWrap)
      .End();
  // There are forms with two and with four arguments and none with three: a script that gives a
  // format must also give the bool. Width, height and the two modes come from Texture.
  binder.Class<Texture2D, Texture>("Texture2D")
      .Constructor<int32_t, int32_t>()
      .Constructor<int32_t, int32_t, engine::TextureFormat, bool>()
      .Method("GetPixel", &Texture2D::GetPixel)
      .Method("SetPixel", &Texture2D::SetPixel)
      .Method("Apply", &ApplyChanges, &ApplyWith)
      .Method("GetRawTextureData", &RawData)
      .Method("LoadRawTextureData", &LoadRawData)
      .Getter("format", &Texture2D::format)
      .Getter("isReadable", &Texture2D::isReadable)
      .End();
}

}  // namespace quillon::wraps
