#pragma once
// Turns a game's source folder into the package the player and the client read.
//
// Source folder:
//   game-config.cfg           the shipped configuration (JSON); required
//   encryption-exclude.cfg    paths kept under their plain names, one a line; optional
//   version.json              the content version {"major", "build", "resource"}; optional
//   scripts/                  the Lua scripts, "Main.lua" among them; required
//   locale/<language>/        the texts of one language ("dictionary/..."); optional
//   bundles/**/<name>.bundle/ one asset bundle a folder; "depends.txt" in it names the bundles it needs,
//                             one a line; every other file is an asset, typed by its extension:
//                             .prefab a template, .png/.jpg/.jpeg/.tga an image (a texture and its
//                             sprite), .mesh a mesh, .mat a material, .shader a shader, .wav/.ogg/.flac a
//                             sound, anything else a text asset
//   scenes/*.json             scenes; "Entry.json" is made when the source has none
//   enviroment/, xml/,        files the client reads by path: the environment's process files
//   sceneeffect/, data/       ("enviroment/NAME.json"), look tables ("xml/enviroment.xml"), the scenes'
//                             look presets ("sceneeffect/SCENE.cfg") and the files the scripts read by
//                             their own paths ("data/..."); optional
//   video/                    the videos the client plays by name ("video/NAME"); optional
// Any other folder is left out, with a warning.
//
// Package folder:
//   scenes/                   the scenes
//   AssetBundles/             "files.txt", "version.json", and under hashed storage names: one-entry
//                             keyed archives of "deps.json", "game-config.cfg" and "encryption-exclude.cfg",
//                             the script archive "scripts/scripts.dat", "locale/<language>.dat", the
//                             bundles, and the files of "enviroment/", "xml/", "sceneeffect/" and "data/"
//                             as they are; under their plain lower-cased paths, the files of "video/"

#include <filesystem>
#include <string>
#include <vector>

namespace quillon::pack {

/// What a build ended with: an empty error on success, else what to tell the user, naming the file.
struct BuildResult {
  std::string error;
  int filesWritten = 0;
  /// What a successful build left out of the package, for the user to see: folders it does not read.
  std::vector<std::string> warnings;
};

/// Builds the package; the same source always gives the same bytes. The package's "scenes" and
/// "AssetBundles" folders are replaced whole; nothing else in it is touched.
BuildResult BuildPackage(const std::filesystem::path& source, const std::filesystem::path& package);

}  // namespace quillon::pack
