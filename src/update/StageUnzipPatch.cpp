/*
 * Runs one unpacking pass in the background and hands the resulting file list to the updater when
 * the pass succeeds. Each archive is first limited in entry sizes, then unzipped into a scratch
 * folder that is emptied between archives, and its files are checked and moved from there into the
 * staging folder. The layout found in the scratch folder decides whether a JSON manifest or a
 * plain list drives that step. patchedFiles grows along the way and finally takes in the updater's
 * local files before it is saved. A pass that fails removes its folders, so a retry begins from
 * nothing.
 */
#include "update/StageUnzipPatch.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/FilesToZip.h"
#include "content/package/HotUpdateFileParse.h"
#include "core/config/GameConfig.h"
#include "core/containers/ListExtension.h"
#include "core/native/CorvaneDLL.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/log/Debug.h"
#include "runtime/config/GameConfigSetup.h"
#include "update/ContentNames.h"
#include "update/HotUpdater.h"
#include "update/StagedContent.h"
#include "update/UpdateTexts.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogError;

const TypeInfo& StageUnzipPatch::StaticType() {
  static const TypeInfo type = ClassBuilder<StageUnzipPatch, StageBase>("Quillon.StageUnzipPatch").Build();
  return type;
}

// Takes over the updater's patch list and settles the size bound before the background work
// starts, because EntryLimits reads that bound during the pass.
void StageUnzipPatch::OnStart() {
  patches = updater->patches;
  const Ref<GameConfigLoader>& settings = GameConfigSetup::configLoader;
  const int32_t boundMB = settings ? settings->maxUnzipEntryMB : GameConfigLoader::kDefaultMaxUnzipEntryMB;
  // The setting is in units of 2^20 bytes, so 8 becomes 8,388,608. A negative setting is raised to
  // 0 first, since converting it to an unsigned type would give a huge bound. The widening comes
  // before the shift because 4096 << 20 no longer fits in 32 bits.
  undeclaredEntryBound_ = static_cast<uint64_t>(std::max(boundMB, 0)) << 20;
  updater->SetProgress(-1, UpdateTexts::Get("ui.updater_unzip_patches"));
  WatchProgress(true);
  StartUnpack();
}

void StageUnzipPatch::OnStop() { WatchProgress(false); }

// Also the entry point of the retry button. Both callbacks hold a reference to the stage, so it
// outlives the background pass, and isSuccess carries the result from the first callback to the
// second.
void StageUnzipPatch::StartUnpack() {
  Ref<StageUnzipPatch> self(this);
  RunInBackground([self] { self->isSuccess = self->Unpack(); }, [self] { self->OnUnpacked(); });
}

