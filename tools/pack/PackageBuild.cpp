/*
 * Checks a game's source folder and assembles the whole package in memory before it touches the
 * disk. BuildPackage finds and checks the bundles first, because the later steps rely on unique
 * bundle names and known dependencies. Each step then adds its bytes to one shared ContentFolder,
 * which decides the stored names and refuses a name used twice. A step stops the build by throwing
 * Refusal, which BuildPackage turns into the result's error. Once all input has been read, the
 * package's two folders are cleared and written, and files.txt follows with the hashes of the
 * stored bytes.
 */
#include "PackageBuild.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "content/files/FileTool.h"
#include "content/files/KeyedArchiveFile.h"
#include "content/files/StorageName.h"
#include "content/package/HotUpdateFileParse.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/assets/BundleFile.h"

namespace quillon::pack {

namespace fs = std::filesystem;

namespace {

// Compared with case, so a folder named "X.Bundle" is not taken for a bundle. FindBundles also
// cuts this length off a bundle's name to get its asset folder.
constexpr std::string_view kBundleSuffix = ".bundle";
constexpr std::string_view kDependsFile = "depends.txt";
/// Source folders whose files the client reads by logical path through its file system, stored as they
/// are under their storage names: the environment's process files, its look tables, the scenes' look
/// presets, and the files the scripts name themselves (scene settings, sprite tables, curve files).
constexpr std::array<std::string_view, 4> kDataFolders{"enviroment", "xml", "sceneeffect", "data"};
/// Source folders whose files the client extracts under their plain logical paths, without storage names:
/// the videos, which it copies out of the package by "video/" and the lower-cased name.
constexpr std::array<std::string_view, 1> kPlainFolders{"video"};
/// Every other folder of a source that the packer reads.
constexpr std::array<std::string_view, 4> kBuildFolders{"scripts", "locale", "bundles", "scenes"};
// Stored when the source has no version.json.
constexpr std::string_view kDefaultVersion =
    "{\n    \"major\": 0,\n    \"build\": 507,\n    \"resource\": 14778\n}";
// Becomes scenes/Entry.json when the source has none: one object that carries the game's entry
// component.
constexpr std::string_view kDefaultEntryScene =
    "{\n  \"objects\": [\n    {\"id\": 1, \"name\": \"GameEntry\", \"components\": [{\"type\": "
    "\"Quillon.GameEntry\"}]}\n  ]\n}\n";

/// A build step's refusal, carrying the message for the user.
struct Refusal {
  std::string message;
};

// Forward slashes on every platform, so that names, sort order and bundle paths do not depend on
// where the tool runs.
std::string Generic(const fs::path& path) { return path.generic_string(); }

bool HasSuffix(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

/// Every regular file below `folder`, as paths relative to it, in byte order of their text, so that the
/// same tree always packs the same way.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // A missing folder counts as an empty one, which is what lets callers ask for optional folders
  // without a check of their own.
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(Generic(fs::relative(entry.path(), folder)));
  }
  if (error) throw Refusal{"cannot list " + folder.string() + ": " + error.message()};
  // Directory iteration has no specified order; without the sort, archives made from the same tree
  // could differ.
  std::sort(files.begin(), files.end());
  return files;
}

// An unreadable file stops the build, so it cannot end up in the package as an empty one.
std::string ReadSource(const fs::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw Refusal{"cannot read " + path.string()};
  return std::move(*bytes);
}

// Views the text's own memory without a copy, so the span is valid only while that text lives
// unchanged.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Returns the sealed bytes as a string because ContentFolder holds strings. `what` only names the
// archive in the refusal.
std::string Seal(const corvane::ArchiveWriter& writer, std::string_view archiveText,
                 std::span<const uint8_t> key, const std::string& what) {
  std::optional<std::vector<uint8_t>> sealed = writer.Seal(archiveText, key);
  if (!sealed) throw Refusal{"cannot seal " + what};
  return std::string(sealed->begin(), sealed->end());
}

// Quotes the text and escapes what JSON does not allow raw. Bytes from 0x80 up pass unchanged, so
// UTF-8 text stays UTF-8; the cast to unsigned char keeps them from counting as negative, and thus
// as control characters, where char is signed.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

/// Compiles every script without running it; a syntax error is refused with Lua's message, which names
/// the file and line.
void CheckScripts(const fs::path& scripts, const std::vector<std::string>& files) {
  // The deleter closes the Lua state on the way out of a refusal too.
  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
  for (const std::string& file : files) {
    if (!HasSuffix(file, ".lua")) continue;
    const std::string code = ReadSource(scripts / file);
    // The leading "@" tells Lua that the chunk name is a file name, so its messages begin with
    // "scripts/NAME.lua:LINE:".
    const std::string chunk = "@scripts/" + file;
    // Mode "t" takes source text only, so a precompiled chunk is refused as well.
    if (luaL_loadbufferx(state.get(), code.data(), code.size(), chunk.c_str(), "t") != LUA_OK) {
      // Copied into a string because Lua owns the text and frees it when the throw closes the
      // state.
      std::string message = lua_tostring(state.get(), -1);
      throw Refusal{"Lua syntax error in scripts/" + file + ": " + message};
    }
    // A successful load leaves the compiled chunk on the stack; without the pop the stack would
    // grow by one with each script.
    lua_pop(state.get(), 1);
  }
}

/// One bundle folder of the source.
struct BundleSource {
  std::string name;        ///< "layout/launch.bundle", lower case
  std::string sourcePath;  ///< "bundles/layout/launch.bundle", as the user wrote it
  fs::path folder;
  std::vector<std::string> dependencies;                    ///< bundle names, lower case
  std::vector<std::pair<std::string, std::string>> assets;  ///< asset path (lower case), file below folder
};

// Collects the folders first and sorts them, then reads each one's files. The order of the result
// sets the order of the entries in deps.json.
std::vector<BundleSource> FindBundles(const fs::path& bundles) {
  std::vector<BundleSource> found;
  std::error_code error;
  if (!fs::is_directory(bundles, error)) return found;
  std::vector<fs::path> folders;
  for (auto it = fs::recursive_directory_iterator(bundles, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_directory() && HasSuffix(it->path().filename().string(), kBundleSuffix)) {
      folders.push_back(it->path());
      // The walk does not enter a bundle, so a ".bundle" folder inside another is no bundle of its
      // own; FilesBelow lists its files as assets of the outer one.
      it.disable_recursion_pending();
    }
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    BundleSource bundle;
    const std::string relative = Generic(fs::relative(folder, bundles));
    bundle.name = ToLowerAscii(relative);
    bundle.sourcePath = "bundles/" + relative;
    bundle.folder = folder;
    // Assets are addressed without the suffix: for "layout/launch.bundle" the asset folder is
    // "layout/launch", and the file "Icons/Play.PNG" in it becomes "layout/launch/icons/play.png".
    const std::string assetFolder = bundle.name.substr(0, bundle.name.size() - kBundleSuffix.size());
    for (const std::string& file : FilesBelow(folder)) {
      // Only the file directly in the bundle's folder matches. One in a subfolder has a longer
      // relative path and is packed as an ordinary asset.
      if (file == kDependsFile) {
        const std::string depends = ReadSource(folder / file);
        for (std::string_view line : Split(depends, '\n')) {
          line = Trim(line);
          // Lower-cased to match BundleSource::name, so a dependency may be written in any case.
          // Empty lines are skipped.
          if (!line.empty()) bundle.dependencies.push_back(ToLowerAscii(line));
        }
        continue;
      }
      if (HasSuffix(file, kBundleSuffix) && fs::is_directory(folder / file)) continue;
      // Both spellings are kept: the lower-case path is what the package uses, and the file's own
      // spelling is needed to open it on a file system that tells case apart.
      bundle.assets.emplace_back(assetFolder + "/" + ToLowerAscii(file), file);
    }
    found.push_back(std::move(bundle));
  }
  return found;
}

/// Refuses what the client could not resolve: two bundles of one name, an asset path in two bundles, two
/// assets of one file name in a bundle (assets are looked up by file name), an unknown dependency, and
/// bundles that need each other.
void CheckBundles(const std::vector<BundleSource>& bundles) {
  // The pointers refer into `bundles`, which stays unchanged for the whole check.
  std::map<std::string, const BundleSource*> byName;
  std::map<std::string, std::string> assetOwner;
  for (const BundleSource& bundle : bundles) {
    // Names are compared in lower case, so "UI/Main.bundle" and "ui/main.bundle" clash where the
    // file system allows both.
    if (!byName.emplace(bundle.name, &bundle).second)
      throw Refusal{"duplicate bundle name " + bundle.name + " (" + bundle.sourcePath + ")"};
    // Made anew for each bundle, since file names have to differ only within one. There
    // "a/icon.png" and "b/Icon.png" clash, though their paths differ.
    std::map<std::string, std::string> fileNames;
    for (const auto& [asset, file] : bundle.assets) {
      const std::string fileName = ToLowerAscii(fs::path(file).filename().string());
      if (auto [at, added] = fileNames.emplace(fileName, file); !added) {
        throw Refusal{"duplicate asset name " + fileName + " in " + bundle.sourcePath + ": " + at->second +
                      " and " + file};
      }
      // Different bundles can still give one asset path: "b/c.png" in "a.bundle" and "c.png" in
      // "a/b.bundle" both become "a/b/c.png".
      if (auto [at, added] = assetOwner.emplace(asset, bundle.sourcePath); !added) {
        throw Refusal{"duplicate asset name " + asset + " in " + at->second + " and " + bundle.sourcePath};
      }
    }
  }
  // A second pass, because a bundle may depend on one that comes later in the list and byName has
  // to be complete.
  for (const BundleSource& bundle : bundles) {
    for (const std::string& dependency : bundle.dependencies) {
      if (!byName.count(dependency)) {
        throw Refusal{bundle.sourcePath + "/" + std::string(kDependsFile) + " names the unknown bundle " +
                      dependency};
      }
    }
  }
  // Depth-first search with the path kept, so that a cycle is reported as the chain of bundles in it.
  enum class Mark { None, Open, Done };
  // None is not yet visited, Open is on the current path, Done is finished with all it needs. A
  // name not yet in the map reads as None, the enum's zero value.
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::function<void(const BundleSource&)> visit = [&](const BundleSource& bundle) {
    marks[bundle.name] = Mark::Open;
    path.push_back(bundle.sourcePath);
    for (const std::string& dependency : bundle.dependencies) {
      // at() cannot fail here, since the loop above has refused every unknown name.
      const BundleSource& next = *byName.at(dependency);
      // An Open bundle is on the current path, so this dependency closes a circle. A bundle that
      // names itself is caught too, as "X -> X".
      if (marks[next.name] == Mark::Open) {
        std::string chain;
        // Cuts off the bundles that only lead to the cycle: for A needing B, B needing C and C
        // needing B, the message reads "B -> C -> B".
        auto from = std::find(path.begin(), path.end(), next.sourcePath);
        for (auto it = from; it != path.end(); ++it) chain += *it + " -> ";
        throw Refusal{"dependency cycle: " + chain + next.sourcePath};
      }
      if (marks[next.name] == Mark::None) visit(next);
    }
    path.pop_back();
    // Done keeps a bundle that several others share from being walked again or taken for a cycle.
    marks[bundle.name] = Mark::Done;
  };
  // Starts from every bundle, because the dependencies may form several separate groups.
  for (const BundleSource& bundle : bundles) {
    if (marks[bundle.name] == Mark::None) visit(bundle);
  }
}

// Picks the type by the ending, compared with case, so it expects the lower-cased asset path that
// AddBundles passes. An unknown ending is no error and gives a text asset.
std::string TypeOfAsset(std::string_view path) {
  if (HasSuffix(path, ".prefab")) return "Engine.Template";
  if (HasSuffix(path, ".png") || HasSuffix(path, ".jpg") || HasSuffix(path, ".jpeg") ||
      HasSuffix(path, ".tga"))
    return "Engine.Texture2D";
  if (HasSuffix(path, ".mesh")) return "Engine.Mesh";
  if (HasSuffix(path, ".mat")) return "Engine.Material";
  if (HasSuffix(path, ".shader")) return "Engine.Shader";
  if (HasSuffix(path, ".anim")) return "Engine.AnimationClip";
  if (HasSuffix(path, ".controller")) return "Engine.AnimatorController";
  if (HasSuffix(path, ".joint")) return "Quillon.ModelJoint";
  if (HasSuffix(path, ".hung")) return "Quillon.ModelHung";
  if (HasSuffix(path, ".wav") || HasSuffix(path, ".ogg") || HasSuffix(path, ".flac"))
    return "Engine.AudioClip";
  return "Engine.TextAsset";
}

/// The package's content folder being assembled: stored name to bytes, kept sorted.
class ContentFolder {
 public:
  // The names have to be lower-cased already, as PlainNames delivers them, because StoredName
  // looks them up in lower case.
  explicit ContentFolder(std::set<std::string> plainNames) : plainNames_(std::move(plainNames)) {}

