/*
 * Exercises a key-value store kept in config/engine-config.cfg by writing and reading real files
 * in the scratch folder. Stores come from one helper, plain or encrypted, and a second store on
 * the same path shows what really reached the disk. For the encrypted form, openssl reads the file
 * independently of the store's own cipher. The tests of deferred saving call Loop first, change
 * values, then Step a frame and count the save lines in the log.
 */
#include "runtime/config/DataConfigure.h"

#include "RuntimeTest.h"
#include "content/files/FileTool.h"

namespace quillon::testing {
namespace {

// Sixteen ASCII characters, so their bytes fill an AES-128 key exactly and DecryptWithOpenssl can
// pass them as 32 hex digits. A password of another length would not match that command line.
constexpr const char* kPassword = "quartzlamp.vbxhd";

class DataConfigureTest : public RuntimeTest {
 protected:
  // Each call makes a separate store on the same path and reads nothing; a test that wants the
  // file's content calls Load itself. The default empty password is used for the tests that read
  // or write the file as plain text.
  Ref<DataConfigure> Store(const std::string& password = "") {
    return MakeRef<DataConfigure>(Path("config/engine-config.cfg"), password, "");
  }
  /// The plain text the store file holds, decrypted by openssl and decoded from UTF-16 little-endian.
  std::string DecryptWithOpenssl() {
    std::string hexKey;
    // openssl takes a raw key in hex, so each character becomes exactly two digits; the zero
    // padding in the format keeps a small code from shifting the digits after it.
    for (char c : std::string(kPassword)) hexKey += Format("{0:x2}", static_cast<int32_t>(c));
    const std::string utf16 =
        Shell("openssl enc -d -aes-128-ecb -K " + hexKey + " -in " + Path("config/engine-config.cfg"));
    std::string text;
    // Little-endian puts the low byte of each pair first, so stepping by two keeps the character
    // and drops its high byte. The i + 1 bound leaves out an odd last byte and makes empty output
    // give empty text.
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) text.push_back(utf16[i]);  // ASCII test text
    return text;
  }
  int SaveLines() { return log.Count(engine::LogType::Log, "Save Configure: "); }
};

TEST_F(DataConfigureTest, EncryptedFileIsUtf16UnderAesEcbAndReadsBack) {
  // Write, which would make the parent folder, is not used in this test, so the folder is made
  // before the store saves into it.
  FileTool::CreateDirectorySafe(Path("config"));
  Ref<DataConfigure> store = Store(kPassword);
  store->SetString("language", "enus");
  store->SetString("note", "two\nlines");
  // The value holds a backslash and the letter n, which go to the file unchanged, while the line
  // feed in the note is written as those same two characters.
  store->SetString("path", "C:\\new");
  store->SetInt("canSkipLaunchEndVideo", 1);
  store->Save();
  EXPECT_EQ(DecryptWithOpenssl(),
            "language\nenus\nnote\ntwo\\nlines\npath\nC:\\new\ncanSkipLaunchEndVideo\n1");

  Ref<DataConfigure> again = Store(kPassword);
  again->Load();
  EXPECT_EQ(again->GetString("language", ""), "enus");
  EXPECT_EQ(again->GetString("note", ""), "two\nlines");
  // The format cannot tell a stored backslash-n from a line feed.
  EXPECT_EQ(again->GetString("path", ""), "C:\new");
  EXPECT_EQ(again->GetInt("canSkipLaunchEndVideo", 0), 1);

  // No Save or Step follows, so DeleteAll itself has to bring the emptied store to disk.
  again->DeleteAll();
  EXPECT_EQ(std::filesystem::file_size(Path("config/engine-config.cfg")), 16u);  // one padding block
}

TEST_F(DataConfigureTest, ReadingTrimsLinesAndStopsAtAnEmptyKey) {
  // Lines are taken in pairs: "a" with "one", "b" with "two", then a blank line where a key should
  // be, which ends the reading. So "c" is not taken although it has a value, and "d" has none in
  // any case.
  Write("config/engine-config.cfg", "  a  \n  one  \nb\ntwo\n   \nlost\nc\nthree\nd");
  Ref<DataConfigure> store = Store();
  store->Load();
  EXPECT_EQ(store->GetString("a", "-"), "one");
  EXPECT_EQ(store->GetString("b", "-"), "two");
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_FALSE(store->HasKey("d"));
  // A null key counts as absent: HasKey gives false and the getter returns the default.
  EXPECT_FALSE(store->HasKey(std::nullopt));
  EXPECT_EQ(store->GetString(std::nullopt, "dflt"), "dflt");
}

TEST_F(DataConfigureTest, BlankKeysAreLeftOutSoLaterEntriesSurvive) {
  FileTool::CreateDirectorySafe(Path("config"));
  Ref<DataConfigure> store = Store();
  store->SetString("first", "1");
  // Reading stops at a blank key, so writing either of these two entries would hide "last" from
  // the next Load.
  store->SetString("  ", "hidden");
  store->SetString("", "hidden");
  store->SetString("last", "2");
  store->Save();
  Ref<DataConfigure> again = Store();
  again->Load();
  EXPECT_EQ(again->GetString("first", ""), "1");
  EXPECT_EQ(again->GetString("last", ""), "2");
  EXPECT_EQ(again->Values().size(), 2u);
}

TEST_F(DataConfigureTest, TypedGettersFallBackToTheDefault) {
  Ref<DataConfigure> store = Store();
  store->SetString("one", "1");
  store->SetString("zero", "0");
  store->SetString("yes", "yes");
  // Greater than the largest 32-bit integer, 2147483647, so GetInt must return the default instead
  // of a wrapped number.
  store->SetString("big", "99999999999");
  store->SetFloat("ratio", 0.1f);
  store->SetBool("flag", true);
  struct Case {
    const char* key;
    bool asBool;
    int32_t asInt;
  };
  // The bool default is true, so only "zero" shows a stored value overriding it. The int default
  // of -7 matches no stored value, which makes each fallback visible.
  for (const Case& c : {Case{"one", true, 1}, Case{"zero", false, 0}, Case{"yes", true, -7},
                        Case{"big", true, -7}, Case{"missing", true, -7}, Case{"flag", true, 1}}) {
    EXPECT_EQ(store->GetBool(std::string(c.key), true), c.asBool) << c.key;
    EXPECT_EQ(store->GetInt(std::string(c.key), -7), c.asInt) << c.key;
  }
  // Exact equality is meant: the float has to come back as the same value, with no rounding on the
  // way.
  EXPECT_EQ(store->GetFloat("ratio", 5), 0.1f);
  EXPECT_EQ(store->GetFloat("yes", 5), 5);
}

TEST_F(DataConfigureTest, ChangesOfOneFrameAreWrittenByOneSave) {
  Loop();
  FileTool::CreateDirectorySafe(Path("config"));
  Ref<DataConfigure> store = Store();
  // Ten sets and one delete make eleven changes, yet the log must show no save before the frame
  // and one after it.
  for (int i = 0; i < 10; ++i) store->SetInt("key" + ToText(i), i);
  store->DeleteKey("key9");
  EXPECT_EQ(SaveLines(), 0);
  Step();
  EXPECT_EQ(SaveLines(), 1);
  EXPECT_FALSE(store->IsSaving());
  store->SetInt("key0", 5);
  Step();
  EXPECT_EQ(SaveLines(), 2);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // also shows that a changed key keeps its place: key0 is still first, now with 5.
  EXPECT_EQ(Read(store->FilePath()).rfind("key0\n5\n", 0), 0u);
}

TEST_F(DataConfigureTest, PendingSavesAreWrittenBeforeTheTaskQueueIsCleared) {
  Loop();
  FileTool::CreateDirectorySafe(Path("config"));
  Ref<DataConfigure> store = Store(kPassword);
  store->SetString("language", "enus");
  // What a reboot does: write the queued saves, then drop every queued task.
  DataConfigure::SavePending();
  TaskManager::Instance()->ClearAll();
  // The count of one after this frame shows that the save was neither lost with the queue nor
  // written a second time.
  Step();
  EXPECT_EQ(SaveLines(), 1);
  Ref<DataConfigure> reread = Store(kPassword);
  reread->Load();
  EXPECT_EQ(reread->GetString("language", ""), "enus");
  // A later change is scheduled again.
  store->SetString("language", "zhcn");
  Step();
  EXPECT_EQ(SaveLines(), 2);
}

TEST_F(DataConfigureTest, ForeignFileGivesAnEmptyStoreAndAnError) {
  // Seventeen bytes, which is not a multiple of the 16-byte AES block, so decryption cannot
  // succeed with any key.
  Write("config/engine-config.cfg", "not a cipher text");
  Ref<DataConfigure> store = Store(kPassword);
  store->Load();
  EXPECT_TRUE(store->Values().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to load configure"), 1);
}

}  // namespace
}  // namespace quillon::testing
