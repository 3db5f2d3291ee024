// `quillon-pack patch OLD NEW SERVER --version V`: the content that NEW adds to OLD, laid out so that any
// static web server can serve it from SERVER: "{platform}/AssetBundles/V.zip" (a manifest of whole
// files), the changed files themselves with "files.txt" and "version.json" for clients that fetch single
// files, and "version.txt", the version list, written last so that no client sees a version before its
// files.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Commands.h"
#include "base/Files.h"
#include "base/Text.h"
#include "content/files/FileTool.h"
#include "content/files/FilesToZip.h"
#include "content/package/HotUpdateFileParse.h"
#include "core/config/VersionInfo.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon::pack {

namespace {

namespace fs = std::filesystem;

// Lives in this file's unnamed namespace, so it is a different type from the one of the same name
// in the package build. AddPatchCommand's callback catches it.
struct Refusal {
  std::string message;
};

// Both packages need the files.txt that a build writes; the patch relies on its hashes and does
// not compute them again.
CachedFileList ReadList(const fs::path& package) {
  const fs::path list = package / "AssetBundles" / "files.txt";
  std::optional<CachedFileList> files = HotUpdateFileParse::ParseFile(list.string());
  if (!files) throw Refusal{"cannot read " + list.string()};
  return std::move(*files);
}

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

/// The version list already on the server, newest first, as JSON entry texts.
std::vector<std::string> PublishedEntries(const fs::path& versionList) {
  std::vector<std::string> entries;
  const std::optional<std::string> text = ReadFile(versionList);
  // No list yet means that this is the first patch for the platform, so there are no earlier
  // entries to carry over.
  if (!text) return entries;
  const engine::JsonValue root = engine::ParseJson(*text, versionList.string());
  const engine::JsonValue* patches = root.IsObject() ? root.Find("patches") : nullptr;
  if (!patches || !patches->IsArray()) throw Refusal{versionList.string() + " is not a version list"};
  for (const engine::JsonValue& entry : patches->AsArray()) {
    const engine::JsonValue* v = entry.Find("v");
    const engine::JsonValue* s = entry.Find("s");
    const engine::JsonValue* m = entry.Find("m");
    // A list with a bad entry is refused whole; skipping the entry would drop a published version
    // when the list is written again.
    if (!v || !v->IsString() || !s || !s->IsIntegral() || !m || !m->IsString())
      throw Refusal{versionList.string() + " holds an entry without v, s and m"};
    // The entry is built anew from its three members, so anything else it held is not carried
    // over. Doubled braces stand for single ones in the format text.
    entries.push_back(Format("{{\"v\": {0}, \"s\": {1}, \"m\": {2}}}", JsonText(v->AsString()), s->AsInt64(),
                             JsonText(m->AsString())));
  }
  return entries;
}

void Write(const fs::path& path, std::string_view bytes) {
  if (!WriteFileAtomic(path, bytes)) throw Refusal{"cannot write " + path.string()};
}

void Copy(const fs::path& source, const fs::path& target) {
  const std::optional<std::string> bytes = ReadFile(source);
  if (!bytes) throw Refusal{"cannot read " + source.string()};
  Write(target, *bytes);
}

// Works in two folders at once: `work` collects what goes into the zip, `root` is what the server
// hands out. Returns the number of changed files, which is at least one, since an empty patch is
// refused.
int MakePatch(const fs::path& oldPackage, const fs::path& newPackage, const fs::path& server,
              const std::string& versionText, const std::string& platform) {
  const VersionInfo version = VersionInfo::FromText(versionText);
  // The text has to survive being parsed and written again, which refuses any spelling that ToText
  // would not produce. It becomes part of file names and the key of the version list, so there has
  // to be one form only.
  if (version.ToText() != versionText)
    throw Refusal{"the version must read major.build.resource: " + versionText};
  const CachedFileList before = ReadList(oldPackage);
  const CachedFileList after = ReadList(newPackage);
  const fs::path content = newPackage / "AssetBundles";
  const fs::path root = server / platform / "AssetBundles";
  const fs::path work = server / (".patch-" + versionText);
  // A run that was refused midway leaves its work folder behind. Its files would otherwise get
  // into this zip.
  fs::remove_all(work);

  // The base version is the one in OLD's own version.json, not the latest on the server.
  std::string manifest = Format(
      "{{\n  \"version\": {0},\n  \"base_version\": {1},\n  \"patches\": [", JsonText(versionText),
      JsonText(VersionInfo::FromJson(ReadFile(oldPackage / "AssetBundles" / "version.json").value_or(""))
                   .ToText()));
  int changed = 0;
  for (const auto& [path, info] : after) {
    // Written separately below, from the version given on the command line rather than from the
    // file in NEW.
    if (path == "version.json") continue;
    const auto old = before.find(path);
    // Skips a file only when OLD has it under the same stored name with the same hash. New and
    // altered files are treated alike, as whole files.
    if (old != before.end() && old->second.hash == info.hash) continue;
    // Stored twice: in the work folder for the zip and beside it for clients that fetch single
    // files.
    Copy(content / path, work / path);
    Copy(content / path, root / path);
    // The comma goes before each entry but the first, so `changed` also serves as the test for the
    // first one and may be raised only afterwards.
    manifest += Format("{0}\n    {{\"name\": {1}, \"mode\": \"new\", \"md5\": {2}, \"size\": {3}}}",
                       changed == 0 ? "" : ",", JsonText(path), JsonText(info.hash), info.fileSize);
    ++changed;
  }
  manifest += "\n  ]\n}\n";
  // With no changed file nothing has been copied yet, so the refusal leaves the server's files and
  // version list as they were.
  if (changed == 0) throw Refusal{"NEW changes nothing against OLD"};
  // Has to be in the work folder before it is zipped, so that the manifest travels with the files
  // it describes.
  Write(work / "manifest.json", manifest);
  const fs::path archive = root / (versionText + ".zip");
  if (!FilesToZip::MakeZip(work.string(), archive.string(), 9))
    throw Refusal{"cannot pack " + archive.string()};
  // The work folder lies below the served folder, so it is removed as soon as the zip exists.
  fs::remove_all(work);

  CachedFileList list = after;
  // Lists all the files of NEW, not only the changed ones.
  HotUpdateFileParse::SaveFile((root / "files.txt").string(), list);
  Write(root / "version.json", version.ToJson());
  const std::optional<std::string> zipped = ReadFile(archive);
  std::vector<std::string> entries = PublishedEntries(root / "version.txt");
  // The newest entry goes first, before those already published: "v" is the version, "s" the zip's
  // size in bytes and "m" its MD5.
  entries.insert(entries.begin(), Format("{{\"v\": {0}, \"s\": {1}, \"m\": {2}}}", JsonText(versionText),
                                         zipped->size(), JsonText(FileTool::GetBytesMD5(*zipped))));
  std::string versionList = "{\n  \"version\": " + JsonText(versionText) + ",\n  \"patches\": [";
  for (size_t i = 0; i < entries.size(); ++i) versionList += (i == 0 ? "\n    " : ",\n    ") + entries[i];
  versionList += "\n  ]\n}\n";
  Write(root / "version.txt", versionList);
  return changed;
}

}  // namespace