  /// The name a logical path is stored under, as the client's file system maps it with path hashing on.
  std::string StoredName(std::string_view logicalPath) const {
    // Lower-cased before both the lookup and the hashing, so the spelling in the source has no
    // effect on the stored name.
    std::string lower = ToLowerAscii(logicalPath);
    return plainNames_.count(lower) ? lower : StorageNameOf(lower);
  }
  /// Bundle names are always hashed, excluded or not.
  static std::string BundleStoredName(std::string_view bundleName) {
    return StorageNameOf(ToLowerAscii(bundleName));
  }

  void Add(std::string storedName, std::string bytes) {
    // Source files that differ only in case, such as "data/A.txt" and "data/a.txt", get one stored
    // name. emplace would silently keep the first, so the second is refused.
    if (!files_.emplace(storedName, std::move(bytes)).second)
      throw Refusal{"two files of the package are stored as " + storedName};
  }
  /// A configuration file: a keyed archive with the one entry of the file's name.
  void AddConfig(std::string_view logicalPath, std::string_view text) {
    corvane::ArchiveWriter writer;
    // The entry is the bare file name, without the folders of the logical path.
    const std::string entry = fs::path(std::string(logicalPath)).filename().string();
    writer.Add(entry, text);
    Add(StoredName(logicalPath),
        Seal(writer, kContentArchiveText, corvane::ServiceKeys::ArchiveKey(), std::string(logicalPath)));
  }