namespace {

// Logs, reports the code and returns false, so that a caller can leave a bool method in one
// statement.
bool Fail(GuideFlow code, const std::string& message) {
  LogError(message);
  DotDataManager::GuideFlow(code);
  return false;
}

// A missing member and one that is not a string both read as empty text. An entry with "mode": 3
// thus has the mode "" and ApplyManifest turns it down as an invalid mode.
std::string TextMember(const engine::JsonValue& object, std::string_view key) {
  const engine::JsonValue* value = object.Find(key);
  return value && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

// Resets the results first, because a retry runs on the same object and must not keep entries from
// the failed pass.
bool StageUnzipPatch::Unpack() {
  isSuccess = false;
  patchedFiles = {};
  resourceTempPath = updater->resourceTempPath;
  // Whatever ends the pass early, a failure, a stop or an exception, takes its files with it.
  struct Cleanup {
    const StageUnzipPatch& stage;
    bool keep = false;
    ~Cleanup() {
      if (!keep) stage.RemoveTemporaries();
    }
  } cleanup{*this};
  // keep is set only after UnpackArchives has returned true. If it throws, keep is still false
  // while the stack unwinds and the destructor removes the files.
  cleanup.keep = UnpackArchives();
  return cleanup.keep;
}

// Runs from a destructor on every kind of failure, so each path is tested first: a pass that
// failed early may not have created all of them.
void StageUnzipPatch::RemoveTemporaries() const {
  for (const std::string& folder : {GameConfig::tempFolder + "/patch", resourceTempPath}) {
    if (FileTool::IsDirectory(folder)) FileTool::DeleteDirectorySafe(folder);
  }
  const std::string differenceOutput = GameConfig::tempFolder + "/temp_patch";
  if (FileTool::IsFile(differenceOutput)) FileTool::DeleteFileSafe(differenceOutput);
}

// Reads the manifest out of the archive before anything is unpacked, and turns to files.txt only
// when no manifest could be read. The result answers one question per entry name: how many bytes
// it may grow to.
FilesToZip::EntrySizeLimit StageUnzipPatch::EntryLimits(const std::string& archive) const {
  // The manifest's "new" entries and the file list's files are the content itself, with their sizes;
  // anything else (the list files, differences, entries nothing names) has only the setting's bound. A
  // declared size only ever lowers that bound: the manifest comes from the same server as the archive.
  auto declared = std::make_shared<std::map<std::string, uint64_t>>();
  // Negative sizes are ignored, which leaves the name with the general bound. When a name is
  // declared twice, the larger size counts: 100 and then 80 keeps 100.
  const auto declare = [&declared](const std::string& name, int64_t size) {
    if (size < 0) return;
    uint64_t& known = (*declared)[name];
    known = std::max(known, static_cast<uint64_t>(size));
  };
  if (std::optional<std::string> text =
          FilesToZip::ReadEntry(archive, "manifest.json", undeclaredEntryBound_)) {
    try {
      const engine::JsonValue manifest = engine::ParseJson(*text, "manifest.json");
      const engine::JsonValue* entries = manifest.IsObject() ? manifest.Find("patches") : nullptr;
      if (entries && entries->IsArray()) {
        for (const engine::JsonValue& entry : entries->AsArray()) {
          const engine::JsonValue* size = entry.IsObject() ? entry.Find("size") : nullptr;
          if (size && size->IsIntegral() && TextMember(entry, "mode") == "new")
            declare(TextMember(entry, "name"), size->AsInt64());
        }
      }
    } catch (const std::exception&) {
      // The manifest is read again once unpacked, and that read reports it.
    }
  } else if (std::optional<std::string> list =
                 FilesToZip::ReadEntry(archive, "files.txt", undeclaredEntryBound_)) {
    for (const auto& [name, info] : HotUpdateFileParse::ParseText(*list)) declare(name, info.fileSize);
  }
  // The returned callable outlives this call, so it shares ownership of the map. With a bound of
  // 8,388,608, a file declared as 1,000 bytes gets 1,000, one declared as 20,000,000 gets
  // 8,388,608, and an undeclared one also gets 8,388,608.
  return [declared, bound = undeclaredEntryBound_](const std::string& name) {
    const auto found = declared->find(name);
    return found == declared->end() ? bound : std::min(bound, found->second);
  };
}

// Returns false at the first problem and leaves the removal of half-finished output to Unpack. The
// staging folder is recreated first, so files of an earlier run cannot mix with the new content.
bool StageUnzipPatch::UnpackArchives() {
  if (!FileTool::RecreateDirectory(resourceTempPath))
    return Fail(GuideFlow::hotfix_error_other, "[updater]Unable to recreate direction: " + resourceTempPath);
  validateCount = 0;
  totalFileCount = static_cast<int32_t>(patches.size());
  const std::string unpack = GameConfig::tempFolder + "/patch";
  // Walks the list from its end to its start. A file present in several archives is replaced each
  // time, so the version from the archive nearest the front of the list is the one that remains.
  for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch) {
    // A stop takes effect between archives; one that is being unpacked is completed first. No
    // error code is reported for it.
    if (!isRunning) return false;
    ++validateCount;
    Log("[updater]Unzip patch: " + patch->path);
    // The previous archive's files must be gone before the next is unpacked. A leftover
    // manifest.json would make an archive with the files.txt layout be read through the wrong
    // manifest.
    if (FileTool::IsDirectory(unpack) && !FileTool::DeleteDirectorySafe(unpack))
      return Fail(GuideFlow::hotfix_error_other, "[updater]Failed to delete directory: " + unpack);
    if (!FilesToZip::UnzipFileWithLimits(patch->localPath, unpack, EntryLimits(patch->localPath)))
      return Fail(GuideFlow::hotfix_error_other, "[updater]Failed to unzip patch: " + patch->localPath);
    const GuideFlow code =
        FileTool::IsFile(unpack + "/manifest.json") ? ApplyManifest(unpack) : ApplyFileList(unpack);
    if (code != GuideFlow::none) {
      DotDataManager::GuideFlow(code);
      return false;
    }
  }
  FileTool::DeleteDirectorySafe(unpack);
  // The archives name only what they change. Merging in the files the updater already knew lets
  // the saved list describe the content as a whole, which is also what OnUnpacked passes on.
  ListExtension::Merge(patchedFiles, updater->localFiles, false);
  HotUpdateFileParse::SaveFile(resourceTempPath + "/files.txt", patchedFiles);
  return true;
}

// Shared by both layouts and by patched output. The return value is none on success, and otherwise
// the code that UnpackArchives reports.
GuideFlow StageUnzipPatch::StageFile(const std::string& source, const std::string& name,
                                     const std::string& md5) {
  const std::string target = resourceTempPath + "/" + name;
  if (!FileTool::EnsureParentPathExist(target)) {
    LogError("[updater]Failed to create folder for file: " + target);
    return GuideFlow::hotfix_error_other;
  }
  // The hash is taken from the source before the move, so a file that does not match leaves an
  // older staged copy untouched. The comparison is of plain text, so the letter case of the
  // expected MD5 matters.
  const std::string current = FileTool::GetFileMD5(source).value_or("");
  if (current != md5) {
    LogError(Format("[updater]File '{0}' MD5 not match. current: {1}, expected: {2}", target, current, md5));
    return GuideFlow::hotfix_error_other;
  }
  if (!StagedContent::MoveReplacing(source, target)) {
    LogError("[updater]Failed to copy file: " + target);
    return GuideFlow::hotfix_error_write;
  }
  return GuideFlow::none;
}

// Applies the entries in order and stops at the first one that fails. Files staged by earlier
// entries stay where they are until Unpack's cleanup removes the staging folder.
GuideFlow StageUnzipPatch::ApplyManifest(const std::string& unpack) {
  engine::JsonValue manifest;
  try {
    manifest =
        engine::ParseJson(FileTool::ReadAllTextSafe(unpack + "/manifest.json").value_or(""), "manifest.json");
    // Thrown so that a manifest of the wrong shape takes the same path as one that does not parse.
    if (!manifest.IsObject()) throw std::runtime_error("the manifest is not an object");
  } catch (const std::exception& failure) {
    LogError(std::string("[updater]Failed to load patch manifest: ") + failure.what());
    return GuideFlow::hotfix_error_other;
  }
  const engine::JsonValue* entries = manifest.Find("patches");
  if (!entries || !entries->IsArray()) {
    LogError("[updater]Failed to load patch manifest: no patches");
    return GuideFlow::hotfix_error_other;
  }
  for (const engine::JsonValue& entry : entries->AsArray()) {
    if (!entry.IsObject()) return GuideFlow::hotfix_error_other;
    const std::string name = TextMember(entry, "name");
    const std::string mode = TextMember(entry, "mode");
    const std::string md5 = TextMember(entry, "md5");
    // Checked before the name is joined to any folder, because it becomes part of both the source
    // and the target path.
    if (!ContentNames::IsSafe(name)) {
      LogError("[updater]Invalid patch entry name: " + name);
      return GuideFlow::hotfix_error_other;
    }
    const std::string source = unpack + "/" + name;
    if (mode == "new") {
      if (GuideFlow code = StageFile(source, name, md5); code != GuideFlow::none) return code;
    } else if (mode == "diff") {
      // Difference files need the native patcher, which this client does not carry: the call fails.
      const std::string target = resourceTempPath + "/" + name;
      const std::string output = GameConfig::tempFolder + "/temp_patch";
      // A copy staged by an earlier archive is preferred to the installed one, since differences
      // build on each other: if one archive stages a file in full and the next has a difference
      // for it, the difference applies to the staged copy.
      const std::string original =
          FileTool::IsFile(target) ? target : FileSystem::ExtractFile(name, false).value_or("");
      if (original.empty()) {
        LogError("[updater]Failed to find original file: " + name);
        return GuideFlow::hotfix_error_other;
      }
      const std::string current = FileTool::GetFileMD5(original).value_or("");
      // A difference fits exactly one original, so the original's MD5 is compared with omd5 before
      // the patcher is called.
      if (current != TextMember(entry, "omd5")) {
        LogError(Format("[updater]Original file '{0}' md5 not match. current: {1}, expected: {2}", original,
                        current, TextMember(entry, "omd5")));
        return GuideFlow::hotfix_error_other;
      }
      if (CorvaneDLL::cv_patchFile(output, original, source) == 0) {
        LogError(Format("[updater]Failed to apply patch to file. old: {0}, patch: {1}, new: {2}", original,
                        source, output));
        return GuideFlow::hotfix_error_write;
      }
      if (GuideFlow code = StageFile(output, name, md5); code != GuideFlow::none) return code;
    } else {
      LogError("[updater]Invalid patch mode: " + mode);
      return GuideFlow::hotfix_error_other;
    }
    // A size that is absent or not an integer is recorded as 0; it does not make the entry fail.
    int32_t size = 0;
    if (const engine::JsonValue* value = entry.Find("size"); value && value->IsIntegral())
      size = static_cast<int32_t>(value->AsInt64());
    // Recorded only once the file is staged. An entry from an earlier archive is overwritten, so
    // the list agrees with the copy that replaced it.
    patchedFiles.insert_or_assign(name, CachedFileInfo{.path = name, .hash = md5, .fileSize = size});
  }
  return GuideFlow::none;
}

// Handles an archive without a manifest. A list that is missing, unreadable or empty is an error,
// as such an archive would otherwise count as applied without changing anything.
GuideFlow StageUnzipPatch::ApplyFileList(const std::string& unpack) {
  const std::string listFile = unpack + "/files.txt";
  const std::optional<CachedFileList> list = HotUpdateFileParse::ParseFile(listFile);
  if (!list || list->empty()) {
    LogError(Format("[updater]Failed to parse patch file list: {0}", listFile));
    return GuideFlow::hotfix_error_zerobyte;
  }
  // Only listed files are staged, each checked as a manifest entry is; other entries of the archive stay
  // in the unpack folder.
  for (const auto& [name, info] : *list) {
    if (!ContentNames::IsSafe(name)) {
      LogError("[updater]Invalid patch entry name: " + name);
      return GuideFlow::hotfix_error_other;
    }
    if (GuideFlow code = StageFile(unpack + "/" + name, name, info.hash); code != GuideFlow::none)
      return code;
    patchedFiles.insert_or_assign(name, info);
  }
  return GuideFlow::none;
}

// On success the new list goes to the updater before Finish is called. On failure the box offers a
// new pass or giving up.
void StageUnzipPatch::OnUnpacked() {
  if (isSuccess) {
    updater->newLocalFiles = patchedFiles;
    return Finish();
  }
  Ref<StageUnzipPatch> self(this);
  UpdateTexts::ShowBox(
      MessageBoxType::AUTO, UpdateTexts::Get("ui.error"), UpdateTexts::Get("ui.failed_to_unzip_patch_file"),
      UpdateTexts::Get("ui.retry"),
      [self] {
        // The box may be answered after the stage has been stopped, and then no new pass may
        // start.
        if (self->isRunning) self->StartUnpack();
      },
      [] {
        // Giving up repairs first and reboots second, so the restart meets the repaired state.
        HotUpdater::Repair();
        HotUpdater::Reboot();
      });
}

}  // namespace quillon