void AddPatchCommand(CLI::App& app, int& exitCode) {
  struct Arguments {
    std::string oldPackage;
    std::string newPackage;
    std::string server;
    std::string version;
    // Stays in force when --platform is not given.
    std::string platform = "linux";
  };
  // Shared with the callback, because the options write into this object during the parse, after
  // this function has returned.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("patch", "writes the update from one package to the next for a web server");
  command->add_option("OLD", arguments->oldPackage, "the package the clients have")->required();
  command->add_option("NEW", arguments->newPackage, "the package to update them to")->required();
  command->add_option("SERVER", arguments->server, "the folder the web server serves")->required();
  command->add_option("--version", arguments->version, "the new content version, major.build.resource")
      ->required();
  command->add_option("--platform", arguments->platform, "the platform folder on the server");
  // Sets exitCode only on failure and otherwise leaves the caller's value. Both kinds of failure
  // are caught here, so they end as a message and exit code 1 and do not pass through the parser.
  command->callback([arguments, &exitCode] {
    try {
      const int changed = MakePatch(arguments->oldPackage, arguments->newPackage, arguments->server,
                                    arguments->version, arguments->platform);
      std::printf("patch %s: %d changed files\n", arguments->version.c_str(), changed);
    } catch (const Refusal& refusal) {
      std::fprintf(stderr, "quillon-pack patch: %s\n", refusal.message.c_str());
      exitCode = 1;
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "quillon-pack patch: %s\n", failure.what());
      exitCode = 1;
    }
  });
}

}  // namespace quillon::pack