  const std::map<std::string, std::string>& Files() const { return files_; }

 private:
  std::set<std::string> plainNames_;
  // Sorted by stored name, which fixes the order in which the files are written and listed.
  std::map<std::string, std::string> files_;
};

// Writes two lists: each bundle with the bundles it needs, and each asset path with the bundle
// that holds it. Bundles appear under their stored names, assets under their readable lower-case
// paths. The text depends only on the order of `bundles` and their contents.
std::string DepsJson(const std::vector<BundleSource>& bundles) {
  std::string json = "{\n  \"bundles\": [";
  for (size_t i = 0; i < bundles.size(); ++i) {
    json += i ? ",\n    " : "\n    ";
    json += "{\"bundleName\": " + JsonString(ContentFolder::BundleStoredName(bundles[i].name)) +
            ", \"dependencies\": [";
    for (size_t d = 0; d < bundles[i].dependencies.size(); ++d) {
      if (d) json += ", ";
      json += JsonString(ContentFolder::BundleStoredName(bundles[i].dependencies[d]));
    }
    json += "]}";
  }
  json += "\n  ],\n  \"files\": [";
  // One flag for both loops, since the list runs across bundles and the first of them may have no
  // assets; an index of the inner loop would put commas in the wrong places.
  bool first = true;
  for (const BundleSource& bundle : bundles) {
    for (const auto& [asset, file] : bundle.assets) {
      json += first ? "\n    " : ",\n    ";
      first = false;
      json += "{\"path\": " + JsonString(asset) +
              ", \"bundleName\": " + JsonString(ContentFolder::BundleStoredName(bundle.name)) + "}";
    }
  }
  return json + "\n  ]\n}\n";
}

std::set<std::string> PlainNames(const std::string& excludeText) {
  // These two keep their plain names whatever the exclude file says.
  std::set<std::string> names{"version.json", "files.txt"};
  for (std::string_view line : Split(excludeText, '\n')) {
    line = Trim(line);
    if (!line.empty()) names.insert(ToLowerAscii(line));
  }
  return names;
}

void AddScripts(ContentFolder& content, const fs::path& source) {
  const fs::path scripts = source / "scripts";
  const std::vector<std::string> files = FilesBelow(scripts);
  // The name has to match exactly and lie directly in scripts/; "main.lua" or "sub/Main.lua" does
  // not count.
  if (std::find(files.begin(), files.end(), "Main.lua") == files.end())
    throw Refusal{"the source has no scripts/Main.lua"};
  CheckScripts(scripts, files);
  corvane::ArchiveWriter writer;
  // Takes every file below scripts/, also those without the .lua ending that CheckScripts passes
  // over. Entry names keep their spelling.
  for (const std::string& file : files) writer.Add(file, Bytes(ReadSource(scripts / file)));
  // Sealed with an empty key and the script archive's own text, unlike the locale and
  // configuration archives, which use ArchiveKey.
  content.Add(content.StoredName("scripts/scripts.dat"),
              Seal(writer, corvane::kScriptArchiveText, {}, "scripts/scripts.dat"));
}

// Makes one archive for each folder directly in locale/: "locale/en/dictionary/a.txt" becomes the
// entry "dictionary/a.txt" of "locale/en.dat". Files lying directly in locale/ are not packed.
void AddLocales(ContentFolder& content, const fs::path& source) {
  std::error_code error;
  const fs::path locale = source / "locale";
  if (!fs::is_directory(locale, error)) return;
  std::vector<fs::path> languages;
  for (const auto& entry : fs::directory_iterator(locale, error)) {
    if (entry.is_directory()) languages.push_back(entry.path());
  }
  std::sort(languages.begin(), languages.end());
  for (const fs::path& language : languages) {
    corvane::ArchiveWriter writer;
    for (const std::string& file : FilesBelow(language)) writer.Add(file, Bytes(ReadSource(language / file)));
    const std::string logical = "locale/" + language.filename().string() + ".dat";
    content.Add(content.StoredName(logical),
                Seal(writer, kContentArchiveText, corvane::ServiceKeys::ArchiveKey(), logical));
  }
}

void AddBundles(ContentFolder& content, const std::vector<BundleSource>& bundles) {
  for (const BundleSource& bundle : bundles) {
    engine::BundleWriter writer(bundle.name);
    for (const std::string& dependency : bundle.dependencies) writer.AddDependency(dependency);
    // The type comes from the lower-cased path, the bytes from the file under its own spelling.
    for (const auto& [asset, file] : bundle.assets)
      writer.Add(asset, TypeOfAsset(asset), ReadSource(bundle.folder / file));
    content.Add(ContentFolder::BundleStoredName(bundle.name), writer.Bytes());
  }
}

void AddDataFolders(ContentFolder& content, const fs::path& source) {
  for (std::string_view folder : kDataFolders) {
    const fs::path below = source / folder;
    for (const std::string& file : FilesBelow(below))
      content.Add(content.StoredName(std::string(folder) + "/" + file), ReadSource(below / file));
  }
  for (std::string_view folder : kPlainFolders) {
    const fs::path below = source / folder;
    // Goes past StoredName, so the name is not hashed even if the exclude file does not list it:
    // "video/Intro.mp4" is stored as "video/intro.mp4".
    for (const std::string& file : FilesBelow(below))
      content.Add(ToLowerAscii(std::string(folder) + "/" + file), ReadSource(below / file));
  }
}

/// The source's folders that no step above reads, which the package would silently lack.
std::vector<std::string> UnpackedFolders(const fs::path& source) {
  std::vector<std::string> unpacked;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(source, error)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    // A generic lambda, because the folder arrays differ in length and so in type.
    const auto known = [&name](const auto& folders) {
      return std::find(folders.begin(), folders.end(), name) != folders.end();
    };
    if (!known(kDataFolders) && !known(kPlainFolders) && !known(kBuildFolders)) unpacked.push_back(name);
  }
  std::sort(unpacked.begin(), unpacked.end());
  return unpacked;
}

