/*
 * Exercises the binary curve loader, the TGA loader and the JSON form of curves, mostly on files
 * built in memory. CurveFile and Tga assemble bytes field by field, so a test can damage one field
 * and leave the rest valid. LoadBytes and Load pass those bytes to the loaders through string
 * streams. The curve tests rely on one loader gathering curves over several loads, while each TGA
 * load yields a new texture. A wrong curve header is logged and returns false, whereas data that
 * ends too early raises IOError from the stream entry points.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/files/FileSystem.h"
#include "content/formats/AnimationCurveLoader.h"
#include "content/formats/AnimationCurveTool.h"
#include "content/formats/TGALoader.h"
#include "core/config/GameConfig.h"
#include "data/json/JsonData.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/object/Transform.h"

namespace quillon {
namespace {

using testing::LogCapture;

/// Little-endian bytes of a curve file, written field by field.
class CurveFile {
 public:
  CurveFile& Int(int32_t value) {
    // The lowest byte goes first, so 12345678, which is 0xBC614E, is written as 4E 61 BC 00. The
    // cast to unsigned makes the shift well defined for negative values such as the -5 used as a
    // text length below.
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return *this;
  }
  // Stores the bit pattern of the float, so values survive exactly and the tests can compare keys
  // with equality.
  CurveFile& Float(float value) { return Int(std::bit_cast<int32_t>(value)); }
  CurveFile& Text(const std::string& text) {
    std::ostringstream out;
    // Strings are written by the loader's own writer, so these tests check that reader and writer
    // agree, not the string encoding by itself.
    AnimationCurveLoader::WriteString(out, text);
    bytes_ += out.str();
    return *this;
  }
  // The magic number, version 1 and the record count come to 12 bytes; the loader refuses any
  // other magic or version used in these tests.
  CurveFile& Header(int32_t count) { return Int(12345678).Int(1).Int(count); }
  CurveFile& Curve(const std::string& path, const std::string& property, const std::string& type, int keys) {
    // The key count comes before the texts. The wrap modes 2 and 8 are read back as Loop and
    // ClampForever. A record with zero keys has none of these further fields, so tests write it as
    // Int(0) and not through this method.
    Int(keys).Text(path).Text(property).Text(type).Int(2).Int(8);
    // Each key is time, value, in tangent and out tangent; key 1 becomes 1, 2, 0.5, -0.5. Weights
    // are not stored, so they load as zero.
    for (int k = 0; k < keys; ++k) Float(float(k)).Float(float(k) * 2).Float(0.5f).Float(-0.5f);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

bool LoadBytes(AnimationCurveLoader& loader, const std::string& bytes) {
  engine::RegisterCoreTypes();  // component types resolve by name through the registry
  std::istringstream stream(bytes);
  BinaryReader reader(stream);
  // The loader belongs to the caller and keeps its curves between calls, which the appending and
  // damage tests depend on.
  return loader.LoadFromReader(reader);
}

TEST(CurveFileTest, EmptyFileAndRecordLayout) {
  // The explicit length 12 is needed because the literal contains zero bytes, where a plain
  // conversion would stop.
  EXPECT_EQ(CurveFile().Header(0).Bytes(), std::string("\x4E\x61\xBC\x00\x01\0\0\0\0\0\0\0", 12));
  AnimationCurveLoader loader;
  EXPECT_TRUE(LoadBytes(loader, CurveFile().Header(0).Bytes()));
  // A record without keys is its count alone: the next record starts right after it.
  const std::string file =
      CurveFile().Header(2).Int(0).Curve("", "m_LocalPosition.x", "Transform", 2).Bytes();
  EXPECT_TRUE(LoadBytes(loader, file));
  // Two records were announced but only the one with keys is kept, so indexes count stored curves
  // and not file records.
  ASSERT_EQ(loader.Count(), 1);
  const AnimationCurveData& data = loader.GetCurveData(0);
  EXPECT_EQ(data.path, "");
  EXPECT_EQ(data.type, &engine::Transform::StaticType());
  EXPECT_EQ(data.curve->preWrapMode, engine::WrapMode::Loop);
  EXPECT_EQ(data.curve->postWrapMode, engine::WrapMode::ClampForever);
  ASSERT_EQ(data.curve->keys.size(), 2u);
  EXPECT_EQ(data.curve->keys[1], (engine::Keyframe{1, 2, 0.5f, -0.5f, engine::WeightedMode::None, 0, 0}));
  // With one curve stored, index 1 is the first one out of range.
  EXPECT_THROW(loader.GetCurve(1), IndexError);
}

TEST(CurveFileTest, UnknownTypesAreSkippedAndLoadingAppends) {
  LogCapture log;
  AnimationCurveLoader loader;
  const std::string file = CurveFile()
                               .Header(3)
                               .Curve("a", "p", "NoSuchType", 1)
                               .Curve("b", "p", "Transform", 1)
                               .Curve("b", "p", "Transform", 3)
                               .Bytes();
  EXPECT_TRUE(LoadBytes(loader, file));
  EXPECT_TRUE(log.Contains("Failed to find class Type: NoSuchType"));
  // The record of unknown type is read to its end and dropped, so the two Transform records behind
  // it still load.
  EXPECT_EQ(loader.Count(), 2);
  EXPECT_TRUE(LoadBytes(loader, file));
  EXPECT_EQ(loader.Count(), 4);
  // The records for b and p hold 1 and 3 keys; FindCurve returns the earlier one, while the clip
  // assembled below ends up with the later one.
  EXPECT_EQ(loader.FindCurve("b", "p")->keys.size(), 1u);  // the first match
  EXPECT_FALSE(loader.FindCurve("a", "p"));
  const Ref<engine::AnimationClip> clip = loader.AssemblyClip();
  EXPECT_TRUE(clip->legacy);
  EXPECT_EQ(clip->Bindings().size(), 1u);  // the same binding four times: the last curve stands
  EXPECT_EQ(clip->Bindings()[0].curve->keys.size(), 3u);
}

TEST(CurveFileTest, DamagedFilesFailWithoutTrustingTheirCounts) {
  LogCapture log;
  AnimationCurveLoader loader;
  // Header(0) is spelled out here so that first the magic and then the version can be wrong alone.
  EXPECT_FALSE(LoadBytes(loader, CurveFile().Int(1).Int(1).Int(0).Bytes()));
  EXPECT_TRUE(log.Contains("magic not match"));
  EXPECT_FALSE(LoadBytes(loader, CurveFile().Int(12345678).Int(2).Int(0).Bytes()));
  EXPECT_TRUE(log.Contains("version not match"));
  // Counts far beyond the file: read errors, not giant allocations.
  EXPECT_THROW(
      LoadBytes(
          loader,
          CurveFile().Header(1).Int(0x7FFFFFFF).Text("a").Text("p").Text("Transform").Int(0).Int(0).Bytes()),
      IOError);
  // This count stands where the length of the path is expected, so it tests a huge string length;
  // the next line does the same with a negative one.
  EXPECT_THROW(LoadBytes(loader, CurveFile().Header(1).Int(1).Int(0x7FFFFFF0).Bytes()), IOError);
  EXPECT_THROW(LoadBytes(loader, CurveFile().Header(1).Int(1).Int(-5).Bytes()), IOError);
  // A file cut short keeps the curves read before the cut.
  std::string cut =
      CurveFile().Header(2).Curve("a", "p", "Transform", 1).Curve("b", "p", "Transform", 4).Bytes();
  // Three bytes less cut into the last float of the second curve, leaving the first one whole.
  cut.resize(cut.size() - 3);
  EXPECT_THROW(LoadBytes(loader, cut), IOError);
  // The loader is the same throughout the test, so a count of 1 also shows that none of the
  // earlier failed loads left a curve behind.
  EXPECT_EQ(loader.Count(), 1);
}

TEST(CurveFileTest, LoadsThroughTheFileSystem) {
  testing::ResetContentConfig();
  testing::ScratchFolder folder;
  folder.Write("anim/door.bytes",
               CurveFile().Header(1).Curve("hinge", "m_LocalRotation.y", "Transform", 2).Bytes());
  // Six bytes stop in the middle of the 12-byte header. Loading by name reports this as false,
  // unlike the reader calls above that let IOError through.
  folder.Write("anim/short.bytes", CurveFile().Header(1).Bytes().substr(0, 6));
  FileSystem::AddSearchPath(folder.Path(), false);
  // Needed here because Load does not pass through LoadBytes, which otherwise registers the types.
  engine::RegisterCoreTypes();
  LogCapture log;
  AnimationCurveLoader loader;
  EXPECT_TRUE(loader.Load("anim/door.bytes"));
  EXPECT_EQ(loader.Count(), 1);
  EXPECT_FALSE(loader.Load("anim/none.bytes"));
  EXPECT_TRUE(log.Contains("Failed find file: anim/none.bytes"));
  EXPECT_FALSE(loader.Load("anim/short.bytes"));
  testing::ResetContentConfig();
}

/// A TGA file: 18-byte header, optional ID, pixels as given.
std::string Tga(int depth, int width, int height, const std::string& pixels, int imageType = 2,
                const std::string& id = "") {
  // Fields not set below stay zero, including the descriptor in byte 17, which then means that the
  // first stored pixel is the bottom left one.
  std::string header(18, '\0');
  header[0] = static_cast<char>(id.size());
  header[2] = static_cast<char>(imageType);
  header[12] = static_cast<char>(width);
  // Sizes are 16-bit with the low byte first: a width of 30000 is 0x7530 and is stored as 30 75.
  header[13] = static_cast<char>(width >> 8);
  header[14] = static_cast<char>(height);
  header[15] = static_cast<char>(height >> 8);
  header[16] = static_cast<char>(depth);
  return header + id + pixels;
}

Ref<engine::Texture2D> Load(const std::string& bytes) {
  std::istringstream stream(bytes);
  return TGALoader::LoadTGA(stream);
}

TEST(TgaTest, PixelLayoutsAndTheAlphaRule) {
  // Two pixels, blue-green-red-alpha: the second half transparent.
  const auto translucent = Load(Tga(32, 2, 1, std::string("\x01\x02\x03\xFF\x04\x05\x06\x80", 8)));
  // One alpha below 255 is enough to keep the alpha channel; when every pixel has alpha 255, as in
  // the next image, the texture is RGB24.
  EXPECT_EQ(translucent->format(), engine::TextureFormat::RGBA32);
  // Stored bytes 04 05 06 80 are blue, green, red, alpha, so they read back as (6, 5, 4, 128).
  EXPECT_EQ(translucent->GetPixels32()[1], engine::Color32(6, 5, 4, 128));
  EXPECT_EQ(translucent->mipmapCount(), 1);
  const auto opaque = Load(Tga(32, 2, 1, std::string("\x01\x02\x03\xFF\x04\x05\x06\xFF", 8)));
  EXPECT_EQ(opaque->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(opaque->GetPixels32()[0], engine::Color32(3, 2, 1, 255));
  // Rows in file order: the first stored row is the bottom one.
  const auto rows = Load(Tga(24, 1, 2, std::string("\x00\x00\xFF\xFF\x00\x00", 6), 2, "id!"));
  EXPECT_EQ(rows->GetPixels32()[0], engine::Color32(255, 0, 0, 255));  // the ID field is skipped
  EXPECT_EQ(rows->GetPixels32()[1], engine::Color32(0, 0, 255, 255));
  EXPECT_GT(rows->updateCount(), 0u);
}

// The origin bits say which corner the stored pixels start from. Pillow writes a top-left file when
// asked to, and reads every file the right way up; the texture's row 0 is the bottom one.
TEST(TgaTest, EveryOriginComesOutTheRightWayUp) {
  testing::ScratchFolder folder;
  const std::string path = folder.Path() + "/top.tga";
  const std::string listing = testing::Shell(
      "/usr/bin/python3 -c \"from PIL import Image; im = Image.new('RGB', (3, 2)); "
      "im.putdata([(255, 0, 0), (0, 255, 0), (0, 0, 255), (9, 9, 9), (0, 255, 255), (255, 0, 255)]); "
      "im.save('" +
      path + "', orientation=1); back = Image.open('" + path +
      "'); "
      "print(back.info.get('orientation'), *('%d %d %d' % p for p in back.getdata()))\"");
  std::istringstream words(listing);
  int orientation = 0;
  words >> orientation;
  // Without this check, a Pillow that ignored the request and wrote bottom row first would leave
  // the flipping untested.
  ASSERT_EQ(orientation, 1) << listing;  // the file is stored top row first
  const auto texture = TGALoader::LoadTGA(path);
  ASSERT_EQ(texture->width(), 3);
  const std::vector<engine::Color32> texels = texture->GetPixels32();
  for (int i = 0; i < 6; ++i) {
    int r = 0, g = 0, b = 0;
    words >> r >> g >> b;
    // Pillow lists the top row first and the texture the bottom row first. For the 3 x 2 image,
    // listing entry 0 is therefore texel 3 and entry 5 is texel 2.
    EXPECT_EQ(texels[static_cast<size_t>((1 - i / 3) * 3 + i % 3)],
              engine::Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255))
        << "pixel " << i << " of Pillow's top-first listing";
  }

  // The four corners on a 2 x 2 image whose stored pixels are 1, 2, 3, 4 (red channel).
  const std::string stored("\0\0\x01\0\0\x02\0\0\x03\0\0\x04", 12);
  struct Case {
    uint8_t descriptor;
    std::vector<uint8_t> bottomFirst;  // red of the texels, bottom row first, each row left to right
  };
  // Bit 0x10 mirrors each row and bit 0x20 swaps the rows. Stored 1 2 / 3 4 becomes 2 1 / 4 3 with
  // the first, 3 4 / 1 2 with the second, and fully reversed with both.
  for (const Case& c : {Case{0x00, {1, 2, 3, 4}}, Case{0x10, {2, 1, 4, 3}}, Case{0x20, {3, 4, 1, 2}},
                        Case{0x30, {4, 3, 2, 1}}}) {
    std::string file = Tga(24, 2, 2, stored);
    file[17] = static_cast<char>(c.descriptor);
    const auto corners = Load(file)->GetPixels32();
    std::vector<uint8_t> reds;
    for (const engine::Color32& texel : corners) reds.push_back(texel.r);
    EXPECT_EQ(reds, c.bottomFirst) << "descriptor " << int(c.descriptor);
  }
}

TEST(TgaTest, RefusesWhatItCannotRead) {
  for (int depth : {8, 16}) {
    try {
      // The literal converts to an empty string, so the file ends after its header. The depth must
      // be refused before pixels are read, or the error would be an IOError.
      Load(Tga(depth, 1, 1, "\0\0"));
      ADD_FAILURE() << depth;
    } catch (const FormatError& error) {
      EXPECT_STREQ(error.what(), "TGA texture had non 32/24 bit depth.");
    }
  }
  EXPECT_THROW(Load(Tga(24, 1, 1, "abc", 10)), FormatError);         // run-length encoded
  EXPECT_THROW(Load(Tga(24, 0, 5, "")), FormatError);                // no pixels
  // The header asks for 30000 * 30000 * 3 = 2,700,000,000 bytes, more than a signed 32-bit integer
  // can hold, while three are present.
  EXPECT_THROW(Load(Tga(24, 30000, 30000, "abc")), IOError);         // a size the file does not hold
  // Four pixels of four bytes need 16 bytes, one more than given.
  EXPECT_THROW(Load(Tga(32, 2, 2, std::string(15, 'x'))), IOError);  // cut short
  EXPECT_THROW(Load(std::string(10, '\0')), IOError);
  EXPECT_THROW(TGALoader::LoadTGA("/nonexistent/file.tga"), IOError);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(CurveJsonTest, RoundTripKeepsWeightsAndAbsentFieldsReadAsZero) {
  // The two keys use different weighted modes and weights, so a mode or weight lost or swapped on
  // the way through JSON shows up in the comparison.
  engine::AnimationCurve curve({{0, 1, 0.5f, -0.5f, engine::WeightedMode::Both, 0.25f, 0.75f},
                                {1, 2, 0, 0, engine::WeightedMode::In, 0.1f, 0}});
  curve.preWrapMode = engine::WrapMode::PingPong;
  curve.postWrapMode = engine::WrapMode::Loop;
  const Ref<JsonData> data = AnimationCurveTool::SaveAnimationCurve(curve);
  EXPECT_EQ(data->Keys().front(), JsonKey("keys"));
  const Ref<engine::AnimationCurve> back = AnimationCurveTool::LoadAnimationCurve(*data);
  EXPECT_EQ(back->keys, curve.keys);
  EXPECT_EQ(back->preWrapMode, engine::WrapMode::PingPong);
  EXPECT_EQ(back->postWrapMode, engine::WrapMode::Loop);

  data->RemoveField("preWrapMode");
  // The first key had an inWeight of 0.25, so the zero read back comes from the missing field and
  // not from the original value.
  data->At("keys")->At(0)->RemoveField("inWeight");
  const Ref<engine::AnimationCurve> partial = AnimationCurveTool::LoadAnimationCurve(*data);
  EXPECT_EQ(partial->preWrapMode, engine::WrapMode::Default);
  EXPECT_EQ(partial->keys[0].inWeight, 0.0f);

  // Keys present but empty leave the target as it was.
  auto empty = MakeRef<JsonData>(JsonType::Object);
  empty->Set("keys", MakeRef<JsonData>(JsonType::Array));
  empty->Set("preWrapMode", 8);
  // This overload fills an existing curve. The object does name a wrap mode, yet with no keys even
  // that is not applied, so PingPong stands.
  AnimationCurveTool::LoadAnimationCurve(*empty, curve);
  EXPECT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.preWrapMode, engine::WrapMode::PingPong);
}

}  // namespace
}  // namespace quillon