std::map<std::string, std::string> Scenes(const fs::path& source) {
  std::map<std::string, std::string> scenes;
  // Scenes keep their relative paths and spelling, subfolders included; they are neither hashed
  // nor sealed.
  for (const std::string& file : FilesBelow(source / "scenes")) {
    if (HasSuffix(file, ".json")) scenes.emplace(file, ReadSource(source / "scenes" / file));
  }
  // emplace does nothing when the key exists, so the source's own Entry.json wins. It therefore
  // has to come after the loop.
  scenes.emplace("Entry.json", std::string(kDefaultEntryScene));
  return scenes;
}

// Hashes and sizes are those of the stored bytes, after sealing, under the stored names. The patch
// command compares these hashes to find what changed.
CachedFileList FileList(const std::map<std::string, std::string>& files) {
  CachedFileList list;
  for (const auto& [name, bytes] : files) {
    list.insert_or_assign(
        name, CachedFileInfo{name, FileTool::GetTextMD5(bytes), static_cast<int32_t>(bytes.size()), "", ""});
  }
  return list;
}

// Only removes the folder; WriteAll fills it again. A folder that does not exist yet is no error.
void ReplaceFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (error) throw Refusal{"cannot clear " + folder.string() + ": " + error.message()};
}

// Names may hold slashes, as those of videos do, and then lead into subfolders. The first failed
// write stops the build.
int WriteAll(const fs::path& folder, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (!WriteFileAtomic(folder / name, bytes)) throw Refusal{"cannot write " + (folder / name).string()};
  }
  return static_cast<int>(files.size());
}

}  // namespace

// Reports failures through the result's error instead of throwing them on. A refusal before the
// folders are cleared leaves the earlier package as it was; one after that leaves it incomplete.
BuildResult BuildPackage(const fs::path& source, const fs::path& package) {
  BuildResult result;
  try {
    std::error_code error;
    if (!fs::is_directory(source, error)) throw Refusal{"the source " + source.string() + " is not a folder"};
    if (!fs::is_regular_file(source / "game-config.cfg", error))
      throw Refusal{"the source has no game-config.cfg"};
    // A missing exclude file counts as an empty one. It is still packed as a configuration file
    // below, so the package has one in either case.
    const std::string exclude = fs::is_regular_file(source / "encryption-exclude.cfg", error)
                                    ? ReadSource(source / "encryption-exclude.cfg")
                                    : std::string();
    // The plain names have to be known before the first file is added, because StoredName depends
    // on them.
    ContentFolder content(PlainNames(exclude));
    const std::vector<BundleSource> bundles = FindBundles(source / "bundles");
    CheckBundles(bundles);
    AddScripts(content, source);
    AddLocales(content, source);
    AddBundles(content, bundles);
    AddDataFolders(content, source);
    content.AddConfig("deps.json", DepsJson(bundles));
    content.AddConfig("game-config.cfg", ReadSource(source / "game-config.cfg"));
    content.AddConfig("encryption-exclude.cfg", exclude);
    // Added as it is, not wrapped in an archive like the other configuration files.
    content.Add("version.json", fs::is_regular_file(source / "version.json", error)
                                    ? ReadSource(source / "version.json")
                                    : std::string(kDefaultVersion));
    // Read before anything is cleared, so an unreadable scene does not cost the user the earlier
    // package.
    const std::map<std::string, std::string> scenes = Scenes(source);

    ReplaceFolder(package / "scenes");
    ReplaceFolder(package / "AssetBundles");
    const fs::path assets = package / "AssetBundles";
    result.filesWritten = WriteAll(package / "scenes", scenes) + WriteAll(assets, content.Files());
    // Written after the content because it describes it, and counted separately because it does
    // not list itself.
    HotUpdateFileParse::SaveFile((assets / "files.txt").string(), FileList(content.Files()));
    ++result.filesWritten;
    for (const std::string& folder : UnpackedFolders(source))
      result.warnings.push_back(folder + "/ is not packed: the client reads no such folder");
  } catch (const Refusal& refusal) {
    // Refusal does not derive from std::exception, so it needs its own handler.
    result.error = refusal.message;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

}  // namespace quillon::pack
